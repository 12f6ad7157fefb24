// Unit tests of the checks of the corpus as written: classes referred to
// without members, and patterns whose brackets do not pair.
#include "input/corpus_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "model/global_objects.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// What both checks write to standard error for the corpus text.
std::string warnings_of(const std::string& corpus) {
  report_capture report;
  const test_corpus loaded = load_test_corpus(corpus);
  testing::internal::CaptureStderr();
  warn_of_classes_without_members(g_objects.New, g_objects.Old);
  warn_of_unpaired_brackets(g_objects.New, g_objects.Old);
  return testing::internal::GetCapturedStderr();
}

TEST(CorpusChecks, WarnOfClassesWithoutMembersAndUnpairedBrackets) {
  const struct {
    const char* corpus;
    const char* warnings;
  } cases[] = {
      // Coded as it should be: nothing to say.
      {"[[(t h e c a t)] [(< %D 0 t h e >) (< %S 1 < %D > c a t >)]]", ""},
      // %N is referred to twice, and warned of once; %D has a member.
      {"[[(a < %N > < %N >)] [(< %D 0 a >) (< %S 1 < %D > < %N > >)]]",
       "novric: warning: corpus file: class %N is referred to (< %N >, first in New pattern 1) "
       "but no Old pattern belongs to it; add one, such as (< %N 0 ... >)\n"},
      // A pattern of two classes is a member of both.
      {"[[(x)] [(< %A %B 0 x >) (< 1 < %B > >)]]", ""},
      // The closing bracket is missing.
      {"[[(j o h n)] [(< %N 0 j o h n)]]",
       "novric: warning: corpus file: Old pattern 1 has 1 '<' and 0 '>': a coded pattern is "
       "written (< %CLASS NUMBER contents >), each '<' closed by a '>'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(warnings_of(c.corpus), c.warnings) << c.corpus;
}

}  // namespace
