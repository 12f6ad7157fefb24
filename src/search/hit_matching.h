// Matching a driving pattern against a target pattern, symbol by symbol or
// through bracketed class references, and handing every pair of matching
// symbols to the hit structure as a hit (through hit_template and add_hit).
#ifndef NOVRIC_SEARCH_HIT_MATCHING_H_
#define NOVRIC_SEARCH_HIT_MATCHING_H_

#include "search/parse_mode.h"
#include "search/search_state.h"

class sequence;
class symbol;
struct child_link;

// Matches the symbols of driving after cursor (null: before the first)
// against target, advancing cursor over each symbol taken; cursor ends null
// when driving runs out. In cycle 1 at most WINDOW_SIZE + 1 symbols are
// taken (cursor then stays on the last one) and, when learning with driving
// the current New pattern and target its stored copy, each symbol is
// appended to target as a copy once it has been matched. Writes both
// patterns into hit_template.
void match_patterns(sequence* driving, child_link*& cursor, sequence* target, parse_mode mode);

// Adds a hit for every symbol of target that s matches under the status
// rule: in cycle 1 neither symbol may be an ID symbol, in later cycles the
// two statuses must differ. hit_template must hold the patterns, s and its
// position.
void match_symbol(symbol* s, sequence* driving, sequence* target);

// match_symbol() through the summary of target's names (name_summary_of()):
// only the target's symbols of s's name are read, in their order.
void match_symbol_by_name(symbol* s, sequence* driving, sequence* target,
                          const reference_summary& names);

// True when the names are equal and the two symbols share no row symbol.
bool symbols_match(sequence* driving, symbol* driving_symbol, sequence* target,
                   symbol* target_symbol);

// True when x and y are the same symbol or, for columns of alignments (depth
// above 1), when one is a row of the other or both hold the same symbol in
// some rows.
bool shares_row_symbol(symbol* x, int x_depth, symbol* y, int y_depth);

// Records the hits of every class reference of driving that names a class
// symbol of target, then of every reference of target that names one of
// driving.
void match_bracketed_patterns(sequence* driving, sequence* target);

// The references and leading class symbols of pattern, made again when the
// pattern's list has changed or the symbols' types and statuses have been
// set anew (g_search.types_stamp) since they were read. A reference is a "<" of status CNT followed
// by one or more CCS and a ">" of status CNT; the leading class symbols are the CCSs before the
// pattern's first DS.
const reference_summary& summary_of(sequence* pattern);

// The summary of pattern with its name bits up to date; its references may
// be out of date. The name bits are read again only when the pattern's list
// has changed, whatever summaries were forgotten: symbols keep their names
// while the search runs.
const reference_summary& name_summary_of(sequence* pattern);

// False when no symbol of the summarised pattern can have the name of s.
bool may_hold_name(const reference_summary& summary, const symbol& s);

// Drops every summary; called before each New pattern is parsed and when
// the symbols' types and statuses are set, the points after which patterns
// may have changed other than by growing.
void forget_reference_summaries();

// True when exactly one class symbol of reference names one of other's
// leading class symbols; found is then the first of those with its name.
bool names_one_class(const reference_summary::reference& reference, const reference_summary& other,
                     symbol*& found);

// Adds the hits of one reference: its LB with the other pattern's first
// symbol, its class symbols with class_symbol, its RB with the other
// pattern's last symbol. The reference starts at driving_reference in
// driving or at target_reference in target; exactly one must be given.
// When any symbol of the reference differs in name from its partner (a
// reference to two classes met by a pattern of one of them), no hit is
// recorded: the reference does not match.
void record_hits(sequence* driving, child_link* driving_reference, sequence* target,
                 child_link* target_reference, symbol* class_symbol);

#endif  // NOVRIC_SEARCH_HIT_MATCHING_H_
