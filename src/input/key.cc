#include "input/key.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/fatal.h"
#include "base/run_state.h"
#include "common/report_headings.h"
#include "input/characters.h"
#include "input/word_reader.h"
#include "model/alphabet.h"
#include "model/group.h"
#include "model/symbol.h"

namespace {

constexpr char kNoEndKey[] = "END_KEY not found in corpus file";
// Names of this length or more do not fit the generator's work buffers.
constexpr std::size_t kNameBufferSize = 100;

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Appends an entry to key; fatal once the table is full.
void add_entry(symbol_key& key, std::optional<std::string> abbreviation, std::string name,
               const table_limits& limits) {
  key.push_back({std::move(abbreviation), std::move(name)});
  limits.check(fixed_table::key_entries, static_cast<long long>(key.size()));
}

// True when no entry of key before n has candidate as its abbreviation.
bool is_unique(const symbol_key& key, const std::string& candidate, int n) {
  for (int i = 0; i < n && i < static_cast<int>(key.size()); ++i) {
    const std::optional<std::string>& abbreviation = key[i].abbreviation;
    if (abbreviation && *abbreviation == candidate) return false;
  }
  return true;
}

// The candidate for front position f and back position b (0 < f < b): the
// first character, the non-vowels up to f, the character at b, and the
// non-vowels after b, closed by the last character when the walk ends just
// before it.
std::string build_candidate(const std::string& name, int f, int b) {
  const int last = static_cast<int>(name.size()) - 1;
  std::string candidate(1, name[0]);
  for (int i = 1; i <= f; ++i) {
    if (!is_vowel(name[i])) candidate += name[i];
  }
  candidate += name[b];
  int p = b;
  while (p + 1 < last) {
    int q = p + 1;
    while (q <= last && is_vowel(name[q])) ++q;
    // Only vowels remain after p, so the closing character is dropped too: "studio" with f = 1 and
    // b = 3 gives "std".
    if (q > last) return candidate;
    candidate += name[q];
    p = q;
  }
  // Here the last character is added even if it is a vowel: "table" with f = 2 and b = 3 gives
  // "tble".
  if (p + 1 == last) candidate += name[last];
  return candidate;
}

// What standard error says after "Error in input_string in read_key" when
// the entry that failed is END_KEY written as two words: the reader takes
// END KEY for an entry of the abbreviation END and the name KEY. Empty for
// every other entry, which the common explanation of the message covers.
std::string explain_bad_entry(const std::string& abbreviation, const std::string& word) {
  if (abbreviation == "END" && word == "KEY")
    return "the KEY section ends with the one word END_KEY, but the corpus file has END KEY, "
           "two words, which are read as an entry (the abbreviation END and the name KEY, "
           "without ',' or '.'): write END_KEY, with the underscore";
  if (word == "END")
    return "each entry of the KEY section is an abbreviation and a name ending in ',' or '.', "
           "and the word END (just above this message in the report) is read as a name: if it "
           "begins END KEY, write END_KEY, the one word that ends the KEY section";
  return "";
}

[[noreturn]] void fail_non_unique(const std::string& name) {
  std::fprintf(report(), "%s\n\n", name.c_str());
  fatal_error("Non-unique abbreviation");
}

}  // namespace

symbol_key read_key(const table_limits& limits) {
  symbol_key key;
  word_reader words(g_run.corpus_file, "Word longer than 99 characters in KEY section");
  std::string word;
  do {
    if (!words.next(word)) fatal_error("KEY section not found in corpus file");
  } while (word != "KEY");

  for (word = words.next_required(kNoEndKey); word != "END_KEY";
       word = words.next_required(kNoEndKey)) {
    std::string abbreviation = std::move(word);
    word = words.next_required(kNoEndKey);
    if (word == "END_KEY") break;  // a lone abbreviation makes no entry
    std::size_t cut = word.find_first_of(",.");
    if (cut == std::string::npos) {
      std::fprintf(report(), "%s\n\n", word.c_str());
      fatal_error("Error in input_string in read_key", explain_bad_entry(abbreviation, word));
    }
    add_entry(key, std::move(abbreviation), word.substr(0, cut), limits);
  }
  return key;
}

std::string make_abbreviation(const symbol_key& key, const std::string& name, int n) {
  const int length = static_cast<int>(name.size());
  const int last = length - 1;
  std::string candidate;
  if (length > 0) candidate += name[0];
  if (length > 1) candidate += name[last];

  int front = 0;
  int back = last;
  for (bool front_turn = true; !is_unique(key, candidate, n); front_turn = !front_turn) {
    if (front_turn) {
      ++front;
      while (front < length && is_vowel(name[front])) ++front;
      if (front >= back) fail_non_unique(name);
    } else {
      --back;
      while (back > front && is_vowel(name[back])) --back;
      if (back <= front) fail_non_unique(name);
    }
    candidate = build_candidate(name, front, back);
  }
  return candidate;
}

symbol_key make_letter_abbreviations(tree_element* corpus, const table_limits& limits) {
  std::unique_ptr<group> alphabet(make_sorted_alphabet(corpus, limits));
  symbol_key key;
  for (symbol* s : alphabet->children<symbol>()) {
    const char* name = s->name();
    if (std::strlen(name) >= kNameBufferSize)
      fatal_error("Symbol is too long in \t\tmake_letter_abbreviations");
    add_entry(key, std::nullopt, name, limits);
  }

  for (int i = 0; i < static_cast<int>(key.size()); ++i) {
    key_entry& entry = key[i];
    if (entry.name[0] == '#') continue;
    entry.abbreviation =
        is_digit(entry.name[0]) ? entry.name : make_abbreviation(key, entry.name, i);
  }

  const int key_size = static_cast<int>(key.size());
  for (key_entry& entry : key) {
    if (entry.name[0] != '#') continue;
    const key_entry* base = nullptr;
    for (const key_entry& other : key) {
      if (other.name[0] != '#' && entry.name.compare(1, std::string::npos, other.name) == 0) {
        base = &other;
        break;
      }
    }
    entry.abbreviation =
        base != nullptr ? "#" + *base->abbreviation : make_abbreviation(key, entry.name, key_size);
  }
  return key;
}

void print_key(const symbol_key& key) {
  FILE* out = report();
  std::fprintf(out, "%s\n\n", heading::kKey);
  for (const key_entry& entry : key) {
    std::fprintf(out, "%s%c", entry.abbreviation.value_or("").c_str(), ' ');
    std::fprintf(out, "%s%c", entry.name.c_str(), '\n');
  }
  std::fprintf(out, "\nEND KEY\n\n");
}
