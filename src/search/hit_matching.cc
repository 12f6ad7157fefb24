#include "search/hit_matching.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/hit_structure.h"
#include "search/pattern_walk.h"
#include "search/search_state.h"

// Used in this file only.

// Adds a hit for every symbol of target that s matches under the status
// rule: in cycle 1 neither symbol may be an ID symbol, in later cycles the
// two statuses must differ. hit_template must hold the patterns, s and its
// position. first_cycle: the window's first cycle.
static void match_symbol(symbol* s, sequence* driving, sequence* target, bool first_cycle);

// match_symbol() through the summary of target's names (name_summary_of()):
// only the target's symbols of s's name are read, in their order.
static void match_symbol_by_name(symbol* s, sequence* driving, sequence* target,
                                 const reference_summary& names, bool first_cycle);

// True when the names are equal and the two symbols share no row symbol.
static bool symbols_match(sequence* driving, symbol* driving_symbol, sequence* target,
                          symbol* target_symbol);

// True when x and y are the same symbol or, for columns of alignments (depth
// above 1), when one is a row of the other or both hold the same symbol in
// some rows.
static bool shares_row_symbol(symbol* x, int x_depth, symbol* y, int y_depth);

// The summary of pattern with its name bits up to date; its references may
// be out of date. The name bits are read again only when the pattern's list
// has changed, whatever summaries were forgotten: symbols keep their names
// while the search runs.
static const reference_summary& name_summary_of(sequence* pattern);

// False when no symbol of the summarised pattern can have the name of s.
static bool may_hold_name(const reference_summary& summary, const symbol& s);

// True when exactly one class symbol of reference names one of other's
// leading class symbols; found is then the first of those with its name.
static bool names_one_class(const reference_summary::reference& reference,
                            const reference_summary& other, symbol*& found);

namespace {

bool same_name(const symbol* a, const symbol* b) { return a->same_name_as(*b); }

// True when some row of column (of depth rows) holds s.
bool holds_in_a_row(symbol* column, int rows, const symbol* s) {
  for (int r = 0; r < rows; ++r) {
    if (column->get_row_symbol(r) == s) return true;
  }
  return false;
}

}  // namespace

void match_patterns(sequence* driving, child_link*& cursor, sequence* target, parse_mode mode,
                    bool first_cycle) {
  hit_node& hit = *g_objects.hit_template;
  hit.driving_pattern = driving;
  hit.target_pattern = target;
  const bool copy_into_target = first_cycle && mode == parse_mode::learning &&
                                driving == g_search.current_new_pattern &&
                                target == g_search.stored_new_pattern;
  // A target that grows as it is matched is read whole for every symbol.
  const reference_summary* names = copy_into_target ? nullptr : &name_summary_of(target);
  // A pattern owns its symbols: each stands once in it.
  const int start = cursor == nullptr ? -1 : driving->position_of_link(cursor);
  pattern_walk walk(driving, cursor, start);
  int taken = 0;
  while (symbol* s = walk.next()) {
    cursor = walk.link();
    hit.driving_symbol = s;
    hit.d_pos = walk.position();
    if (names == nullptr) {
      match_symbol(s, driving, target, first_cycle);
    } else if (may_hold_name(*names, *s)) {
      match_symbol_by_name(s, driving, target, *names, first_cycle);
    }
    if (!first_cycle) continue;
    if (copy_into_target) target->add_child(new symbol(*s));
    if (++taken > g_search.options.WINDOW_SIZE) return;
  }
  cursor = nullptr;
}

namespace {

// Adds the hit of s with t, at position t_pos of target, when the two match
// under the status rule of match_symbol().
void add_hit_if_matching(symbol* s, sequence* driving, sequence* target, symbol* t, int t_pos,
                         bool first_cycle) {
  const bool excluded = first_cycle
                            ? s->status == symbol_status::ID || t->status == symbol_status::ID
                            : s->status == t->status;
  if (excluded || !symbols_match(driving, s, target, t)) return;
  hit_node& hit = *g_objects.hit_template;
  hit.target_symbol = t;
  hit.t_pos = t_pos;
  add_hit(first_cycle);
}

}  // namespace

