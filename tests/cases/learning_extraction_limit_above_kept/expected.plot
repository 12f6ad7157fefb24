new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
1, 311.22, 16.35, 327.57, 311.22, 16.35, 327.57, 294.88
