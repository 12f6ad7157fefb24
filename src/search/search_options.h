// What the alignment search reads of the run's parameters: its bounds, its
// gap limits, the cost factor of DATA symbols and the switches of its
// optional listings. The learning pass gives the search state one copy.
#ifndef NOVRIC_SEARCH_SEARCH_OPTIONS_H_
#define NOVRIC_SEARCH_SEARCH_OPTIONS_H_

#include "model/parameters.h"

struct search_options {
  int HIT_STRUCTURE_ROWS = 0;  // leaf slots of the hit structure
  int WINDOW_SIZE = 0;         // symbols of New matched in one window
  int FAIL_SCORE = 0;          // a CD at or below it fails
  double COST_FACTOR = 0.0;    // multiplies the bit cost of DATA symbols
  int KEEP_ROWS = 0;           // alignments kept per cycle
  int DRIVING_KEEP_ROWS = 0;   // of those, the ones that drive the next cycle
  int MAX_NEW_GAP = 0;         // the largest gaps between hits
  int MAX_DRIVING_GAP = 0;
  int MAX_TARGET_GAP = 0;
  int MAX_UNSUPPORTED_CYCLES = 0;       // cycles without a better score
  int MAX_ALIGNMENTS_IN_ONE_CYCLE = 0;  // alignments formed in one cycle
  bool VERBOSE = false;
  bool SHOW_AL_STRUCTURE = false;
  bool SHOW_H_STRUCTURE = false;
  bool SHOW_UNSELECTED_ALIGNMENTS = false;
  bool SHOW_ALL_PARSING_ALIGNMENTS = false;
  // --brief: the search writes nothing of its cycles (from "START OF" to
  // "END OF" of each cycle, the purges of the hit structure included), and
  // the re-parse no counts after each New pattern.
  bool brief = false;
};

// The search's share of the parameters. With brief, the switches of the
// optional listings of the cycles (VERBOSE, SHOW_AL_STRUCTURE,
// SHOW_H_STRUCTURE, SHOW_UNSELECTED_ALIGNMENTS, SHOW_ALL_PARSING_ALIGNMENTS)
// are off in the search, as everything else the cycles write.
search_options search_options_of(const parameter_values& p, bool brief = false);

#endif  // NOVRIC_SEARCH_SEARCH_OPTIONS_H_
