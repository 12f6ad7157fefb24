// Fuzzes novric-corpus's conversion: a text, a lexicon and rules (the input
// cut at its first two 0x1E bytes; the first byte chooses the units and the
// gold) are read, and what would be written is made. Every symbol written
// must read back as its own name: unquoted, it holds nothing that ends or
// marks a name; quoted, no double quote.
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus_tool/corpus_text.h"
#include "corpus_tool/lexicon.h"
#include "corpus_tool/sentences.h"
#include "corpus_tool/symbol_form.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void check_written(const std::string& name) {
  const corpus_tool::symbol_form form = corpus_tool::write_symbol(name);
  if (!form.ok) std::abort();
  if (form.text == name) {
    for (char c : name)
      if (c == ' ' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == '~')
        std::abort();
    if (name[0] == '!' || name[0] == '"' || name[0] == '*') std::abort();
  } else if (form.text != "\"" + name + "\"" || name.find('"') != std::string::npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace corpus_tool;
  const units u = (data[0] & 1) != 0 ? units::words : units::letters;
  const bool gold = (data[0] & 2) != 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t first = input.find('\x1e');
  const std::size_t second = first == std::string::npos ? first : input.find('\x1e', first + 1);
  const std::string text = input.substr(0, first);
  const std::string lexicon =
      first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
  const std::string rules = second == std::string::npos ? "" : input.substr(second + 1);

  const text_sentences sentences = read_sentences(lines_of(text), "text", u, gold);
  old_knowledge knowledge;
  read_lexicon(lines_of(lexicon), "lexicon", u, knowledge);
  read_rules(lines_of(rules), "rules", knowledge);
  if (knowledge.errors.empty()) check_classes(knowledge, "lexicon", "rules");
  if (!sentences.refusals.empty() || !knowledge.errors.empty()) return 0;
  std::vector<std::string> new_patterns;
  for (const sentence& s : sentences.sentences) {
    for (const word& w : s.words)
      for (const std::string& name : w.symbols) check_written(name);
    new_patterns.push_back(new_pattern_text(s));
    segmentation_line(s);
  }
  std::vector<std::string> old_patterns;
  for (const lexicon_word& w : knowledge.words)
    for (const std::string& name : w.symbols) check_written(name);
  for (const old_pattern& p : old_patterns_of(knowledge)) old_patterns.push_back(pattern_text(p));
  const std::string file = corpus_file(title_line("text", new_patterns.size(), u), new_patterns,
                                       old_patterns);
  if (corpus_text_length(file) >= file.size()) std::abort();
  classes_gold(knowledge);
  return 0;
}
