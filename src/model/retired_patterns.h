// retired_patterns: what the listings at the end of learning write of the
// learned alignments and codes that have been released. Each entry keeps
// the pattern's ID, kind and frequency and the numbers of its symbols'
// names (intern_name()), seven bits to a byte, in blocks of 64 KiB; its
// line is made again from them when listed.
#ifndef NOVRIC_MODEL_RETIRED_PATTERNS_H_
#define NOVRIC_MODEL_RETIRED_PATTERNS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "model/sequence.h"

class retired_patterns {
 public:
  struct entry {
    int ID = 0;
    pattern_kind kind = pattern_kind::none;
    int frequency = 1;
    std::uint32_t block = 0;
    std::uint32_t start = 0;
    std::uint32_t names = 0;  // the number of names
  };

  // Appends an entry for pattern, a pattern or alignment whose children are
  // all symbols.
  void add(sequence* pattern);
  // The entries in the order they were added, or as reordered.
  std::vector<entry>& entries() { return entries_; }
  const std::vector<entry>& entries() const { return entries_; }
  // Appends to out the line of e: what pattern_line_text() in print mode 1
  // gave for its pattern. names is interned_names(), taken after the entry
  // was added.
  void add_line(std::string& out, const entry& e, const std::vector<const char*>& names) const;
  // Lets go of every entry.
  void clear();

 private:
  std::vector<entry> entries_;
  std::vector<std::vector<unsigned char>> blocks_;
};

#endif  // NOVRIC_MODEL_RETIRED_PATTERNS_H_
