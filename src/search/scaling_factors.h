// Scaling factors of the hit structure. A hit that joins symbols lying
// several positions apart credits only part of the target symbol's cost:
// the factor of the span, log2(1 / S) / log2(N), where S = 1 - q^n is the
// chance that a given type of an alphabet of N equally likely types occurs
// among n symbols.
#ifndef NOVRIC_SEARCH_SCALING_FACTORS_H_
#define NOVRIC_SEARCH_SCALING_FACTORS_H_

// Factors at or below this are stored as 0.
constexpr double SCALING_FACTOR_CUT = 4.8e-15;

// fill_scaling_factors() for the size of g_search.alphabet, then
// list_scaling_factors().
void compute_scaling_factors();

// Fills g_search.scaling_factors for spans 1 to MAX_SCALED_SPAN for an
// alphabet of alphabet_size types; writes nothing. An alphabet of one type,
// or of none, gives factors of 0.
void fill_scaling_factors(int alphabet_size);

// Writes "SCALING FACTORS:" and one line per span, numbered from 0.
void list_scaling_factors();

#endif  // NOVRIC_SEARCH_SCALING_FACTORS_H_
