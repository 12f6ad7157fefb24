new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
1, 22.58, 9.97, 32.54, 22.58, 9.97, 32.54, 12.61
