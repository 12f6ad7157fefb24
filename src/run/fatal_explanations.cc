/*
 * Turns the text of a fatal message into words a user can act on, by looking it up in one constant
 * table of messages and explanations. explain_fatal() asks find_fatal_explanation() for the row,
 * which runs down the table from the top and lets names() decide whether a row fits. A row may
 * match its message whole, or only by its front or its tail where the rest varies. A row without
 * an explanation and a message without a row both end at the same general text, so the caller is
 * given some text either way. Nothing here changes after the program starts, so calls may come in
 * any order.
 */
#include "run/fatal_explanations.h"

#include <cstring>
#include <iterator>

// The answer for two cases: a row of the table whose explanation is null, and a message that no
// row names. Because of the second, a message that a user's corpus or parameters can bring about
// needs a row with its own text; without one the user is told that the program is at fault. The
// text quotes a heading of the README, so renaming that heading means changing it here too.
const char kInternalAnomaly[] =
    "this is an internal error of the program, which no corpus or parameters file should "
    "reach: please report it with the two files (see \"Reporting a problem\" in the README)";

namespace {

// The messages as the code raises them (tabs included), each with what it
// means in the user's terms. Where a place that raises a message knows more
// (the word, the line, the number), it passes its own explanation to
// fatal_error() and the row's text is not used.
constexpr fatal_explanation_row kRows[] = {
    // The files.
    {"Fatal: Unable to open input_file\n", "the corpus file cannot be opened: check its name"},
    {"Unable to open parameters file.\n", "the parameters file cannot be opened: check its name"},
    {"Unable to open write file.\n",
     "the report file cannot be created: check its name and that its folder exists and may be "
     "written"},
    {"Fatal: Unable to open latex_file\n",
     "the LaTeX file cannot be created: check its name and that its folder exists and may be "
     "written"},
    {"Fatal: Unable to open plot_file\n",
     "the plot file cannot be created: check its name and that its folder exists and may be "
     "written"},
    {"Fatal: Unable to open result_file\n",
     "the result file of --result cannot be created: check its name and that its folder exists "
     "and may be written"},
    {"...it is a FIFO that no program reads",
     "an output named is a FIFO (a named pipe) that no program has open for reading: start the "
     "program that reads it first, or name a regular file"},
    {"...its symbolic links form a loop",
     "the symbolic links of an output path lead back to themselves (or through more than 40 "
     "links): name a regular file, or mend the links"},
    {"Refusing to write the ...",
     "give each of the three outputs a name of its own, other than the corpus and parameters "
     "files"},

    // The parameters file.
    {"Parameters file does not begin with PARAMETERS",
     "the first word of the parameters file must be PARAMETERS (start from "
     "examples/template.params)"},
    {"Parameters file ends before END_PARAMETERS",
     "the parameters file must end with the word END_PARAMETERS, and every keyword needs a value "
     "after it"},
    {"Parameters file ends inside a comment",
     "a comment of the parameters file is not closed: end it with the word */ (a word of its own, "
     "after a blank)"},
    {"Word longer than 99 characters in parameters file",
     "a word of the parameters file is longer than 99 characters: keywords and values are "
     "separated by blanks or line ends"},
    {"Parameter not identified",
     "a word of the parameters file (written just above this message in the report) is not a "
     "keyword: check its spelling and case, or, if it follows a keyword that takes a number, "
     "give that keyword a number"},
    {"Invalid parameter",
     "a keyword of the parameters file has a value it does not take (the word is written just "
     "above this message in the report): ON or OFF for the switches, LETTERS, DIGITS or OFF "
     "for USE_ABBREVIATIONS, H or V for ALIGNMENT_FORMAT, LANDSCAPE or PORTRAIT for "
     "ORIENTATION, in capitals"},
    {"Integer value out of range for ...",
     "the number after this keyword of the parameters file does not fit an int (at most "
     "2147483647)"},
    {"Invalid value for \t\t\t\twindow_size",
     "WINDOW_SIZE must be at least 1: set it to the length of the longest New pattern or more "
     "(such as 100)"},
    {"keep_rows too large",
     "KEEP_ROWS may be at most 200 (alignments kept for each New symbol): lower it, or run "
     "novric --no-limits"},
    {"FIGURE_ID longer than 19 characters", "FIGURE_ID may hold at most 19 characters"},
    {"MINIMUM_FONT_HEIGHT is \t\t\t\t\t\t\t\t\t\t\t\t\tlarger than the largest "
     "\t\t\t\t\t\t\t\t\t\t\t\t\tavailable font size",
     "MINIMUM_FONT_HEIGHT may be at most 24.88 (the largest font size)"},
    {"MAXIMUM_FONT_HEIGHT is \t\t\t\t\t\t\t\t\t\t\t\t\t\t\t   smaller than the smallest "
     "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t   available font size",
     "MAXIMUM_FONT_HEIGHT must be at least 7 (the smallest font size)"},
    {"MAXIMUM_FONT_HEIGHT is smaller \tthan MINIMUM_FONT_HEIGHT",
     "MAXIMUM_FONT_HEIGHT must not be below MINIMUM_FONT_HEIGHT: give both (such as 7 and 12), "
     "or leave out both"},
    {"Default reached in read_parameters",
     "LAST_ITEM is not a keyword a parameters file may use: take it out"},
    {"Alignment not found in find_best_score",
     "KEEP_ROWS is 0 or was left out of the parameters file: it must be at least 1 (such as 5)"},
    {"WRITE_AL_CHARS_LENGTH is too large for the drawing store",
     "WRITE_AL_CHARS_LENGTH may be at most 100000 (such as 1000)"},
    {"GRAMMAR_LIMIT is too large for the beam of grammars (at most 1000)",
     "GRAMMAR_LIMIT may be at most 1000 (such as 20)"},
    {"HIT_STRUCTURE_ROWS is too large for the hit structure tables",
     "HIT_STRUCTURE_ROWS may be at most 1000000 (such as 1000)"},
    {"Too few entries in half_list[]",
     "HIT_STRUCTURE_ROWS is too small for the search (below 3, or left out of the parameters "
     "file): raise it, such as to 1000"},
    {"Too little space in leaf_array[]",
     "HIT_STRUCTURE_ROWS is too small for one hit of the search: raise it (such as 1000)"},
    {"write_section_chars_length is too short",
     "WRITE_SECTION_CHARS_LENGTH is too small for the drawings: give it at least 16 (such as "
     "75)"},
    {"Anomaly in last_section_column",
     "a section of a drawing found no blank column to end at: raise WRITE_SECTION_CHARS_LENGTH "
     "(above the longest symbol name plus 5), or use ALIGNMENT_FORMAT V"},
    {"Line is too long in write_alignment_vertical()",
     "a line of a vertical drawing is longer than 98 characters (too many long names in one "
     "alignment): use ALIGNMENT_FORMAT H, or run novric --no-limits"},

    // The corpus file: the KEY section.
    {"KEY section not found in corpus file",
     "the corpus file has no word KEY: write KEY and END_KEY (with abbreviations between them, "
     "or none) before the corpus text"},
    {"END_KEY not found in corpus file",
     "the KEY section of the corpus file is not closed: write END_KEY after its entries"},
    {"Word longer than 99 characters in KEY section",
     "a word of the KEY section is longer than 99 characters: separate the abbreviation and the "
     "name by a blank"},
    {"Error in input_string in read_key",
     "each entry of the KEY section is an abbreviation and a name ending in ',' or '.' (the word "
     "just above this message in the report has neither)"},
    {"Overflow of key_array[] in read_key",
     "the KEY holds more than 999 entries: shorten it, or run novric --no-limits"},
    {"Non-unique abbreviation",
     "USE_ABBREVIATIONS LETTERS cannot tell two symbol names apart (the name is just above this "
     "message in the report): give a KEY in the corpus file, or use DIGITS or OFF"},
    {"Symbol is too long in \t\tmake_letter_abbreviations",
     "USE_ABBREVIATIONS LETTERS takes symbol names of at most 98 characters: shorten the name, "
     "or use DIGITS or OFF"},

    // The corpus file: the corpus text.
    {"Array overflow in 'in_syntax'",
     "the corpus text after END_KEY holds more than 5000 characters: shorten it, or run novric "
     "--no-limits"},
    {"Corpus text nested more than ...",
     "the brackets of the corpus text are nested too deep: a corpus needs only [ [New] [Old] ] "
     "with patterns (...) inside"},
    {"Symbol too long in 'symbol'",
     "a symbol name of the corpus is longer than 98 characters: a missing blank or a missing "
     "closing double quote joins names"},
    {"Frequency digits in input too long",
     "a frequency *n of the corpus has more than 19 digits: it must fit an int (at most "
     "2147483647)"},
    {"Frequency too large in input",
     "a frequency *n of the corpus is larger than 2147483647: give a smaller one"},
    {"Error in syntax in 'load'",
     "the corpus text after END_KEY must be one group [ [New patterns] [Old patterns] ]: "
     "check its brackets"},
    {"main(): invalid New object",
     "the corpus text holds no New group: write it as [ [New patterns] [Old patterns] ]"},
    {"main(): invalid Old object",
     "the corpus text holds no Old group after the New one: write it as [ [New patterns] "
     "[Old patterns] ]"},
    {"main(): New is not a group of patterns",
     "New, the first group of the corpus text, must be [ (pattern) (pattern) ... ] with symbols "
     "only inside each pattern: check its brackets"},
    {"main(): Old is not a group of patterns",
     "Old, the second group of the corpus text, must be [ (pattern) (pattern) ... ] with symbols "
     "only inside each pattern: check its brackets"},
    {"Non-unique pattern found in old_patterns",
     "every prefix of one pattern is shared by another (their IDs are just above this message "
     "in the report): write Old patterns coded, such as (< %N 0 j o h n >), and no two alike"},
    {"Empty pattern found in old_patterns", "the corpus holds an empty pattern (): take it out"},
    {"No class reference found in \t\t\t\t\tmake_matched_sub_alignment()",
     "learning met an Old pattern without a class (written plain, such as (c a)): write Old "
     "patterns bracketed and coded, such as (< %N 0 c a t >)"},
    {"No class reference found in \t\t\tmake_matched_sub_alignment()",
     "learning met an Old pattern without a class (written plain, such as (c a)): write Old "
     "patterns bracketed and coded, such as (< %N 0 c a t >)"},
    {"Anomalous ccs in make_basic_pattern()",
     "an Old pattern holds an empty reference < > (brackets with no class code between them) "
     "that learning left unmatched: write the class code between the brackets, such as < %N >"},
    {"Too many code symbols between brackets.",
     "an Old pattern holds a reference to more than one class, such as < %N %D >: a reference "
     "between brackets names one class, such as < %N >"},
    {"Class not found in make_basic_pattern().",
     "an Old pattern names a class that no Old pattern belongs to: each class used as < %X > "
     "needs members written as (< %X 0 ... >)"},
    {"End of ID symbols not found in \t\t\t\tsequence::add_ID_symbols().",
     "a New pattern holds no contents symbol: it is empty, (), or every symbol in it is marked "
     "ID with '!': take it out, or give it symbols"},
    {"Abstract pattern has too few contents symbols in "
     "combination::make_composite_alignment()",
     "learning cut a New pattern whose single symbols are marked ID with '!' (a '!' stands "
     "before them in New): mark only the code symbols of Old patterns with '!', or none"},
    {"Frequency overflow in group::compile_frequencies",
     "the frequencies *n of the corpus add up to more than 2147483647: give smaller ones"},
    {"Out of memory",
     "the run needs more memory than the machine gives it: try a smaller corpus or smaller "
     "tables (HIT_STRUCTURE_ROWS, KEEP_ROWS, GRAMMAR_LIMIT)"},

    // The fixed tables, which novric --no-limits lifts.
    {"Array overflow in sort_by_name",
     "more than 999 distinct symbol names, counting the names learning adds (most learned "
     "patterns add two): try a shorter corpus, or run novric --no-limits"},
    {"sfe_array[] is too small",
     "more than 999 distinct symbol names are counted: try a shorter corpus, or run novric "
     "--no-limits"},
    {"Overflow of names_array[] in \t\t\t\tgrammar::tidy_up_code_symbols()",
     "a final grammar holds more than 1000 code symbols of one kind: try a shorter corpus, or run "
     "novric "
     "--no-limits"},
    {"hit_node_array[] is too small.",
     "one hit of the search extends 10000 hit sequences or more (repetitive patterns, such as a "
     "run of equal symbols, with a large HIT_STRUCTURE_ROWS): lower HIT_STRUCTURE_ROWS first, "
     "such as to 1000, so that the hit structure is pruned before it grows so large; novric "
     "--no-limits lets the table grow (up to the bound of --max-hit-nodes N), but such a "
     "search can take minutes for one New pattern"},
    {"len_fit_seq too long in combination",
     "a New pattern holds 100 symbols or more, which learning cannot take: shorten it, or run "
     "novric --no-limits"},
    {"Chain of hit_nodes is too long in unify_best",
     "an alignment of the search matches 100 symbols or more: shorten the patterns, or run "
     "novric --no-limits"},
    {"MCOLS is too small.",
     "a pattern or alignment of the search reaches 200 symbols or columns: shorten the "
     "patterns, or run novric --no-limits"},
    {"Too many rows in alignment in unify_best",
     "an alignment of the search reaches 50 rows: run novric --no-limits"},
    {"Too many rows in alignment",
     "a drawing of an alignment needs more than 20 rows (a New pattern cut into many "
     "stretches): run novric --no-limits"},
    {"write_al_chars[][] has too few rows.",
     "a drawing of an alignment needs more than 25 rows: run novric --no-limits"},
    {"max_alignment_length has been exceeded",
     "a drawing of an alignment needs 200 columns or more: shorten the patterns, or run novric "
     "--no-limits"},
    {"Overflow of sar_array[]",
     "an alignment holds 100 sub-alignments or more: shorten the patterns, or run novric "
     "--no-limits"},
    {"original_patterns_array[] is too small.",
     "learning met an alignment of 100 rows or more: run novric --no-limits"},
    {"best_alignments[] too small.",
     "PROBABILITIES ON found 100 or more competing alignments for one New pattern: set "
     "PROBABILITIES OFF, or run novric --no-limits"},
    {"modified_alignments[] is too small",
     "PROBABILITIES ON found 100 or more competing alignments for one New pattern: set "
     "PROBABILITIES OFF, or run novric --no-limits"},
    {"patterns_in_sequences[] \t\t\t\t\tis too small",
     "PROBABILITIES ON met 100 or more patterns in the competing alignments: set "
     "PROBABILITIES OFF, or run novric --no-limits"},
    {"symbols_in_alingments[] \t\t\t\t\tis too small",
     "PROBABILITIES ON met 100 or more symbol names in the competing alignments: set "
     "PROBABILITIES OFF, or run novric --no-limits"},
    {"symbol_array[] is too small in \t\t\t\tget_next_symbol_from_sequence",
     "PROBABILITIES ON met an alignment of more than 100 symbol names: set PROBABILITIES OFF, or "
     "run novric --no-limits"},
    {"redundant_rows_array[] is too small in \tcheck_for_redundant_rows",
     "PROBABILITIES ON met an alignment of 100 rows or more: set PROBABILITIES OFF, or run "
     "novric --no-limits"},
    {"new_alignment_array[] is too short in \t\tcheck_for_redundant_row",
     "PROBABILITIES ON met an alignment of 1000 columns or more: set PROBABILITIES OFF, or run "
     "novric --no-limits"},
    {"col1 is too large in \t\t\t\tcheck_for_redundant_rows",
     "PROBABILITIES ON met an alignment of more than 1000 columns: set PROBABILITIES OFF, or run "
     "novric --no-limits"},

    // Internal anomalies: checks of the program's own consistency.
    {"String too long in make_ccs", nullptr},
    {"name is too long in make_discrimination_symbol()", nullptr},
    {"Invalid type for symbol::set_type", nullptr},
    {"Invalid status for symbol::set_type", nullptr},
    {"Invalid value for row in get_al_el", nullptr},
    {"Invalid value for row in get_row_symbol", nullptr},
    {"Invalid value for row in set_row_symbol", nullptr},
    {"Invalid value for row in set_row_pattern", nullptr},
    {"Invalid value for symbol_count \t\tin symbol::set_symbol_matches()", nullptr},
    {"Invalid type for make_bracket_symbol().", nullptr},
    {"symbol_type not found in \t\t\t\t\tgroup::compile_frequencies", nullptr},
    {"NIL child for add_child_at_start", nullptr},
    {"Invalid parameter(s) for precede", nullptr},
    {"child2 not found in precede", nullptr},
    {"Invalid parameter(s) for follow", nullptr},
    {"child1 not found in follow", nullptr},
    {"Invalid parameter to extract_child", nullptr},
    {"Child not found in extract_child", nullptr},
    {"NIL child in get_int_pos_by_child", nullptr},
    {"No child found in get_int_pos_by_child", nullptr},
    {"el1 not found in \t\t\tget_el_pos_by_child", nullptr},
    {"No best alignment found in sort_by_cd()", nullptr},
    {"No best child found in tree_object::sort_children()", nullptr},
    {"No smallest ID found in sort_by_id()", nullptr},
    {"Invalid object in sort_by_name()", nullptr},
    {"Symbol name not found in \t\t\t\t\tgrammar::tidy_up_code_symbols()", nullptr},
    {"Error in name construction in \t\t\t\t\t\tgrammar::tidy_up_code_symbols()", nullptr},
    {"row2 is too large in check_for_redundant_rows", nullptr},
    {"Invalid value for al1 in \t\tget_next_symbol_from_sequence", nullptr},
    {"Stored pattern of a New pattern not found in form_grammars()", nullptr},
    {"Anomaly in value of s_row_lowest_symbol", nullptr},
    {"Anomaly in write_alignment", nullptr},
    {"Alignment without rows in write_alignment", nullptr},
    {"Drawing grids are not allocated in write_alignment", nullptr},
    {"Blank line in write_alignment_vertical()", nullptr},
    {"Alignment has no columns in write_alignment_vertical()", nullptr},
    {"NIL value for h_node1 \t\tin find_worst_leaf_nodes", nullptr},
    {"NIL value for h_node in \t\tpurge_hit_structure", nullptr},
    {"Anomalous value for half_fe_sort in find_mid", nullptr},
    {"Empty column in sequence::is_full_alignment()", nullptr},
    {"Invalid alignment in sequence::all_new_ID_symbols_matched()", nullptr},
    {"Hit symbol not found in its driving pattern", nullptr},
    {"NIL value for leaf_node in unify_best", nullptr},
    {"driving_symbol and target_symbol are both NIL in \t\tmake_column", nullptr},
    {"Anomaly in make_column \t\t\t\t(target_pattern_depth == 1)", nullptr},
    {"No leaf_array[] entries left", nullptr},
    {"No leaf_array[] entries \t\t\t\tleft", nullptr},
    {"The hit structure tables are not allocated", nullptr},
    {"Invalid value for span in make_hit_node", nullptr},
    {"Invalid range for sort_leaves", nullptr},
    {"NIL leaf in sort_leaves", nullptr},
    {"Row without original pattern in score_alignment", nullptr},
    {"Invalid value for span in score_alignment", nullptr},
    {"NIL value for al1 in \t\tsequence::alignment_matches", nullptr},
    {"Invalid New position in select_alignments", nullptr},
    {"Anomalous d_pos and t_pos in \t\t\t\trecord_hits().", nullptr},
    {"Symbol type anomaly in record_hits().", nullptr},
    {"driving_patterns_and_alignments not empty.", nullptr},
    {"pattern1 not found in \t\t\t\t\tcount_patterns_and_symbol_types()", nullptr},
    {"symbol_type1 not found in \t\t\t\t\tcount_patterns_and_symbol_types()", nullptr},
    {"Non-empty driving_patterns_and_alignments", nullptr},
    {"Anomaly in current_alignments_from_parsing.", nullptr},
    {"Invalid class reference in \t\t\t\tcombination::make_composite_alignment()", nullptr},
    {"Anomaly in value of new_row \t\t\t\t\t\tin m_c_alignment", nullptr},
    {"Empty abstract pattern in combination::make_composite_alignment()", nullptr},
    {"No discrimination symbol in the abstract pattern in "
     "combination::make_composite_alignment()",
     nullptr},
    {"Error in add_sub_alignment()", nullptr},
    {"Stretch without an end in make_basic_pattern()", nullptr},
    {"New pattern ends before the basic pattern in make_basic_alignment()", nullptr},
    {"Stretch does not end in its alignment in make_matched_sub_alignment()", nullptr},
    {"Stretch without a New symbol in make_matched_sub_alignment()", nullptr},
    {"Row without original pattern in make_matched_sub_alignment()", nullptr},
    {"Symbol not found in ...", nullptr},
    {"Alignment without columns in ...", nullptr},
    {"No Old row found in ...", nullptr},
    {"Row without original pattern in ...", nullptr},
};

// The mark in a row's message for the part that varies from one failure to the next, such as a
// file, a keyword or a function name. It counts only at the very front or the very end of the
// message: three periods in the middle would be compared as plain text, and a single closing
// period, as in "MCOLS is too small.", is an ordinary character. Periods in an explanation play no
// part, since names() reads the message alone.
constexpr char kEllipsis[] = "...";
// sizeof counts the terminating zero as well, so this is 4 - 1 = 3. It holds only while kEllipsis
// is an array; declared as a pointer, sizeof would give the size of the pointer, and names() would
// cut rows at the wrong place.
constexpr std::size_t kEllipsisLength = sizeof kEllipsis - 1;

// True when row's message names message: the same text; for a row that
// ends in "...", the text before it at message's front; for a row that
// begins with "...", the text after it anywhere in message.
bool names(const fatal_explanation_row& row, const std::string& message) {
  // Taken without the terminating zero, so that length - kEllipsisLength is the offset at which a
  // closing mark would start. For "Symbol not found in ..." length is 23 and the mark starts at
  // 20, which leaves the first 20 characters, the last blank included, as the part to compare.
  const std::size_t length = std::strlen(row.message);
  // This test needs no check of length first: strncmp stops at the end of a row shorter than the
  // mark and reports a difference. A row that begins with the mark is settled here, so a second
  // mark at its end would be searched for as literal text; a row can leave open its front or its
  // end, not both. The text after the mark may stand anywhere in the message, with more words
  // following it, so it has to be distinctive enough not to turn up in messages meant for other
  // rows.
  if (std::strncmp(row.message, kEllipsis, kEllipsisLength) == 0)
    return message.find(row.message + kEllipsisLength) != std::string::npos;
  // The length test must come first: length is unsigned, so for a row of two characters the
  // subtraction would wrap round to a huge offset and strcmp would read far outside the string. In
  // the comparison that follows, a message shorter than the row's front is simply unequal, because
  // compare() takes what characters there are and then finds the lengths different. With "Integer
  // value out of range for ..." the first 31 characters must agree, blank included, and whatever
  // keyword comes after them is ignored.
  if (length >= kEllipsisLength &&
      std::strcmp(row.message + length - kEllipsisLength, kEllipsis) == 0)
    return message.compare(0, length - kEllipsisLength, row.message, length - kEllipsisLength) == 0;
  // Rows without a mark must agree to the last character, and that includes tabs, a closing
  // newline and case. This is why some messages have two rows that differ only in their tabs, such
  // as "No leaf_array[] entries left". It also keeps "Too many rows in alignment" apart from "Too
  // many rows in alignment in unify_best", which have different explanations. Changing the wording
  // or spacing where a message is raised therefore means changing its row too, or the lookup falls
  // through to the internal error text.
  return message == row.message;
}

}  // namespace

