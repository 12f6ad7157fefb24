// The run's parameters as one plain value: a field per keyword of the
// parameters file (common/keywords.h lists them). The parameters reader
// fills it; the driver keeps it and hands each subsystem the options it
// reads.
#ifndef NOVRIC_COMMON_PARAMETER_VALUES_H_
#define NOVRIC_COMMON_PARAMETER_VALUES_H_

#include <string>

// How the horizontal drawing shows a symbol: by its name (off) or by its
// abbreviation in the key, read from the corpus file or, with letters and an
// empty KEY section, generated. The report prints the values.
enum class abbreviation_mode { off = 0, letters = 2, digits = 3 };

// Every parameter the file does not set stays 0 (OFF, 0.0, empty text).
struct parameter_values {
  int PROBABILITIES = 0;
  int SHOW_AL_STRUCTURE = 0;
  int SHOW_H_STRUCTURE = 0;
  int SHOW_UNSELECTED_ALIGNMENTS = 0;
  int VERBOSE = 0;
  abbreviation_mode USE_ABBREVIATIONS = abbreviation_mode::off;
  int SHOW_ALL_PARSING_ALIGNMENTS = 0;
  char ALIGNMENT_FORMAT = 0;  // 'H' or 'V'; 0 when never given
  int HIT_STRUCTURE_ROWS = 0;
  int WINDOW_SIZE = 0;
  int FAIL_SCORE = 0;
  double COST_FACTOR = 0.0;
  int KEEP_ROWS = 0;
  int DRIVING_KEEP_ROWS = 0;
  int FULL_ALIGNMENT_LIMIT = 0;
  int GRAMMAR_LIMIT = 0;
  int EXTRACTION_LIMIT = 0;
  std::string FIGURE_ID;  // at most 19 characters
  int MAX_NEW_GAP = 0;
  int MAX_OLD_GAP = 0;
  int MAX_DRIVING_GAP = 0;
  int MAX_TARGET_GAP = 0;
  int MAX_UNSUPPORTED_CYCLES = 0;
  int MAX_ALIGNMENTS_IN_ONE_CYCLE = 0;
  int ORIENTATION = 0;  // 0 LANDSCAPE, 1 PORTRAIT
  int WRITE_AL_CHARS_LENGTH = 0;
  int WRITE_SECTION_CHARS_LENGTH = 0;
  double MINIMUM_FONT_HEIGHT = 0.0;
  double MAXIMUM_FONT_HEIGHT = 0.0;
  int MAXIMUM_LEARNING_COUNT = 0;
};

#endif  // NOVRIC_COMMON_PARAMETER_VALUES_H_
