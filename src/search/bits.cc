/*
 * Divides common logarithms by one shared constant, so 8 gives about 3.
 */
#include "search/bits.h"

#include <cmath>

namespace {

const double kLog10Of2 = std::log10(2.0);

}  // namespace

double log2_bits(double x) { return std::log10(x) / kLog10Of2; }
