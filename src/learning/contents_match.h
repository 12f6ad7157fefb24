// Finding a stored pattern that says the same as a new one: two patterns
// have the same contents when their contents symbols carry the same names
// in the same order, whatever their identification symbols.
#ifndef NOVRIC_LEARNING_CONTENTS_MATCH_H_
#define NOVRIC_LEARNING_CONTENTS_MATCH_H_

class sequence;

// True when the contents (CNT) symbols of p and q have the same names, in
// order, and neither has any left over. ID symbols are ignored.
bool same_contents(sequence* p, sequence* q);

// The first pattern of Old with the same contents as p, or null. When one is
// found, writes "Contents-symbol match found between " with both patterns.
sequence* find_contents_match(sequence* p);

#endif  // NOVRIC_LEARNING_CONTENTS_MATCH_H_
