// The code of an alignment and the scores that go with it: the columns that
// match nothing and hold identification symbols are what an encoding of the
// parsed pattern still has to spell out.
#ifndef NOVRIC_SEARCH_DERIVE_CODE_H_
#define NOVRIC_SEARCH_DERIVE_CODE_H_

class sequence;

// Sets the alignment's NSC (the bit costs of the row-0 symbols of its hit
// columns), EC (the bit costs of the columns that are not hits and have
// status ID), CD = NSC - EC, CR = NSC / EC and Absolute P = 1 / 2^EC.
void score_by_code(sequence* alignment);

// score_by_code(), and the code: a new pattern of kind pattern_kind::code
// holding a flat copy of each of those ID columns in column order, owned by
// the caller.
sequence* derive_code_and_scores(sequence* alignment);

#endif  // NOVRIC_SEARCH_DERIVE_CODE_H_
