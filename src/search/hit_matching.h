// Matching a driving pattern against a target pattern, symbol by symbol or
// through bracketed class references, and handing every pair of matching
// symbols to the hit structure as a hit (through hit_template and add_hit).
#ifndef NOVRIC_SEARCH_HIT_MATCHING_H_
#define NOVRIC_SEARCH_HIT_MATCHING_H_

#include <vector>

#include "search/parse_mode.h"
#include "search/search_state.h"

class group;
class sequence;
class symbol;
struct child_link;

// Matches the symbols of driving after cursor (null: before the first)
// against target, advancing cursor over each symbol taken; cursor ends null
// when driving runs out. In cycle 1 at most WINDOW_SIZE + 1 symbols are
// taken (cursor then stays on the last one) and, when learning with driving
// the current New pattern and target its stored copy, each symbol is
// appended to target as a copy once it has been matched. Writes both
// patterns into hit_template. first_cycle: the window's first cycle.
void match_patterns(sequence* driving, child_link*& cursor, sequence* target, parse_mode mode,
                    bool first_cycle);

// Records the hits of every class reference of driving that names a class
// symbol of target, then of every reference of target that names one of
// driving. first_cycle as for add_hit().
void match_bracketed_patterns(sequence* driving, sequence* target, bool first_cycle);

// The references and leading class symbols of pattern, made again when the
// pattern's list has changed or the symbols' types and statuses have been
// set anew (g_search.types_stamp) since they were read. A reference is a "<" of status CNT followed
// by one or more CCS and a ">" of status CNT; the leading class symbols are the CCSs before the
// pattern's first DS.
const reference_summary& summary_of(sequence* pattern);

// The contents (CNT) symbols of pattern in order. Kept with the pattern's
// summary, and read again when its list has changed or the symbols' types
// (statuses among them) have been set anew.
const std::vector<const symbol*>& contents_symbols_of(sequence* pattern);

// Drops every summary; called before each New pattern is parsed and when
// the symbols' types and statuses are set, the points after which patterns
// may have changed other than by growing.
void forget_reference_summaries();

// Brings index up to date with list: reads the members appended since it
// was last brought up to date, notes in changed the members whose lists have
// changed, and makes it again from the whole list when the list has been
// reshaped, the types have been set anew (types_stamp) or more than an
// eighth of the members (and over 64) have changed.
void refresh_target_index(target_index& index, group* list);

// The positions in index's list (refresh_target_index()) of the targets
// that driving, a pattern that opens with a bracket, can record a hit with,
// ascending: every target that is not bracketed, and every bracketed one
// that has a leading class symbol named in one of driving's references or a
// reference naming one of driving's leading class symbols. Every target left
// out would have been matched through class references without a hit.
void bracketed_targets(const target_index& index, sequence* driving, std::vector<int>& out);

// Adds the hits of one reference: its LB with the other pattern's first
// symbol, its class symbols with class_symbol, its RB with the other
// pattern's last symbol. The reference starts at driving_reference in
// driving or at target_reference in target; exactly one must be given.
// When any symbol of the reference differs in name from its partner (a
// reference to two classes met by a pattern of one of them), no hit is
// recorded: the reference does not match. first_cycle as for add_hit().
void record_hits(sequence* driving, child_link* driving_reference, sequence* target,
                 child_link* target_reference, symbol* class_symbol, bool first_cycle);

#endif  // NOVRIC_SEARCH_HIT_MATCHING_H_
