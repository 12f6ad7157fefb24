// The two ways the loop over New patterns parses them.
#ifndef NOVRIC_SEARCH_PARSE_MODE_H_
#define NOVRIC_SEARCH_PARSE_MODE_H_

// learning: the first parse, which stores a copy of each New pattern in Old,
// keeps full and partial alignments and learns from the best of them.
// re_parsing: the parse against Old as learning left it, which keeps only
// full alignments and counts what they use.
enum class parse_mode { learning, re_parsing };

#endif  // NOVRIC_SEARCH_PARSE_MODE_H_
