// What the alignment drawings read of the run's parameters: the format, the
// lengths of a line and of a section, and whether symbols are shown by their
// abbreviations in the key.
#ifndef NOVRIC_DISPLAY_DRAWING_OPTIONS_H_
#define NOVRIC_DISPLAY_DRAWING_OPTIONS_H_

#include "model/parameters.h"
#include "model/symbol_key.h"

struct drawing_options {
  char ALIGNMENT_FORMAT = 0;  // 'H' horizontal; anything else vertical
  int WRITE_AL_CHARS_LENGTH = 0;
  int WRITE_SECTION_CHARS_LENGTH = 0;
  abbreviation_mode USE_ABBREVIATIONS = abbreviation_mode::off;
  // The key the abbreviations are looked up in; null for none. Not owned.
  const symbol_key* key = nullptr;
};

// The drawings' share of the parameters, with the key they look up.
drawing_options drawing_options_of(const parameter_values& p, const symbol_key* key);

#endif  // NOVRIC_DISPLAY_DRAWING_OPTIONS_H_
