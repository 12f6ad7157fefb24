/*
 * Builds folder names from a corpus path and a run's settings, replacing bytes outside a small set
 * and numbering repeats through the caller's set of taken names.
 */
#include "sweep/run_name.h"

namespace sweep {
namespace {

constexpr std::size_t kMostStem = 60;

void append_safe(std::string& out, std::string_view text, bool keep_dots) {
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '+' || c == '=' || (keep_dots && c == '.');
    out += ok ? c : '_';
  }
}

}  // namespace

std::string corpus_stem(std::string_view corpus_path) {
  std::string_view name = corpus_path;
  while (!name.empty() && name.back() == '/') name.remove_suffix(1);
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A leading dot starts no extension, so ".txt" stays whole and becomes "_txt".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::string out;
  // Dots inside the stem become '_': "a.tar.gz" gives "a_tar".
  append_safe(out, name.substr(0, kMostStem), false);
  return out.empty() ? "corpus" : out;
}

std::string run_name(std::string_view stem, const std::vector<setting>& settings,
                     std::set<std::string>& taken) {
  std::string name(stem);
  for (const setting& s : settings) {
    name += '.';
    name += s.first;
    name += '=';
    // Dots stay in values, so 0.5 and 0_5 give different names.
    append_safe(name, s.second, true);
  }
  std::string unique = name;
  // Counting restarts from the full name: "demo", "demo~2", "demo~3".
  for (int n = 2; taken.count(unique) != 0; ++n) unique = name + "~" + std::to_string(n);
  taken.insert(unique);
  return unique;
}

}  // namespace sweep
