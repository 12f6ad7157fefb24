// Base-2 logarithms for information costs, formed as the common logarithm
// of the argument divided by the common logarithm of 2, so that every cost
// of the system is computed the same way to the last bit.
#ifndef NOVRIC_SEARCH_BITS_H_
#define NOVRIC_SEARCH_BITS_H_

// log10(x) / log10(2), with log10(2) computed once at program start.
double log2_bits(double x);

#endif  // NOVRIC_SEARCH_BITS_H_
