// Scaling factors of the hit structure. A hit that joins symbols lying
// several positions apart credits only part of the target symbol's cost:
// the factor of the span, log2(1 / S) / log2(N), where S = 1 - q^n is the
// chance that a given type of an alphabet of N equally likely types occurs
// among n symbols.
#ifndef NOVRIC_SEARCH_SCALING_FACTORS_H_
#define NOVRIC_SEARCH_SCALING_FACTORS_H_

// Factors at or below this are stored as 0.
constexpr double SCALING_FACTOR_CUT = 4.8e-15;

// Fills g_grammar.scaling_factors for spans 1 to MAX_SCALED_SPAN from
// g_search.original_alphabet_size and prints "SCALING FACTORS:" with one
// line per span. An alphabet of one type, or of none, gives factors of 0.
void compute_scaling_factors();

#endif  // NOVRIC_SEARCH_SCALING_FACTORS_H_
