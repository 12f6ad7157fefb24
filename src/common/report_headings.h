// The headings of the report that the viewer finds its sections by, and the
// starts of the lines it reads facts from. The program prints them (each
// without its line end) and the viewer matches them, both from here, so a
// heading reworded in one is reworded in the other.
#ifndef NOVRIC_COMMON_REPORT_HEADINGS_H_
#define NOVRIC_COMMON_REPORT_HEADINGS_H_

namespace heading {

// The header and the start of the run, in the order of the report.
inline constexpr char kInputFile[] = "INPUT FILE: ";  // then the corpus file's name
inline constexpr char kParameters[] = "PARAMETERS:";
inline constexpr char kKey[] = "KEY";
inline constexpr char kWholeCorpus[] = "THE WHOLE CORPUS (INCL. FREQUENCIES GREATER THAN ONE)";
inline constexpr char kAlphabetSize[] = "Original alphabet size = ";  // then the number
inline constexpr char kClasses[] = "CURRENT SET OF CLASSES:";
inline constexpr char kNoClasses[] = "There are no classes in Old";
inline constexpr char kCorpusSize[] = "Size of corpus at start: ";  // then the number
inline constexpr char kScalingFactors[] = "SCALING FACTORS:";
inline constexpr char kPatternsInNew[] = "PATTERNS IN NEW:";
inline constexpr char kOriginalOld[] = "ORIGINAL PATTERNS IN OLD:";

// The search and the learning from each New pattern.
inline constexpr char kNextPattern[] = "NEXT PATTERN FROM NEW:";
inline constexpr char kDrivingPattern[] = "DRIVING PATTERN FROM NEW (";        // then the counters
inline constexpr char kBestAlignmentsUpTo[] = "BEST ALIGNMENTS FOUND UP TO ";  // then the number
inline constexpr char kNoBestAlignment[] = "BEST ALIGNMENT FOUND SINCE START: None";
inline constexpr char kFromCurrent[] = "From current_new_pattern ID";  // then the ID
inline constexpr char kProbabilities[] = "BEST ALIGNMENTS AND PROBABILITIES";
inline constexpr char kNoGoodAlignments[] = "NO GOOD ALIGNMENTS OR INFERENCES FOUND";
// "Alignment %<ID> has been edited."
inline constexpr char kEditedStart[] = "Alignment %";
inline constexpr char kEditedEnd[] = " has been edited.";
inline constexpr char kParsingAlignments[] = "Alignments from parsing:";
inline constexpr char kCreatedPatterns[] = "CREATED PATTERNS:";
inline constexpr char kOldAfterLearning[] = "Symbols in Old after learning:";

// The re-parse, the grammars and the end of the run.
inline constexpr char kReparse[] = "RE-PARSING OF PATTERNS IN NEW";
inline constexpr char kFullAlignments[] = "CURRENT FULL ALIGNMENTS FROM PARSING:";
inline constexpr char kOldFrequencies[] = "FREQUENCY VALUES FOR PATTERNS IN OLD:";
inline constexpr char kTypeFrequencies[] = "FREQUENCIES OF SYMBOL TYPES";
inline constexpr char kSortedFull[] = "SORTED FULL ALIGNMENTS FROM PARSING:";
// Then the ID, " = " and the number.
inline constexpr char kGrammarsFormed[] = "Number of grammars formed for New pattern ID";
inline constexpr char kGrammarCounterZero[] = "Grammar counter == 0.";
inline constexpr char kFinalGrammars[] = "FINAL SET OF GRAMMARS:";
inline constexpr char kNoGrammar[] = "No grammar produced in repeat_cpas().";
inline constexpr char kNaiveGrammar[] = "NAIVE GRAMMAR:";
inline constexpr char kCleanup[] = "CLEANING UP OF GRAMMARS:";
inline constexpr char kRenamed[] = "GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:";
inline constexpr char kStatistics[] = "STATISTICS";

}  // namespace heading

#endif  // NOVRIC_COMMON_REPORT_HEADINGS_H_