void match_symbol(symbol* s, sequence* driving, sequence* target, bool first_cycle) {
  pattern_walk walk(target);
  while (symbol* t = walk.next())
    add_hit_if_matching(s, driving, target, t, walk.position(), first_cycle);
}

void match_symbol_by_name(symbol* s, sequence* driving, sequence* target,
                          const reference_summary& names, bool first_cycle) {
  const int name = s->name_number();
  auto it = std::lower_bound(names.by_name.begin(), names.by_name.end(), name,
                             [](const auto& entry, int n) { return entry.name < n; });
  for (; it != names.by_name.end() && it->name == name; ++it)
    add_hit_if_matching(s, driving, target, it->s, it->position, first_cycle);
}

bool symbols_match(sequence* driving, symbol* driving_symbol, sequence* target,
                   symbol* target_symbol) {
  return same_name(driving_symbol, target_symbol) &&
         !shares_row_symbol(driving_symbol, driving->sequence_depth, target_symbol,
                            target->sequence_depth);
}

bool shares_row_symbol(symbol* x, int x_depth, symbol* y, int y_depth) {
  if (x == y) return true;
  if (x_depth == 1 && y_depth == 1) return false;
  if (x_depth == 1) return holds_in_a_row(y, y_depth, x);
  if (y_depth == 1) return holds_in_a_row(x, x_depth, y);
  for (int r = 0; r < x_depth; ++r) {
    const symbol* held = x->get_row_symbol(r);
    if (held != nullptr && holds_in_a_row(y, y_depth, held)) return true;
  }
  return false;
}

