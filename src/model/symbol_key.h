// The key of abbreviations: full symbol names paired with the short forms
// the alignment drawings show. The input reads or generates it; the drawing
// looks names up in it.
#ifndef NOVRIC_MODEL_SYMBOL_KEY_H_
#define NOVRIC_MODEL_SYMBOL_KEY_H_

#include <optional>
#include <string>
#include <vector>

// One entry of the key: a full symbol name and its short form.
struct key_entry {
  std::optional<std::string> abbreviation;  // none until set
  std::string name;
};

// The entries of a key, in their order.
using symbol_key = std::vector<key_entry>;

// The abbreviation of the first entry of key whose name equals name, or
// name itself when no entry has it (or that entry has none). The text stays
// valid while the key is unchanged.
const char* abbreviation_in(const symbol_key& key, const char* name);

#endif  // NOVRIC_MODEL_SYMBOL_KEY_H_
