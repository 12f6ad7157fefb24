// Unit tests of the scaling factors: their values against the closed form,
// the alphabets of one type and of none, the cut to 0 and the listing.
#include "search/scaling_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grammar/grammar_state.h"
#include "search/search_state.h"
#include "support/report_capture.h"

namespace {

// A reference to the shared table, not a copy, so each refill shows through it. The index is the
// span n itself, starting at 1.
const auto& factors = g_search.scaling_factors;

void compute_for(int alphabet_size) {
  fill_scaling_factors(alphabet_size);
  list_scaling_factors();
}

TEST(ScalingFactors, FollowTheChanceOfOccurrence) {
  report_capture report;
  fill_scaling_factors(10);
  EXPECT_EQ(report.text(), "");
  EXPECT_EQ(factors[1], 1.0);
  // With N = 10 and n = 2, S = 1 - 0.81 = 0.19, and log2(1 / 0.19) / log2(10) is about 0.721.
  EXPECT_NEAR(factors[2], 0.72, 0.005);
  for (int n = 1; n <= MAX_SCALED_SPAN; ++n) {
    // S = 1 - q^n; the factor is log2(1 / S) / log2(N) until the cut.
    double closed = std::log2(1.0 / (1.0 - std::pow(0.9, n))) / std::log2(10.0);
    if (closed > 1e-9) {
      EXPECT_NEAR(factors[n], closed, 1e-9 * closed) << n;
    }
    if (n > 1) {
      EXPECT_LE(factors[n], factors[n - 1]) << n;
    }
  }
}

// The closed form has no value here: log2(1) = 0 would be the divisor for one type, and log2(0) is
// infinite for none.
TEST(ScalingFactors, OneTypeOrNoneGivesZeros) {
  for (int size : {1, 0}) {
    report_capture report;
    compute_for(size);
    for (int n = 1; n <= MAX_SCALED_SPAN; ++n) EXPECT_EQ(factors[n], 0.0) << size << " " << n;
    const std::string head = "SCALING FACTORS:\n\n0 0\n1 0\n";
    EXPECT_EQ(report.text().substr(0, head.size()), head) << size;
  }
}

// For two types the factor is close to 2^-n / ln 2, about 6.7e-10 at n = 31, which must still be
// kept.
TEST(ScalingFactors, SmallRatiosAreCutToZero) {
  report_capture report;
  fill_scaling_factors(2);
  int last_kept = 0;
  for (int n = 1; n <= MAX_SCALED_SPAN; ++n) {
    if (factors[n] != 0.0) {
      EXPECT_GT(factors[n], SCALING_FACTOR_CUT) << n;
      // Kept factors must form one unbroken run from n = 1: a zero leaves last_kept behind, so a
      // later nonzero factor fails here.
      EXPECT_EQ(last_kept, n - 1) << "a factor after a cut one: " << n;
      last_kept = n;
    }
  }
  EXPECT_GT(last_kept, 30);
  EXPECT_LT(last_kept, MAX_SCALED_SPAN);
}

TEST(ScalingFactors, ListingNumbersLinesFromZero) {
  report_capture report;
  compute_for(10);
  std::string text = report.text();
  const std::string head = "SCALING FACTORS:\n\n0 1\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  char line[64];
  std::snprintf(line, sizeof line, "\n1 %g\n", factors[2]);
  EXPECT_NE(text.find(line), std::string::npos);
  std::snprintf(line, sizeof line, "\n99 %g\n\n", factors[100]);
  EXPECT_EQ(text.substr(text.size() - std::string(line).size()), line);
  int lines = 0;
  for (char c : text) lines += c == '\n';
  // Two newlines end the heading, one ends each factor's line and one makes the closing blank
  // line.
  EXPECT_EQ(lines, 2 + MAX_SCALED_SPAN + 1);
}

}  // namespace
