// A small complete report, as the program writes one, for the viewer's
// tests: two New patterns (the second searched in two windows), the
// probabilities of both, a grammar pattern wrapped over two lines, and
// lines equal to headings where they are report text ("KEY" in a search,
// "CURRENT SET OF CLASSES:" in the re-parsing).
#ifndef NOVRIC_TESTS_VIEW_SMALL_REPORT_H_
#define NOVRIC_TESTS_VIEW_SMALL_REPORT_H_

#include <string_view>

// The tests cut and edit this text at places found by searching for its words, such as "DRIVING
// PATTERN" or "ALIGNMENT_FORMAT", and take the first hit, so an earlier line with the same words
// would move the cut. The text starts right after the opening bracket because a report is known by
// its first bytes, and it has to end in a blank line or it would count as cut off. Every line
// break in the raw string is part of the report. A closing bracket followed by a quotation mark
// would end the string early.
inline constexpr std::string_view kSmallReport =
    R"(NOVRIC version 9.2: grammar learning by information compression.
This program is research software.

RESULTS FROM NOVRIC, VERSION 9.2

Time: 02:07, Wednesday, March 05, 2031

INPUT FILE: corpus

PARAMETERS:

PROBABILITIES = 1

ALIGNMENT_FORMAT = H

MAXIMUM_LEARNING_COUNT = 10

Corpus loaded successfully.

MAX_ALIGNMENT_LENGTH = 200

KEY


END KEY

THE WHOLE CORPUS (INCL. FREQUENCIES GREATER THAN ONE)

NEW PATTERNS:

ID1 (a b)

ID2 (a c)

OLD PATTERNS:

ID3 (< %S 0 a b >)

Original alphabet size = 5

FREQUENCIES OF SYMBOL TYPES
AND INFORMATION COSTS (IN BITS)

a, Fr = 2, bit_cost = 1.00

Average of bit_costs for symbol types = 1.00

CURRENT SET OF CLASSES:

Class ID1:

(< %S 0 a b >)

Size of corpus at start: 12

SCALING FACTORS:

0 1

PATTERNS IN NEW:

ID1 No coding cost (a b)

ORIGINAL PATTERNS IN OLD:

ID3 Coding cost: 2.00, (< %S 0 a b >)

NEXT PATTERN FROM NEW:

ID1 (a
 b)

DRIVING PATTERN FROM NEW (PATTERN 1, WINDOW 1, CYCLE 0)

ID1 (a b)

KEY

BEST ALIGNMENTS FOUND UP TO 5 (PATTERN 1, WINDOW 1, CYCLE 1)

ID9: NSC = 180.16, EC = 21.09, CR = 0.12, CD = 159.07,
Absolute P = 4.48163579707e-07

0 a b 0
  | |
1 a b 1

END OF PATTERN 1, WINDOW 1, CYCLE 1

From current_new_pattern ID1,
the corresponding pattern stored in Old is ID4: (< %1 4 a b >)

BEST ALIGNMENTS AND PROBABILITIES

Total absolute P = 1

NEXT PATTERN FROM NEW:

ID2 (a c)

DRIVING PATTERN FROM NEW (PATTERN 2, WINDOW 1, CYCLE 0)

ID2 (a c)

BEST ALIGNMENT FOUND SINCE START: None

END OF PATTERN 2, WINDOW 1, CYCLE 1

DRIVING PATTERN FROM NEW (PATTERN 2, WINDOW 2, CYCLE 0)

ID2 (a c)

BEST ALIGNMENTS FOUND UP TO 5 (PATTERN 2, WINDOW 2, CYCLE 1)

ID12: NSC = 40.00, EC = 8.00, CR = 0.20, CD = 32.00,
Absolute P = 0.00390625

END OF PATTERN 2, WINDOW 2, CYCLE 1

From current_new_pattern ID2,
the corresponding pattern stored in Old is ID5: (< %2 5 a c >)

Alignment %12 has been edited.

Alignments from parsing:

CREATED PATTERNS:

Created basic patterns:

Symbols in Old after learning:

a, b, c.

Current alphabet size = 3

CURRENT SET OF CLASSES:

Class ID1:

RE-PARSING OF PATTERNS IN NEW

NEXT PATTERN FROM NEW:

ID1 (a b)

CURRENT SET OF CLASSES:

NO GOOD ALIGNMENTS OR INFERENCES FOUND

NEXT PATTERN FROM NEW:

ID2 (a c)

CURRENT FULL ALIGNMENTS FROM PARSING:

ID20: (< %1 4 a b >)

FREQUENCY VALUES FOR PATTERNS IN OLD:

ID3, Fr = 0 (< %S 0 a b >)

FREQUENCIES OF SYMBOL TYPES
AND INFORMATION COSTS (IN BITS)

a, Fr = 2, bit_cost = 1.00

SORTED FULL ALIGNMENTS FROM PARSING:

ID20, NSC = 2.00, EC = 1.00, CD = 1.00: (< %1 4 a b >)

Number of grammars formed for New pattern ID1 = 1

Number of grammars formed for New pattern ID2 = 1

FINAL SET OF GRAMMARS:

Grammar ID7, G = 20.50, E = 2.00, score = 22.50:

ID4: (< %1 4 a b >)

ID5: (< %2 5 a
 c >)

Grammar ID8, G = 30.00, E = 4.00, score = 34.00:

ID3: (< %S 0 a b >)

Size of best grammar found: 20

NAIVE GRAMMAR:

Grammar ID1, G = 25.00, E = 2.00, score = 27.00:

ID4: (< %1 4 a b >)

CLEANING UP OF GRAMMARS:

GRAMMARS AFTER REMOVAL OF UNUSED CONTEXT CODE SYMBOLS:

Grammar ID9, G = 18.50, E = 2.00, score = 20.50:

ID30: (< 4 a b >)

GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:

Grammar ID9, G = 18.50, E = 2.00, score = 20.50:

ID30: (< 1 a b >)

STATISTICS

Original size of alphabet = 5

Current size of alphabet = 3

Number of original patterns in Old = 1

Final number of alignments = 2

)";

#endif  // NOVRIC_TESTS_VIEW_SMALL_REPORT_H_
