/*
 * Joins fixed wording around figures that the callers pass as ready text; only the New pattern
 * numbers and counts, which arrive as integers, are turned into digits here.
 */
#include "common/verdict_words.h"

namespace verdict_words {

std::string explained(long long first, long long last) {
  if (first == last) return "New pattern " + std::to_string(first);
  return "New patterns " + std::to_string(first) + " to " + std::to_string(last);
}

std::string learned(const std::string& patterns, const std::string& best, const std::string& naive,
                    const std::string& percent) {
  return "the best grammar of " + patterns + " has G + E " + best + " against " + naive +
         " for the naive grammar of the same patterns, " + percent + "% smaller";
}

std::string naive_best(const std::string& score, const std::string& patterns) {
  return "the naive grammar is best: nothing learned paid off (G + E " + score + " for " +
         patterns + ")";
}

std::string explains_only(const std::string& patterns, long long new_patterns) {
  return "the best grammar explains only " + patterns + " of " + std::to_string(new_patterns) +
         ": ";
}

std::string capitalized(const std::string& phrase) {
  std::string out = phrase;
  // The range test and the shift touch only the ASCII letters a to z, whatever the locale. An
  // empty phrase, or one that begins with a digit or a capital, comes back as it was.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string as_sentence(const std::string& phrase) {
  std::string out = capitalized(phrase);
  out += '.';
  return out;
}

}  // namespace verdict_words
