/*
 * Packs the name numbers of patterns into shared byte blocks and turns them back into printed
 * lines. Adding a pattern writes its numbers one after another into the last block and records the
 * block's index, the first byte and the count; making a line reads that many numbers back and
 * looks each up in the caller's names. Entries refer to their bytes by index, so they may be
 * reordered freely.
 */
#include "model/retired_patterns.h"

#include <algorithm>

#include "model/printing.h"
#include "model/symbol.h"

namespace {

// The size of a block of name numbers; the names of a longer pattern take a
// block of their own.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
// The most bytes one name number takes: seven bits to a byte.
constexpr std::size_t kMostBytesPerName = 5;

// Low seven bits go first, and a set top bit says that more follow: 300 becomes 0xAC, 0x02, since
// 300 & 0x7F is 44 and 300 >> 7 is 2.
void add_number(std::vector<unsigned char>& block, unsigned number) {
  while (number >= 0x80U) {
    block.push_back(static_cast<unsigned char>(number | 0x80U));
    number >>= 7;
  }
  block.push_back(static_cast<unsigned char>(number));
}

}  // namespace

void retired_patterns::add(sequence* pattern) {
  const std::size_t most = kMostBytesPerName * static_cast<std::size_t>(pattern->child_count());
  // Room is checked for the worst case, so a pattern's bytes stay within one block and the block
  // never has to grow.
  if (blocks_.empty() || blocks_.back().size() + most > blocks_.back().capacity()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlockBytes, most));
  }
  std::vector<unsigned char>& block = blocks_.back();
  entry e;
  e.ID = pattern->ID;
  e.kind = pattern->kind;
  e.frequency = pattern->frequency;
  e.block = static_cast<std::uint32_t>(blocks_.size() - 1);
  e.start = static_cast<std::uint32_t>(block.size());
  for (const symbol* s : pattern->children<symbol>())
    add_number(block, static_cast<unsigned>(s->name_number()));
  e.names = static_cast<std::uint32_t>(pattern->child_count());
  entries_.push_back(e);
}

void retired_patterns::add_line(std::string& out, const entry& e,
                                const std::vector<const char*>& names) const {
  const std::vector<unsigned char>& block = blocks_[e.block];
  std::vector<const char*> line_names;
  line_names.reserve(e.names);
  std::size_t at = e.start;
  for (std::uint32_t i = 0; i < e.names; ++i) {
    unsigned number = 0;
    int shift = 0;
    unsigned char byte = 0;
    do {
      byte = block[at++];
      number |= static_cast<unsigned>(byte & 0x7FU) << shift;
      shift += 7;
    } while ((byte & 0x80U) != 0);
    line_names.push_back(names[number]);
  }
  add_line_text_of_names(out, line_names, e.frequency);
}

void retired_patterns::clear() {
  // Swapping with an empty vector gives the memory back, which clear() on the vector need not do.
  std::vector<entry>().swap(entries_);
  std::vector<std::vector<unsigned char>>().swap(blocks_);
}
