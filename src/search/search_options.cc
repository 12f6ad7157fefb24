/*
 * Copies the search's share of the run's parameters into a struct of its own, reducing the listing
 * switches to plain on or off.
 */
#include "search/search_options.h"

search_options search_options_of(const parameter_values& p, bool brief) {
  search_options o;
  o.HIT_STRUCTURE_ROWS = p.HIT_STRUCTURE_ROWS;
  o.WINDOW_SIZE = p.WINDOW_SIZE;
  o.FAIL_SCORE = p.FAIL_SCORE;
  o.COST_FACTOR = p.COST_FACTOR;
  o.KEEP_ROWS = p.KEEP_ROWS;
  o.DRIVING_KEEP_ROWS = p.DRIVING_KEEP_ROWS;
  o.MAX_NEW_GAP = p.MAX_NEW_GAP;
  o.MAX_DRIVING_GAP = p.MAX_DRIVING_GAP;
  o.MAX_TARGET_GAP = p.MAX_TARGET_GAP;
  o.MAX_UNSUPPORTED_CYCLES = p.MAX_UNSUPPORTED_CYCLES;
  o.MAX_ALIGNMENTS_IN_ONE_CYCLE = p.MAX_ALIGNMENTS_IN_ONE_CYCLE;
  // Any nonzero value, negative ones included, turns a switch on unless brief overrides it: 2
  // gives true, but false with brief.
  o.VERBOSE = !brief && p.VERBOSE != 0;
  o.SHOW_AL_STRUCTURE = !brief && p.SHOW_AL_STRUCTURE != 0;
  o.SHOW_H_STRUCTURE = !brief && p.SHOW_H_STRUCTURE != 0;
  o.SHOW_UNSELECTED_ALIGNMENTS = !brief && p.SHOW_UNSELECTED_ALIGNMENTS != 0;
  o.SHOW_ALL_PARSING_ALIGNMENTS = !brief && p.SHOW_ALL_PARSING_ALIGNMENTS != 0;
  o.brief = brief;
  return o;
}
