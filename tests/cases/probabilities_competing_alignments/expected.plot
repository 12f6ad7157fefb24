new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)
1, 276.18, 14.16, 290.34, 276.18, 14.16, 290.34, 262.03