// Gives a view of the table itself, not a copy: the rows come in table order and stay valid as
// long as the program runs. A caller that walks them must expect a null explanation in the rows
// for internal anomalies, and marks in some messages, so comparing a message with the row texts
// directly would miss rows that find_fatal_explanation() matches. The limits quoted in the
// explanations, such as 999 names or 200 columns, are plain text and not computed from constants,
// so they have to be edited by hand when a limit changes.
std::span<const fatal_explanation_row> fatal_explanation_rows() { return kRows; }

// Returns the first row that names the message, or null when none does. The result points into the
// constant table, so the caller neither frees it nor needs to copy it, and it outlives the message
// passed in. A row found may still have a null explanation: that says the message is known as an
// internal anomaly, whereas a null result says the message is not in the table at all.
// explain_fatal() treats the two alike, but a caller that needs the difference can see it here.
const fatal_explanation_row* find_fatal_explanation(const std::string& message) {
  // Table order decides when several rows fit. A message that began with "Refusing to write the "
  // and also held "its symbolic links form a loop" would take the row about links, since that one
  // stands above the row for refusals; the other way round, the more precise advice would never be
  // reached. In the same way, a full message must stand above a marked row that covers it, as "Row
  // without original pattern in score_alignment" does. The loop variable has to be a reference,
  // because the address returned must be that of the table's row and not of a local copy.
  for (const fatal_explanation_row& row : kRows)
    if (names(row, message)) return &row;
  // Reached after each row has been tried, so a message without a row costs a full pass over the
  // table.
  return nullptr;
}

// Gives the table's explanation, or the general text if there is none. "keep_rows too large" finds
// a row with a text and returns the advice to lower KEEP_ROWS; "Blank line in
// write_alignment_vertical()" finds a row whose explanation is null and returns kInternalAnomaly,
// as does a message found in no row. The result is a string of the caller's own, independent of
// the table.
std::string explain_fatal(const std::string& message) {
  // The message must be passed just as it was raised: trimming its newline or tabs beforehand
  // would make the rows that contain them fail to match.
  const fatal_explanation_row* row = find_fatal_explanation(message);
  // The order of the two tests matters, since row may be null and must not be followed before that
  // is known. The second test is needed as well: building a std::string from a null pointer is
  // undefined behaviour, and the rows for internal anomalies hold just that.
  if (row == nullptr || row->explanation == nullptr) return kInternalAnomaly;
  // Here the explanation is known to be a real text, which is copied into the returned string.
  return row->explanation;
}
