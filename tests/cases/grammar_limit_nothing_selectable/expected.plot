new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
