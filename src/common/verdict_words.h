// The words in which a run's outcome is told. The program's closing line and
// its warning on standard error (run/run_notes.cc) and the verdict on the
// viewer's page (view/verdict.cc) say the same, from here. Each phrase
// begins in lower case and has no full stop; as_sentence makes one a
// sentence.
#ifndef NOVRIC_COMMON_VERDICT_WORDS_H_
#define NOVRIC_COMMON_VERDICT_WORDS_H_

#include <string>

namespace verdict_words {

inline constexpr char kNoGrammar[] = "no grammar was formed";
inline constexpr char kEmptyBeam[] = "the beam of grammars was empty after the last New pattern";
// After "New pattern N" of the last New pattern.
inline constexpr char kLastUnexplained[] = ", the last, got no full alignment in the re-parse";
// After the New patterns that got no full alignment; then "it" or "each".
inline constexpr char kBeamStartsAgain[] =
    " got no full alignment in the re-parse, and the beam of grammars starts again after ";

// "New pattern 5" or "New patterns 1 to 5".
std::string explained(long long first, long long last);

// "the best grammar of PATTERNS has G + E BEST against NAIVE for the naive
// grammar of the same patterns, PERCENT% smaller", each number as printed.
std::string learned(const std::string& patterns, const std::string& best, const std::string& naive,
                    const std::string& percent);

// "the naive grammar is best: nothing learned paid off (G + E SCORE for
// PATTERNS)".
std::string naive_best(const std::string& score, const std::string& patterns);

// "the best grammar explains only PATTERNS of NEW_PATTERNS: ".
std::string explains_only(const std::string& patterns, long long new_patterns);

// The phrase with its first letter in upper case.
std::string capitalized(const std::string& phrase);

// The phrase capitalized, with a full stop after it.
std::string as_sentence(const std::string& phrase);

}  // namespace verdict_words

#endif  // NOVRIC_COMMON_VERDICT_WORDS_H_
