// The global objects every stage of the run works on. The driver creates
// them in a fixed order once the corpus is loaded (their IDs depend on it;
// run/run_objects.h); they live until the end of the run. The lists that
// only refer to objects owned by others are reference groups.
#ifndef NOVRIC_MODEL_GLOBAL_OBJECTS_H_
#define NOVRIC_MODEL_GLOBAL_OBJECTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "model/sequence.h"

class grammar;
class group;
class hit_node;
class reference_group;

// What the listings at the end of learning write of the learned alignments
// or codes that have been released: each one's ID and kind and its line
// (pattern_line_text() in print mode 1), each line held in a string of its
// own length.
class retired_patterns {
 public:
  struct entry {
    int ID = 0;
    pattern_kind kind = pattern_kind::none;
    std::string line;
  };

  // Appends an entry for a pattern of the given ID and kind with its line.
  void add(int ID, pattern_kind kind, std::string_view line) {
    entries_.push_back({ID, kind, std::string(line)});
  }
  // The entries in the order they were added, or as reordered.
  std::vector<entry>& entries() { return entries_; }
  const std::vector<entry>& entries() const { return entries_; }
  // The line of an entry.
  std::string_view line(const entry& e) const { return e.line; }
  // Lets go of every entry and line.
  void clear() { std::vector<entry>().swap(entries_); }

 private:
  std::vector<entry> entries_;
};

struct global_objects {
  // The corpus's first and second groups; owned by the corpus root.
  group* New = nullptr;
  group* Old = nullptr;

  hit_node* hit_template = nullptr;
  hit_node* hit_root = nullptr;
  group* current_alignments_from_parsing = nullptr;
  reference_group* full_alignments_from_parsing = nullptr;
  group* finished_alignments = nullptr;
  reference_group* retained_alignments = nullptr;
  reference_group* driving_patterns_and_alignments = nullptr;
  group* created_alignments = nullptr;
  group* created_codes = nullptr;
  // The members of created_alignments and created_codes that learning has
  // done with, as the listings need them, in the order they were released.
  retired_patterns retired_alignments;
  retired_patterns retired_codes;
  group* final_grammars = nullptr;
  group* cleaned_grammars = nullptr;
  group* cleaned_grammar_patterns = nullptr;
  grammar* naive_grammar = nullptr;
  group* classes = nullptr;
};

extern global_objects g_objects;

#endif  // NOVRIC_MODEL_GLOBAL_OBJECTS_H_