namespace {

// The summary slot of pattern, made (empty) when it has none.
reference_summary& slot_of(sequence* pattern) {
  auto& table = g_search.reference_summaries;
  const int slot = pattern->summary_slot;
  if (slot < 0 || slot >= static_cast<int>(table.size()) ||
      table[slot]->pattern_ID != pattern->ID) {
    pattern->summary_slot = static_cast<int>(table.size());
    table.push_back(std::make_unique<reference_summary>());
    table.back()->pattern_ID = pattern->ID;
  }
  return *table[pattern->summary_slot];
}

void add_name_bit(reference_summary& summary, const symbol* s) {
  const unsigned bit = static_cast<unsigned>(s->name_number()) % 256;
  summary.name_bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

}  // namespace

const reference_summary& name_summary_of(sequence* pattern) {
  reference_summary& summary = slot_of(pattern);
  if (summary.names_version == pattern->list_version()) return summary;
  summary.name_bits = {};
  summary.by_name.clear();
  int position = 0;
  for (symbol* s : pattern->children<symbol>()) {
    add_name_bit(summary, s);
    summary.by_name.push_back({s->name_number(), position, s});
    ++position;
  }
  std::sort(summary.by_name.begin(), summary.by_name.end(), [](const auto& a, const auto& b) {
    return a.name != b.name ? a.name < b.name : a.position < b.position;
  });
  summary.names_version = pattern->list_version();
  return summary;
}

const reference_summary& summary_of(sequence* pattern) {
  reference_summary& summary = slot_of(pattern);
  // A summary holds while the pattern's list and the symbols' types stand.
  if (summary.types_stamp == g_search.types_stamp && summary.version == pattern->list_version())
    return summary;
  // Made again in place, so that the lists keep their storage.
  summary.types_stamp = g_search.types_stamp;
  summary.version = pattern->list_version();
  summary.bracketed = pattern->is_bracketed();
  summary.references.clear();
  summary.leading_classes.clear();
  bool before_ds = true;
  for (child_link* link : pattern->links()) {
    auto* s = child_as<symbol>(link);
    if (s->type == symbol_type::DS) before_ds = false;
    if (before_ds && s->type == symbol_type::CCS) summary.leading_classes.push_back(s);
    if (s->type != symbol_type::LB || s->status != symbol_status::CNT) continue;
    reference_summary::reference reference{link, {}};
    child_link* l = link->next;
    for (; l != nullptr && static_cast<symbol*>(l->child)->type == symbol_type::CCS; l = l->next)
      reference.classes.push_back(static_cast<symbol*>(l->child));
    if (l == nullptr || reference.classes.empty()) continue;
    auto* closing = static_cast<symbol*>(l->child);
    if (closing->type == symbol_type::RB && closing->status == symbol_status::CNT)
      summary.references.push_back(std::move(reference));
  }
  return summary;
}

const std::vector<const symbol*>& contents_symbols_of(sequence* pattern) {
  reference_summary& summary = slot_of(pattern);
  if (summary.contents_stamp == g_search.types_stamp &&
      summary.contents_version == pattern->list_version())
    return summary.contents;
  summary.contents.clear();
  for (const symbol* s : pattern->children<symbol>()) {
    if (s->status == symbol_status::CNT) summary.contents.push_back(s);
  }
  summary.contents_stamp = g_search.types_stamp;
  summary.contents_version = pattern->list_version();
  return summary.contents;
}

bool may_hold_name(const reference_summary& summary, const symbol& s) {
  const unsigned bit = static_cast<unsigned>(s.name_number()) % 256;
  return (summary.name_bits[bit / 64] >> (bit % 64) & 1) != 0;
}

void forget_reference_summaries() {
  // Past this many patterns the table starts again, so that it stays small.
  constexpr std::size_t kMostSummaries = 20000;
  if (g_search.reference_summaries.size() > kMostSummaries) g_search.reference_summaries.clear();
  ++g_search.summary_stamp;
}

namespace {

// True when index was made from list as it is, but for members appended
// since and members whose lists have changed.
bool index_extends_to(const target_index& index, group* list) {
  return index.list == list && index.list_ID == list->ID &&
         index.reshape_version == list->reshape_version() &&
         index.types_stamp == g_search.types_stamp;
}

void add_position(std::vector<int>& positions, int position) {
  if (positions.empty() || positions.back() != position) positions.push_back(position);
}

void index_member(target_index& index, sequence* t) {
  const int position = static_cast<int>(index.members.size());
  index.members.push_back(t);
  index.versions.push_back(t->list_version());
  index.most_symbols = std::max(index.most_symbols, t->child_count());
  const reference_summary& summary = summary_of(t);
  if (!summary.bracketed) {
    index.plain.push_back(position);
    return;
  }
  for (const symbol* c : summary.leading_classes)
    add_position(index.by_leading_class[c->name_number()], position);
  for (const auto& reference : summary.references) {
    for (const symbol* c : reference.classes)
      add_position(index.by_referenced_class[c->name_number()], position);
  }
}

}  // namespace

void refresh_target_index(target_index& index, group* list) {
  if (!index_extends_to(index, list)) {
    index = target_index();
    index.list = list;
    index.list_ID = list->ID;
    index.reshape_version = list->reshape_version();
    index.types_stamp = g_search.types_stamp;
  }
  const std::size_t read = index.members.size();
  for (std::size_t i = 0; i < read; ++i) {
    sequence* t = index.members[i];
    if (t->list_version() == index.versions[i]) continue;
    index.versions[i] = t->list_version();
    index.most_symbols = std::max(index.most_symbols, t->child_count());
    auto at = std::lower_bound(index.changed.begin(), index.changed.end(), static_cast<int>(i));
    if (at == index.changed.end() || *at != static_cast<int>(i))
      index.changed.insert(at, static_cast<int>(i));
  }
  // Past this share of changed members the index is made again.
  constexpr std::size_t kMostChanged = 64;
  if (index.changed.size() > kMostChanged && index.changed.size() * 8 > read) {
    index = target_index();
    refresh_target_index(index, list);
    return;
  }
  child_link* start = index.last_link == nullptr ? list->first_link() : index.last_link->next;
  for (child_link* link : link_range(start)) {
    index_member(index, child_as<sequence>(link));
    index.last_link = link;
  }
}

void bracketed_targets(const target_index& index, sequence* driving, std::vector<int>& out) {
  out = index.plain;
  out.insert(out.end(), index.changed.begin(), index.changed.end());
  const reference_summary& d = summary_of(driving);
  const auto add_all = [&out](const auto& table, const symbol* c) {
    auto found = table.find(c->name_number());
    if (found != table.end()) out.insert(out.end(), found->second.begin(), found->second.end());
  };
  for (const auto& reference : d.references) {
    for (const symbol* c : reference.classes) add_all(index.by_leading_class, c);
  }
  for (const symbol* c : d.leading_classes) add_all(index.by_referenced_class, c);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void match_bracketed_patterns(sequence* driving, sequence* target, bool first_cycle) {
  const reference_summary& d = summary_of(driving);
  const reference_summary& t = summary_of(target);
  symbol* found = nullptr;
  for (const auto& reference : d.references) {
    if (names_one_class(reference, t, found))
      record_hits(driving, reference.opening, target, nullptr, found, first_cycle);
  }
  for (const auto& reference : t.references) {
    if (names_one_class(reference, d, found))
      record_hits(driving, nullptr, target, reference.opening, found, first_cycle);
  }
}

bool names_one_class(const reference_summary::reference& reference, const reference_summary& other,
                     symbol*& found) {
  int matches = 0;
  symbol* named = nullptr;
  for (const symbol* x : reference.classes) {
    for (symbol* y : other.leading_classes) {
      if (y->same_name_as(*x)) {
        ++matches;
        named = y;
        break;
      }
    }
  }
  if (matches != 1) return false;
  found = named;
  return true;
}

void record_hits(sequence* driving, child_link* driving_reference, sequence* target,
                 child_link* target_reference, symbol* class_symbol, bool first_cycle) {
  if ((driving_reference == nullptr) == (target_reference == nullptr))
    fatal_error("Anomalous d_pos and t_pos in \t\t\t\trecord_hits().");
  hit_node& hit = *g_objects.hit_template;
  hit.driving_pattern = driving;
  hit.target_pattern = target;
  const bool in_driving = driving_reference != nullptr;
  sequence* holder = in_driving ? driving : target;
  sequence* other = in_driving ? target : driving;
  child_link* start = in_driving ? driving_reference : target_reference;

  child_link* last_link = other->find_previous_link(nullptr);
  symbol* first = static_cast<symbol*>(other->first_link() ? other->first_link()->child : nullptr);
  symbol* last = static_cast<symbol*>(last_link ? last_link->child : nullptr);
  int class_position = -1;  // found when the first class symbol is met

  // Every symbol of the reference, from its LB to its RB, paired with its
  // partner in the other pattern. A reference that names two classes, of
  // which the other pattern belongs to one, does not match it: no hit is
  // recorded for it at all.
  struct pair {
    symbol* x;
    int x_position;
    symbol* y;
    int y_position;
  };
  std::vector<pair> pairs;
  pattern_walk walk(holder, start, holder->position_of_link(start));
  for (symbol* x = static_cast<symbol*>(start->child); x != nullptr; x = walk.next()) {
    pair p{x, walk.position(), nullptr, -1};
    if (x->type == symbol_type::LB) {
      p.y = first;
      p.y_position = 0;
    } else if (x->type == symbol_type::CCS) {
      p.y = class_symbol;
      if (class_position < 0 && p.y != nullptr) class_position = other->get_int_pos_by_child(p.y);
      p.y_position = class_position;
    } else if (x->type == symbol_type::RB) {
      p.y = last;
      p.y_position = other->child_count() - 1;
    } else {
      fatal_error("Symbol type anomaly in record_hits().");
    }
    if (p.y == nullptr || !same_name(x, p.y)) return;
    pairs.push_back(p);
    if (x->type == symbol_type::RB) break;
  }
  for (const pair& p : pairs) {
    hit.driving_symbol = in_driving ? p.x : p.y;
    hit.d_pos = in_driving ? p.x_position : p.y_position;
    hit.target_symbol = in_driving ? p.y : p.x;
    hit.t_pos = in_driving ? p.y_position : p.x_position;
    add_hit(first_cycle);
  }
}
