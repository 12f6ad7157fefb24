#include "search/scaling_factors.h"

#include <cstdio>

#include "base/run_state.h"
#include "model/group.h"
#include "search/bits.h"
#include "search/search_state.h"

namespace {

// x to the power k by repeated multiplication from 1.0.
double power_of(double x, int k) {
  double result = 1.0;
  for (int i = 0; i < k; ++i) result *= x;
  return result;
}

// k * (k - 1) * ... * 2, and 1 for 0 and 1.
double factorial(int k) {
  if (k <= 1) return 1.0;
  double result = k;
  for (int i = k - 1; i >= 2; --i) result *= i;
  return result;
}

// The chance that a given type occurs at least once among n symbols, summed
// term by term over the number k of its occurrences.
double chance_of_occurrence(int n, double p, double q) {
  double n_factorial = factorial(n);
  double sum = 0.0;
  for (int k = 1; k <= n; ++k) {
    double h_temp = factorial(k);
    double nh_temp = factorial(n - k);
    sum += n_factorial / (h_temp * nh_temp) * (power_of(p, k) * power_of(q, n - k));
  }
  return sum;
}

}  // namespace

void fill_scaling_factors(int alphabet_size) {
  auto& factors = g_search.scaling_factors;
  factors.fill(0.0);
  // Without symbol types there is nothing to tell apart, as with one type.
  if (alphabet_size < 1) return;
  double p = 1.0 / alphabet_size;
  double q = (alphabet_size - 1.0) / alphabet_size;
  double base = 0.0;
  for (int n = 1; n <= MAX_SCALED_SPAN; ++n) {
    double v = log2_bits(1.0 / chance_of_occurrence(n, p, q));
    if (n == 1) base = v;
    double r = v / base;
    factors[n] = r > SCALING_FACTOR_CUT ? r : 0.0;
  }
}

void compute_scaling_factors() {
  fill_scaling_factors(g_search.alphabet->child_count());
  list_scaling_factors();
}

void list_scaling_factors() {
  FILE* out = report();
  std::fprintf(out, "SCALING FACTORS:\n\n");
  for (int n = 1; n <= MAX_SCALED_SPAN; ++n)
    std::fprintf(out, "%d%s%g%s", n - 1, " ", g_search.scaling_factors[n], "\n");
  std::fprintf(out, "\n");
}
