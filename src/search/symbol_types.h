// Identification symbols and symbol types of the corpus. ID marking decides
// which symbols of each pattern identify it; the type of a symbol (context
// code symbol, discrimination symbol, bracket or data) follows from its name
// and from where that name is an ID symbol.
#ifndef NOVRIC_SEARCH_SYMBOL_TYPES_H_
#define NOVRIC_SEARCH_SYMBOL_TYPES_H_

class sequence;
class symbol;
struct child_link;

// For a corpus that marks its own ID symbols with "!": gives status ID to
// the first symbol of every New and Old pattern when its name begins with
// '<', and to the last when its name begins with '>'.
void mark_bracket_id_symbols();

// Gives every Old pattern its ID symbols: its shortest prefix that no other
// pattern of New or Old shares, plus a last symbol whose name begins with
// '#' or '>'; its other symbols become contents symbols. An Old pattern
// without such a prefix ends the run after the FIRST PATTERN / SECOND
// PATTERN lines; an empty Old pattern ends it too.
void mark_id_symbols();

// True when no other pattern of New or Old (compared in that order; pattern
// itself is skipped) shares pattern's symbols up to and including s; clash
// is then null. Otherwise false, with clash the first pattern that shares
// them; a pattern that equals the prefix as far as it goes but is shorter
// shares it. Walks the patterns without touching any cursor.
bool prefix_is_unique(sequence* pattern, symbol* s, sequence*& clash);

// The link of pattern's last symbol in its shortest prefix that no other
// pattern of New or Old shares (see prefix_is_unique); null when every
// prefix is shared, with clash the pattern that shares the whole pattern,
// or when pattern is empty, with clash null. Changes nothing.
child_link* unique_prefix_end(sequence* pattern, sequence*& clash);

// Sets the type of every symbol of New and Old: '<' names LB, '>' names RB;
// '%' names CCS; '#' names and names that are ID symbols anywhere DS; all
// others DATA.
void assign_symbol_types();

#endif  // NOVRIC_SEARCH_SYMBOL_TYPES_H_
