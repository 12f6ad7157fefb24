/*
 * Copies the drawings' parameters out of the run's; key is only borrowed and must outlive every
 * drawing.
 */
#include "display/drawing_options.h"

drawing_options drawing_options_of(const parameter_values& p, const symbol_key* key) {
  drawing_options o;
  o.ALIGNMENT_FORMAT = p.ALIGNMENT_FORMAT;
  o.WRITE_AL_CHARS_LENGTH = p.WRITE_AL_CHARS_LENGTH;
  o.WRITE_SECTION_CHARS_LENGTH = p.WRITE_SECTION_CHARS_LENGTH;
  o.USE_ABBREVIATIONS = p.USE_ABBREVIATIONS;
  o.key = key;
  return o;
}
