new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
1, 638.58, 15.75, 654.34, 638.58, 15.75, 654.34, 622.83
