new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
1, 9970.41, 31.10, 10001.51, 9970.41, 31.10, 10001.51, 9939.31
