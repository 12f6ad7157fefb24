// Character classes the readers of the input files share.
#ifndef NOVRIC_INPUT_CHARACTERS_H_
#define NOVRIC_INPUT_CHARACTERS_H_

// True for the decimal digits '0' to '9', whatever the locale.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

#endif  // NOVRIC_INPUT_CHARACTERS_H_
