// The pure parts of novric-sweep: shell quoting, run names, value checks,
// parameters files with values replaced, table lines, the ranking of runs,
// the results page, the progress line and the status of a run stopped by a
// signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "sweep/index_page.h"
#include "sweep/params_edit.h"
#include "sweep/progress.h"
#include "sweep/results_table.h"
#include "sweep/run_name.h"
#include "sweep/run_result.h"
#include "sweep/shell_quote.h"
#include "sweep/sweep_plan.h"
#include "view/plot_file.h"
#include "view/small_report.h"

namespace sweep {
namespace {

TEST(ShellQuote, Words) {
  // Nothing can be escaped inside single quotes, so a quote in the word closes them, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'. Dollar signs, backticks and
  // backslashes need no change, and an empty word still gives a pair of quotes, so that it stays
  // an argument.
  const struct {
    std::string word;
    std::string quoted;
  } cases[] = {
      {"plain", "'plain'"},   {"", "''"},
      {"it's", "'it'\\''s'"}, {"$(touch x) `y` a b", "'$(touch x) `y` a b'"},
      {"''", "''\\'''\\'''"}, {"back\\slash", "'back\\slash'"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell_quoted(c.word), c.quoted) << c.word;
  // The check is about control characters, not shell syntax: $(c) passes because quoting makes it
  // literal, while a tab is refused just as a newline is.
  EXPECT_TRUE(is_one_line("a b $(c)"));
  EXPECT_FALSE(is_one_line("new\nline"));
  EXPECT_FALSE(is_one_line("tab\t"));
  EXPECT_EQ(shell_command({"a b", "c"}), "'a b' 'c'");
}

TEST(RunName, StemsAndValues) {
  // The stem is the last part of the path without its last extension, and each character unfit for
  // a name becomes an underscore: the blank, the dollar sign and both brackets of "x y$(z)" give
  // x_y__z_. A leading dot starts no extension, and an empty path still gets a name.
  EXPECT_EQ(corpus_stem("examples/demo.corpus"), "demo");
  EXPECT_EQ(corpus_stem("/a/b.c/x y$(z).txt"), "x_y__z_");
  EXPECT_EQ(corpus_stem("dir/"), "dir");
  EXPECT_EQ(corpus_stem(".hidden"), "_hidden");
  EXPECT_EQ(corpus_stem(""), "corpus");
  // The set carries the names given so far from one call to the next, so the order of the calls
  // below matters: a/b and a$b both turn into a_b, and the later one gets ~2 to keep the names
  // distinct.
  std::set<std::string> taken;
  EXPECT_EQ(run_name("demo", {{"COST_FACTOR", "10"}, {"KEEP_ROWS", "3"}}, taken),
            "demo.COST_FACTOR=10.KEEP_ROWS=3");
  EXPECT_EQ(run_name("demo", {{"FIGURE_ID", "a/b"}}, taken), "demo.FIGURE_ID=a_b");
  EXPECT_EQ(run_name("demo", {{"FIGURE_ID", "a$b"}}, taken), "demo.FIGURE_ID=a_b~2");
  EXPECT_EQ(run_name("demo", {{"COST_FACTOR", "0.5"}}, taken), "demo.COST_FACTOR=0.5");
}

TEST(SetOption, ValidAndInvalid) {
  // Invalid cases give only a telling piece of the message. The last case is made of valid values
  // and is refused for repeating one, which would plan the same run twice.
  const struct {
    const char* text;
    const char* error_part;  // empty: valid
  } cases[] = {
      {"COST_FACTOR=1,2.5,1e1", ""},
      {"KEEP_ROWS=1,5", ""},
      {"VERBOSE=ON,OFF", ""},
      {"ALIGNMENT_FORMAT=H,V", ""},
      {"USE_ABBREVIATIONS=LETTERS,DIGITS,OFF", ""},
      {"ORIENTATION=PORTRAIT", ""},
      {"FIGURE_ID=$(x),`y`,'q'", ""},
      {"NO_SUCH=1", "'NO_SUCH' is not a keyword"},
      {"LAST_ITEM=1", "'LAST_ITEM' is not a keyword"},
      {"COST_FACTOR", "is not KEYWORD=V1,V2"},
      {"KEEP_ROWS=3x", "invalid value '3x' for KEEP_ROWS"},
      {"KEEP_ROWS=", "invalid value '' for KEEP_ROWS"},
      {"KEEP_ROWS=1,,2", "invalid value '' for KEEP_ROWS"},
      {"KEEP_ROWS=99999999999", "out of range"},
      {"COST_FACTOR=nan", "invalid value 'nan'"},
      {"VERBOSE=on", "expected OFF or ON"},
      {"ALIGNMENT_FORMAT=X", "expected H or V"},
      {"FIGURE_ID=a b", "one word"},
      {"FIGURE_ID=a\nb", "one word"},
      {"FIGURE_ID=twenty_characters_xx", "at most 19"},
      {"KEEP_ROWS=1,1", "given twice"},
  };
  for (const auto& c : cases) {
    swept_keyword s;
    const std::string error = read_set_option(c.text, {}, s);
    // An empty text is found in every string, so searching for it would pass whatever the error
    // was; a valid case is therefore compared as a whole.
    if (*c.error_part == '\0') {
      EXPECT_EQ(error, "") << c.text;
    } else {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << " -> " << error;
    }
  }
  swept_keyword s;
  // The value 2 is valid by itself, so the refusal comes from the second argument, the keywords
  // that earlier options have already swept.
  EXPECT_NE(read_set_option("KEEP_ROWS=2", {{"KEEP_ROWS", {"1"}}}, s).find("more than once"),
            std::string::npos);
}

TEST(ParamsEdit, ReplacesInPlace) {
  // Only the entry itself changes; the text around it, double blanks and comments included, stays
  // as it was. An earlier duplicate takes its line with it when it stands alone there, but leaves
  // both neighbouring blanks when it shares the line. Added entries go on lines of their own, so a
  // line break is put in first when END_PARAMETERS does not begin a line.
  const struct {
    std::string base;
    std::vector<setting> settings;
    std::string expected;
  } cases[] = {
      {"PARAMETERS\nKEEP_ROWS 5\nCOST_FACTOR 10\nEND_PARAMETERS\n",
       {{"COST_FACTOR", "2"}},
       "PARAMETERS\nKEEP_ROWS 5\nCOST_FACTOR 2\nEND_PARAMETERS\n"},
      // A comment that names a keyword is not an entry.
      {"PARAMETERS /* KEEP_ROWS 1 */ KEEP_ROWS  5 END_PARAMETERS",
       {{"KEEP_ROWS", "7"}},
       "PARAMETERS /* KEEP_ROWS 1 */ KEEP_ROWS  7 END_PARAMETERS"},
      // Given twice: the last entry takes the value, the first goes.
      {"PARAMETERS\nKEEP_ROWS 1\nVERBOSE OFF\nKEEP_ROWS 2\nEND_PARAMETERS\n",
       {{"KEEP_ROWS", "9"}},
       "PARAMETERS\nVERBOSE OFF\nKEEP_ROWS 9\nEND_PARAMETERS\n"},
      {"PARAMETERS KEEP_ROWS 1 VERBOSE OFF KEEP_ROWS 2\nEND_PARAMETERS\n",
       {{"KEEP_ROWS", "9"}},
       "PARAMETERS  VERBOSE OFF KEEP_ROWS 9\nEND_PARAMETERS\n"},
      // Absent: added before END_PARAMETERS.
      {"PARAMETERS\nVERBOSE OFF\nEND_PARAMETERS\n",
       {{"KEEP_ROWS", "3"}, {"COST_FACTOR", "4"}},
       "PARAMETERS\nVERBOSE OFF\nKEEP_ROWS 3\nCOST_FACTOR 4\nEND_PARAMETERS\n"},
      {"PARAMETERS VERBOSE OFF END_PARAMETERS",
       {{"KEEP_ROWS", "3"}},
       "PARAMETERS VERBOSE OFF \nKEEP_ROWS 3\nEND_PARAMETERS"},
      // A keyword without its value right before the end.
      {"PARAMETERS\nKEEP_ROWS\nEND_PARAMETERS\n",
       {{"KEEP_ROWS", "3"}},
       "PARAMETERS\nKEEP_ROWS 3\nEND_PARAMETERS\n"},
  };
  for (const auto& c : cases) {
    // The bases must pass the check that comes before editing; a text that fails it ends the test
    // here instead of giving a misleading difference below.
    ASSERT_EQ(base_problem(c.base), "") << c.base;
    EXPECT_EQ(with_settings(c.base, c.settings), c.expected) << c.base;
  }
  // Both PARAMETERS and END_PARAMETERS are required, and an END_PARAMETERS inside a comment does
  // not count.
  EXPECT_NE(base_problem("KEEP_ROWS 1 END_PARAMETERS"), "");
  EXPECT_NE(base_problem("PARAMETERS KEEP_ROWS 1"), "");
  EXPECT_NE(base_problem("PARAMETERS /* END_PARAMETERS */"), "");
}

TEST(Plan, GridOrderAndPlanFile) {
  // Two corpora, two costs and three row counts make 2 * 2 * 3 = 12 runs. The last keyword changes
  // fastest and the corpus slowest, so run 5 is the first corpus with the second cost and the
  // third row count (1 * 3 + 2), and run 6 begins the second corpus.
  const std::vector<swept_keyword> sweeps = {{"COST_FACTOR", {"1", "10"}},
                                             {"KEEP_ROWS", {"1", "3", "5"}}};
  // The tab in the second corpus's path is there for the plan file, whose cells are separated by
  // tabs: the run name replaces it with an underscore, but the path has to come back from the file
  // unchanged.
  const std::vector<planned_run> runs =
      make_plan({"a/demo.corpus", "b\tc.corpus"}, "PARAMETERS END_PARAMETERS", sweeps);
  ASSERT_EQ(runs.size(), 12u);
  EXPECT_EQ(runs[0].name, "demo.COST_FACTOR=1.KEEP_ROWS=1");
  EXPECT_EQ(runs[1].name, "demo.COST_FACTOR=1.KEEP_ROWS=3");
  EXPECT_EQ(runs[5].name, "demo.COST_FACTOR=10.KEEP_ROWS=5");
  EXPECT_EQ(runs[6].name, "b_c.COST_FACTOR=1.KEEP_ROWS=1");
  EXPECT_EQ(runs[5].params, "PARAMETERS \nCOST_FACTOR 10\nKEEP_ROWS 5\nEND_PARAMETERS");
  std::vector<std::string> keywords;
  std::vector<planned_run> back;
  std::string reason;
  // Writing the plan and reading it back must give the same keywords, runs and values. The size is
  // asserted before back is indexed.
  ASSERT_TRUE(read_plan_file(plan_file(runs, sweeps), keywords, back, reason)) << reason;
  EXPECT_EQ(keywords, (std::vector<std::string>{"COST_FACTOR", "KEEP_ROWS"}));
  ASSERT_EQ(back.size(), runs.size());
  EXPECT_EQ(back[6].corpus, "b\tc.corpus");
  EXPECT_EQ(back[6].values, runs[6].values);
  // A run's name is part of the path of its page, so a name such as ../x, which would lead out of
  // the runs directory, makes the whole plan unreadable.
  EXPECT_FALSE(read_plan_file("run\tcorpus\n../x\tc\n", keywords, back, reason));
}

TEST(ResultsTable, Lines) {
  // A tab or newline would split a TSV cell, so each becomes a blank. CSV can keep such text by
  // quoting: a cell with a comma or a quote is put in quotes, with inner quotes doubled. Its lines
  // end in CR LF, and the empty last cell still leaves its comma.
  EXPECT_EQ(tsv_line({"a", "b\tc", "d\ne"}), "a\tb c\td e\n");
  EXPECT_EQ(csv_line({"a", "b,c", "say \"hi\"", ""}), "a,\"b,c\",\"say \"\"hi\"\"\",\r\n");
  run_result run;
  run.name = "demo.KEEP_ROWS=3";
  run.corpus = "demo.corpus";
  // Holds one value for each swept keyword, in the order of the keywords; here that is KEEP_ROWS
  // alone.
  run.values = {"3"};
  run.status = "ok";
  run.ending = "grammar";
  run.g = "1.00";
  run.e = "2.00";
  run.total = "3.00";
  run.naive_total = "4.00";
  run.saving_bits = "1.00";
  run.saving_percent = "25.00";
  run.explained = "1-5";
  run.patterns_learned = 5;
  run.classes_learned = 2;
  run.wall_seconds = 0.25;
  run.peak_kb = 1024;
  EXPECT_EQ(
      tsv_line(row_cells(run)),
      "demo.KEEP_ROWS=3\tdemo.corpus\t3\tok\tgrammar\t1.00\t2.00\t3.00\t4.00\t1.00\t25.00\t1-5"
      "\t5\t2\t0.250\t1024\n");
  // The swept values sit in the middle of a row, so header and row line up only if both add one
  // cell per keyword. A column added to one and not the other shows here.
  EXPECT_EQ(header_cells({"KEEP_ROWS"}).size(), row_cells(run).size());
}

TEST(ResultsTable, FormulasAreTextInCsv) {
  // Spreadsheets take a cell that begins with =, +, - or @ as a formula, so such a cell gets a
  // leading apostrophe. A plain signed number such as -3.25 or -1e300 is left alone so that it
  // stays a number, but -nan is not one. An equals sign further in, as in a=b, does no harm.
  const struct {
    const char* cell;
    const char* csv;
  } cases[] = {
      {"=cmd|'/Ccalc'!A0", "'=cmd|'/Ccalc'!A0"},
      {"+1+cmd", "'+1+cmd"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"= a", "\"'= a\""},
      {"\tx", "\"'\tx\""},
      {"-nan", "'-nan"},
      {"-3.25", "-3.25"},
      {"+5", "+5"},
      {"-1e300", "-1e300"},
      {"a=b", "a=b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csv_line({c.cell}), std::string(c.csv) + "\r\n") << c.cell;
  }
  // The apostrophe belongs to CSV only; TSV keeps the cells as they are, so programs that read it
  // get the exact values.
  EXPECT_EQ(tsv_line({"=1+1", "-2+3"}), "=1+1\t-2+3\n");
}

TEST(ResultsTable, SavingPercent) {
  // The percentage is 100 * saving / naive to two decimals: 1241.20 of 5205.71 gives 23.84. A loss
  // that rounds to nothing loses its minus sign, so -0.0001 of 70.54 is 0.00, while -0.01 of 70.54
  // is about -0.014 and keeps it. A naive size that is zero, negative or NaN, or a NaN saving,
  // gives an empty text.
  const struct {
    double saving, naive;
    const char* text;
  } cases[] = {
      {1241.20, 5205.71, "23.84"},
      {0, 1068.70, "0.00"},
      {-0.0001, 70.54, "0.00"},
      {-0.01, 70.54, "-0.01"},
      {-20, 100, "-20.00"},
      {5, 0, ""},
      {5, -1, ""},
      {std::nan(""), 100, ""},
      {1, std::nan(""), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saving_percent_text(c.saving, c.naive), c.text) << c.saving << " of " << c.naive;
  }
}

TEST(ReadResult, SavingOfTheReport) {
  // The small report's best grammar, and the same report with a best
  // grammar no smaller than the naive one (G + E 27.00).
  const std::string learned(kSmallReport);
  std::string naive_best = learned;
  const std::string best = "Grammar ID7, G = 20.50, E = 2.00, score = 22.50:";
  // If the small report no longer held this heading, find would return npos and replace would
  // throw, so the test cannot go on with an unchanged report.
  naive_best.replace(naive_best.find(best), best.size(),
                     "Grammar ID7, G = 25.00, E = 2.00, score = 27.00:");
  // With G + E 22.50 against 27.00 the saving is 4.50 bits, and 4.50 / 27.00 is 16.67%.
  const struct {
    const std::string* report;
    const char* bits;
    const char* percent;
    double value;
  } cases[] = {
      {&learned, "4.50", "16.67", 16.67},
      {&naive_best, "0.00", "0.00", 0},
  };
  run_status status;
  status.known = status.exited = true;
  for (const auto& c : cases) {
    // The false and the empty text say that there is no plot file, so the figures can come from
    // the report alone.
    const run_result run = read_result(true, *c.report, false, "", status);
    EXPECT_EQ(run.status, "ok");
    EXPECT_EQ(run.naive_total, "27.00");
    EXPECT_EQ(run.saving_bits, c.bits);
    EXPECT_EQ(run.saving_percent, c.percent);
    // A saving of zero is still a known saving. The flag must be set for it, or the run would drop
    // out of the ranking as if it had no figures.
    EXPECT_TRUE(run.has_saving);
    EXPECT_DOUBLE_EQ(run.saving_value, c.value);
  }
}

TEST(ReadResult, PlotFiguresOnlyWhenTheLastLineIsTheBestGrammar) {
  // The small report's best grammar is New pattern 2's, G + E 22.50; its
  // naive grammar's is 27.00.
  const std::string header(view::kPlotHeader);
  // A plot line begins with the number of the New pattern, then gives G, E and G + E of the
  // grammar, the same three for the naive grammar, and last the raw G, which is the figure the
  // report does not supply here.
  const std::string lines = header + "\n1, 10.00, 1.00, 11.00, 12.00, 1.00, 13.00, 9.00\n" +
                            "2, 20.50, 2.00, 22.50, 25.00, 2.00, 27.00, 19.00\n";
  // Each added line disagrees with the report in another way: the wrong pattern number, the right
  // number with impossible sizes, and the right number with sizes that add up (1.00 + 1.00 = 2.00)
  // but are not 22.50. In all three the raw G must stay empty rather than come from an earlier
  // line.
  const struct {
    std::string plot;
    const char* raw_g;  // the plot's, when it is taken
  } cases[] = {
      {lines, "19.00"},
      {lines + "1, 1, 1, -1e300, 1, 1, 1e300, 1\n", ""},
      {lines + "2, 1, 1, -1e300, 1, 1, 1e300, 1\n", ""},
      {lines + "2, 1.00, 1.00, 2.00, 1, 1, 1e300, 1\n", ""},
  };
  run_status status;
  status.known = status.exited = true;
  for (const auto& c : cases) {
    const run_result run = read_result(true, kSmallReport, true, c.plot, status);
    // These figures are the same in every case because the report supplies them; the -1e300 and
    // 1e300 of a mismatched plot line must not reach the total or the saving.
    EXPECT_EQ(run.g, "20.50") << c.plot;
    EXPECT_EQ(run.e, "2.00") << c.plot;
    EXPECT_EQ(run.total, "22.50") << c.plot;
    EXPECT_DOUBLE_EQ(run.total_value, 22.5) << c.plot;
    EXPECT_EQ(run.raw_g, c.raw_g) << c.plot;
    EXPECT_EQ(run.naive_total, "27.00") << c.plot;
    EXPECT_EQ(run.saving_percent, "16.67") << c.plot;
  }
}

TEST(ReadResult, FiguresOfTheResultFileStandForTheReports) {
  // The small report's best grammar is G + E 22.50 of New patterns 1-2,
  // its naive grammar's 27.00; the result files say otherwise, so that it
  // shows which was read.
  const std::string head = "{\"format\": \"novric-result/1\", \"end\": {\"status\": ";
  // The third decimals show the rounding to two places: 12.004 becomes 12.00 and 24.008 becomes
  // 24.01. The saving is (24.008 - 12.004) / 24.008, or 50.00%, and the single pattern 2 is
  // written as the range 2-2.
  const std::string best =
      ", \"best_grammar\": {\"G\": 10.004, \"E\": 2, \"G_plus_E\": 12.004,"
      " \"new_patterns_explained\": [2], \"naive_G_plus_E\": 24.008}}";
  // A null best grammar in a finished result file leaves the figures empty; it does not fall back
  // to the report's. The message of a fatal end becomes the ending, with its tab turned into a
  // blank so that it fits one table cell.
  const struct {
    std::string result;
    const char* total;
    const char* naive;
    const char* saving;
    const char* explained;
    const char* ending;
  } cases[] = {
      {head + "\"complete\"}" + best, "12.00", "24.01", "50.00", "2-2", "grammar"},
      {head + "\"complete\"}, \"best_grammar\": null}", "", "", "", "", "no grammar"},
      {head + "\"fatal\", \"message\": \"Overflow of\\tthe table\"}" + best, "12.00", "24.01",
       "50.00", "2-2", "Overflow of the table"},
      {head + "\"interrupted\", \"message\": \"by SIGINT in the re-parse\"}, "
              "\"best_grammar\": null}",
       "", "", "", "", "Run interrupted by SIGINT in the re-parse."},
      // A run still going, another format, a file that is no JSON: the
      // report's figures.
      {head + "\"running\"}" + best, "22.50", "27.00", "16.67", "1-2", "grammar"},
      {"{\"format\": \"novric-result/9\"}", "22.50", "27.00", "16.67", "1-2", "grammar"},
      {"{\"format\": \"novric-result/1\", ", "22.50", "27.00", "16.67", "1-2", "grammar"},
  };
  run_status status;
  status.known = status.exited = true;
  for (const auto& c : cases) {
    const run_result run = read_result(true, kSmallReport, false, "", status, true, c.result);
    EXPECT_EQ(run.total, c.total) << c.result;
    EXPECT_EQ(run.naive_total, c.naive) << c.result;
    EXPECT_EQ(run.saving_percent, c.saving) << c.result;
    EXPECT_EQ(run.explained, c.explained) << c.result;
    EXPECT_EQ(run.ending, c.ending) << c.result;
    // The fatal and interrupted cases are ok as well: with the exit status given here, the end
    // recorded in the result file changes only the ending text.
    EXPECT_EQ(run.status, "ok") << c.result;
  }
}

TEST(ReadResult, CountsWhatWasLearned) {
  // The small report with two created patterns, and a class after
  // learning that the corpus did not have.
  std::string report(kSmallReport);
  const std::string created = "Created basic patterns:\n\n";
  // The second pattern runs over two lines, so a count of lines instead of ID headings would give
  // three.
  report.insert(report.find(created) + created.size(),
                "ID17: (< %3 17 a >)\n\nID18: (< %4 18\n b >)\n\n");
  const std::string learned = "CURRENT SET OF CLASSES:\n\nClass ID1:\n\nRE-PARSING";
  // ID1 is among the classes from before learning too, so only ID9 counts as learned.
  report.replace(report.find(learned), learned.size(),
                 "CURRENT SET OF CLASSES:\n\nClass ID1:\n\nClass ID9:\n\nRE-PARSING");
  run_status status;
  status.known = status.exited = true;
  const run_result run = read_result(true, report, false, "", status);
  EXPECT_EQ(run.patterns_learned, 2);
  EXPECT_EQ(run.classes_learned, 1);
  EXPECT_EQ(run.best_grammar, (std::vector<std::string>{"ID30: (< 1 a b >)"}));
  // This is the grammar ID9 with a score of 20.50, not the ID7 with 22.50 that supplies the run's
  // figures in the tests above.
  EXPECT_EQ(run.best_grammar_heading, "Grammar ID9, G = 18.50, E = 2.00, score = 20.50");
  // The unchanged report gives zero for both counts, which shows that the 2 and the 1 come from
  // the inserted text.
  const run_result plain = read_result(true, kSmallReport, false, "", status);
  EXPECT_EQ(plain.patterns_learned, 0);
  EXPECT_EQ(plain.classes_learned, 0);
  // A report of NUL bytes is a row that says why.
  const run_result junk =
      read_result(true, "NOVRIC version 1\n" + std::string(70000, '\0'), false, "", status);
  EXPECT_NE(junk.ending.find("NUL bytes"), std::string::npos) << junk.ending;
}

// A finished run of corpus with the given sizes, as read_result makes it.
run_result finished_run(const std::string& name, const std::string& corpus,
                        std::vector<std::string> values, double total, double naive) {
  run_result run;
  run.name = name;
  run.corpus = corpus;
  run.values = std::move(values);
  run.page = "runs/" + name + "/run.html";
  run.status = "ok";
  run.ending = "grammar";
  char buffer[64];
  // The shares are made up: G is 80% and E 20% of the total, and the raw G is 90% of the naive
  // size. The tests depend on the totals and on the saving worked out from them.
  std::snprintf(buffer, sizeof buffer, "%.2f", total * 0.8);
  run.g = buffer;
  std::snprintf(buffer, sizeof buffer, "%.2f", total * 0.2);
  run.e = buffer;
  std::snprintf(buffer, sizeof buffer, "%.2f", total);
  run.total = buffer;
  std::snprintf(buffer, sizeof buffer, "%.2f", naive);
  run.naive_total = buffer;
  std::snprintf(buffer, sizeof buffer, "%.2f", naive * 0.9);
  run.raw_g = buffer;
  std::snprintf(buffer, sizeof buffer, "%.2f", naive - total);
  run.saving_bits = buffer;
  run.saving_percent = saving_percent_text(naive - total, naive);
  run.has_total = true;
  run.total_value = total;
  run.has_saving = true;
  // Read back from the rounded text, so that the number used for ranking is the one shown: 23.84,
  // not 23.843.
  run.saving_value = std::strtod(run.saving_percent.c_str(), nullptr);
  run.explained = "1-8";
  return run;
}

// The walk-through's sweep of COST_FACTOR and KEEP_ROWS: the least G + E
// is the run that learned nothing; the largest saving is another.
results walk_through() {
  results r;
  r.keywords = {"COST_FACTOR", "KEEP_ROWS"};
  const std::string corpus = "mine/first.corpus";
  // The tests refer to these runs by position, so their order must not change. Their savings are
  // 0.00, 0.00, 2.25, 4.82, 20.89 and 23.84 percent.
  r.runs = {
      finished_run("first.COST_FACTOR=2.KEEP_ROWS=3", corpus, {"2", "3"}, 1068.70, 1068.70),
      finished_run("first.COST_FACTOR=2.KEEP_ROWS=5", corpus, {"2", "5"}, 1068.70, 1068.70),
      finished_run("first.COST_FACTOR=5.KEEP_ROWS=3", corpus, {"5", "3"}, 2383.96, 2438.75),
      finished_run("first.COST_FACTOR=5.KEEP_ROWS=5", corpus, {"5", "5"}, 2410.29, 2532.24),
      finished_run("first.COST_FACTOR=10.KEEP_ROWS=3", corpus, {"10", "3"}, 3933.51, 4972.33),
      finished_run("first.COST_FACTOR=10.KEEP_ROWS=5", corpus, {"10", "5"}, 3964.51, 5205.71)};
  return r;
}

TEST(Ranking, LargestSavingPerCorpus) {
  results r = walk_through();
  // The result is a position in runs, and -1 stands for a corpus without a run to choose.
  EXPECT_EQ(best_run(r, "mine/first.corpus"), 5);
  EXPECT_EQ(best_run(r, "other.corpus"), -1);
  // Runs go from the largest saving to the smallest; runs 0 and 1 tie at 0.00 and keep their
  // order.
  EXPECT_EQ(page_order(r), (std::vector<int>{5, 4, 3, 2, 0, 1}));
  // A failed run, or one without a saving, takes no part, whatever its numbers.
  r.runs[1].saving_percent = "99.00";
  // Run 1 gets the highest saving of all but has failed, and run 2 loses its 2.25. Both then come
  // after the ranked runs, in their original order, so run 0 with 0.00 stands before them.
  r.runs[1].saving_value = 99;
  r.runs[1].status = "failed";
  r.runs[2].has_saving = false;
  r.runs[2].saving_percent.clear();
  EXPECT_EQ(best_run(r, "mine/first.corpus"), 5);
  EXPECT_EQ(page_order(r), (std::vector<int>{5, 4, 3, 0, 1, 2}));
  // Each corpus has its best, and the table takes the corpora in turn.
  r.runs.push_back(finished_run("b.COST_FACTOR=2.KEEP_ROWS=3", "b.corpus", {"2", "3"}, 90, 100));
  // The runs of b.corpus are at positions 6, 7 and 8 with savings of 10, 50 and 30 percent, which
  // puts them in the order 7, 8, 6. The corpora themselves follow their first appearance, not the
  // alphabet.
  r.runs.push_back(finished_run("b.COST_FACTOR=5.KEEP_ROWS=3", "b.corpus", {"5", "3"}, 50, 100));
  r.runs.push_back(finished_run("b.COST_FACTOR=10.KEEP_ROWS=3", "b.corpus", {"10", "3"}, 70, 100));
  EXPECT_EQ(corpora_of(r), (std::vector<std::string>{"mine/first.corpus", "b.corpus"}));
  EXPECT_EQ(best_run(r, "b.corpus"), 7);
  EXPECT_EQ(page_order(r), (std::vector<int>{5, 4, 3, 0, 1, 2, 7, 8, 6}));
  const std::vector<std::string> lines = best_run_lines(r);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "best run of mine/first.corpus: first.COST_FACTOR=10.KEEP_ROWS=5, saving 23.84% "
            "against the naive grammar of the same New patterns (G + E 3964.51 against 5205.71)");
  EXPECT_EQ(lines[1],
            "best run of b.corpus: b.COST_FACTOR=5.KEEP_ROWS=3, saving 50.00% against the naive "
            "grammar of the same New patterns (G + E 50.00 against 100.00)");
}

// The numbers of a list of attribute values and points ("1.0,2.0 3,4").
std::vector<double> numbers_in(const std::string& text) {
  std::vector<double> out;
  const char* at = text.c_str();
  while (*at != '\0') {
    char* end = nullptr;
    // strtod leaves end at the start when it finds no number, and the loop then steps over one
    // character, so it moves on in either case. In "1.0,2.0 3,4" the commas are skipped this way,
    // and blanks by strtod itself.
    const double v = std::strtod(at, &end);
    if (end == at) {
      ++at;
    } else {
      out.push_back(v);
      at = end;
    }
  }
  return out;
}

// What each chart of page draws outside the plot area its axes frame: the
// x axis is the first line of its axes, the y axis the second; every
// point of a polyline and every marker's centre must lie within them. Sets
// charts to the number of charts and lines to the number of polylines.
std::vector<std::string> drawn_outside(const std::string& page, int& charts, int& lines) {
  std::vector<std::string> problems;
  charts = lines = 0;
  const std::regex axis_line(R"re(<line x1="([^"]*)" y1="([^"]*)" x2="([^"]*)" y2="([^"]*)")re");
  const std::regex polyline(R"re(<polyline [^>]*points="([^"]*)")re");
  const std::regex marker(R"re(<circle [^>]*cx="([^"]*)" cy="([^"]*)")re");
  for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at)) {
    const std::size_t end = page.find("</svg>", at);
    const std::string svg = page.substr(at, end - at);
    // Moving on before any continue keeps a faulty chart from being found again. Without a closing
    // tag end is npos, the next search finds nothing and the loop stops.
    at = end;
    ++charts;
    const std::size_t axes = svg.find("<g class=\"axes\"");
    if (axes == std::string::npos) {
      problems.push_back("chart " + std::to_string(charts) + " has no axes");
      continue;
    }
    std::vector<double> frame;  // x axis x1 y1 x2 y2, then the y axis's
    // The search starts at the axes group, so lines drawn before it cannot be mistaken for an
    // axis, and it stops after two lines of four numbers each.
    for (auto m = std::sregex_iterator(svg.begin() + static_cast<std::ptrdiff_t>(axes), svg.end(),
                                       axis_line);
         m != std::sregex_iterator() && frame.size() < 8; ++m) {
      for (int g = 1; g <= 4; ++g) frame.push_back(std::strtod((*m)[g].str().c_str(), nullptr));
    }
    if (frame.size() < 8) {
      problems.push_back("chart " + std::to_string(charts) + " lacks an axis");
      continue;
    }
    // The x axis gives the horizontal limits (x1 and x2, items 0 and 2) and the y axis the
    // vertical ones (y1 and y2, items 5 and 7). SVG's y grows downwards, so the smaller y is the
    // top; min and max make the direction in which an axis is drawn irrelevant.
    const double left = std::min(frame[0], frame[2]);
    const double right = std::max(frame[0], frame[2]);
    const double top = std::min(frame[5], frame[7]);
    const double bottom = std::max(frame[5], frame[7]);
    const auto check = [&](double x, double y, const std::string& what) {
      // The limits belong to the frame, so a point lying exactly on an axis is inside.
      if (x < left || x > right || y < top || y > bottom) {
        problems.push_back("chart " + std::to_string(charts) + ": " + what + " at " +
                           std::to_string(x) + "," + std::to_string(y) + " is outside its frame");
      }
    };
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), polyline);
         m != std::sregex_iterator(); ++m) {
      ++lines;
      const std::vector<double> xy = numbers_in((*m)[1].str());
      if (xy.empty() || xy.size() % 2 != 0) problems.push_back("a polyline without its points");
      // Going by pairs with i + 1 in range leaves out a lone last number, which the line above has
      // already reported.
      for (std::size_t i = 0; i + 1 < xy.size(); i += 2) check(xy[i], xy[i + 1], "a point");
    }
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), marker); m != std::sregex_iterator();
         ++m) {
      check(std::strtod((*m)[1].str().c_str(), nullptr),
            std::strtod((*m)[2].str().c_str(), nullptr), "a marker");
    }
  }
  return problems;
}

TEST(IndexPage, ChartsDrawInsideTheirFrames) {
  results r = walk_through();
  // Non-numeric values stand at 1, 2, ...
  r.keywords.push_back("ALIGNMENT_FORMAT");
  // Runs take V and H in turn, a keyword whose values cannot be placed by size.
  for (std::size_t i = 0; i < r.runs.size(); ++i) r.runs[i].values.push_back(i % 2 ? "H" : "V");
  int charts = 0;
  int lines = 0;
  const std::vector<std::string> problems = drawn_outside(render_index(r, "sweep"), charts, lines);
  // gtest evaluates the message only when the check fails, and the list then has a first element.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // One chart for each of the three keywords, with five lines in each.
  EXPECT_EQ(charts, 3);
  EXPECT_EQ(lines, 3 * 5);
  // One value only, and sizes far apart.
  results one;
  one.keywords = {"KEEP_ROWS"};
  // A single value gives the x axis no width to scale by, and sizes of 1e6 and 1e9 stretch the y
  // axis; neither may push a point out of the frame.
  one.runs = {finished_run("x.KEEP_ROWS=3", "x.corpus", {"3"}, 1e6, 1e9)};
  EXPECT_TRUE(drawn_outside(render_index(one, "sweep"), charts, lines).empty());
  EXPECT_EQ(charts, 1);
  // The check itself finds a point outside.
  EXPECT_FALSE(drawn_outside("<svg><g class=\"axes\"><line x1=\"84\" y1=\"330\" x2=\"936\" "
                             "y2=\"330\"/><line x1=\"84\" y1=\"24\" x2=\"84\" y2=\"330\"/>"
                             "</g><polyline points=\"2640.0,-1142772.8 \"/></svg>",
                             charts, lines)
                   .empty());
}

// The text of the element that begins at the first match of start in page,
// up to its closing tag.
std::string element_at(const std::string& page, const std::string& start,
                       const std::string& close) {
  const std::size_t at = page.find(start);
  if (at == std::string::npos) return "";
  // The closing tag is left out of the result. An element that holds another of the same kind ends
  // at the inner closing tag, and without any closing tag the rest of the page is returned.
  return page.substr(at, page.find(close, at) - at);
}

TEST(IndexPage, BestRunIsTheLargestSaving) {
  const std::string page = render_index(walk_through(), "mine/sweep");
  const std::string summary = element_at(page, "<div class=\"status", "</div>");
  // The bits are the difference of the two sizes, 5205.71 - 3964.51 = 1241.20.
  EXPECT_NE(summary.find("Best run: <a href=\"runs/first.COST_FACTOR=10.KEEP_ROWS=5/run.html\">"
                         "first.COST_FACTOR=10.KEEP_ROWS=5</a>, saving 23.84% (1241.20 bits) "
                         "against the naive grammar of the same New patterns: G + E 3964.51 bits "
                         "against 5205.71 bits."),
            std::string::npos)
      << summary;
  const std::string best = element_at(page, "<tr class=\"best\" id=\"best\">", "</tr>");
  EXPECT_NE(best.find(">first.COST_FACTOR=10.KEEP_ROWS=5</a>"), std::string::npos) << best;
  EXPECT_NE(best.find("1 (best)"), std::string::npos) << best;
  // The first row of the table is the best one, and the saving and G + E
  // follow the run's name, before the table scrolls.
  const std::string body = element_at(page, "<tbody>", "</tbody>");
  EXPECT_EQ(body.find("<tr"), body.find("<tr class=\"best\""));
  EXPECT_NE(page.find("<tr><th>#</th><th>run</th><th>saving (%)</th><th>G + E</th><th>G + E "
                      "(naive)</th><th>saving (bits)</th><th>corpus</th><th>COST_FACTOR</th>"
                      "<th>KEEP_ROWS</th><th>status</th>"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=\"scroll\">\n<table class=\"runs\">"), std::string::npos);
  // The lowest G + E belongs to a run that saved nothing, so the page must not present it as a
  // result.
  EXPECT_EQ(page.find("lowest G + E"), std::string::npos);
}

TEST(IndexPage, NoSavingIsZeroNotBlank) {
  const std::string page = render_index(walk_through(), "mine/sweep");
  // In page order the first run stands fifth, after the four runs with a saving, which is why the
  // row is sought by that number.
  const std::string row = element_at(
      page, "<tr><td class=\"num\">5</td><td><a href=\"runs/first.COST_FACTOR=2.", "</tr>");
  ASSERT_FALSE(row.empty());
  EXPECT_NE(row.find("<td class=\"num\">0.00</td><td class=\"num\">1068.70</td>"),
            std::string::npos)
      << row;
  // In the TSV the G + E, the naive G + E, the saving in bits and the percentage are neighbours,
  // so equal sizes are followed by two written zeros.
  EXPECT_NE(results_tsv(walk_through()).find("\t1068.70\t1068.70\t0.00\t0.00\t"),
            std::string::npos);
}

TEST(Progress, Line) {
  // Before the first run ends there is no pace to reckon with, so the time left is a question
  // mark. After one run in 30 seconds the other three need 3 * 30 = 90 seconds, or 1:30.
  EXPECT_EQ(progress_line(0, 4, 0, 0, 4), "[....] 0/4 runs, 0 failures, 0:00 elapsed, ? left");
  EXPECT_EQ(progress_line(1, 4, 1, 30, 4), "[#...] 1/4 runs, 1 failure, 0:30 elapsed, 1:30 left");
  // 3725 is 1 * 3600 + 2 * 60 + 5; minutes and seconds are padded to two digits once there are
  // hours.
  EXPECT_EQ(clock_time(3725), "1:02:05");
}

TEST(RunResult, InterruptedRuns) {
  const std::string head =
      "NOVRIC version 9.2: grammar learning by information compression.\n\nINPUT FILE: c\n\n";
  const std::string closing =
      "Run interrupted by SIGINT in the learning pass after 2 of 9 New patterns.";
  const std::string interrupted = head + closing + "\n";
  // The report breaks off inside a line and has no closing line, as when a run is killed while
  // writing.
  const std::string cut = head + "NEXT PATTERN FROM";
  struct result_case {
    run_status status;
    const std::string* report;
    const char* want_status;
    std::string want_ending;
  };
  const run_status none;
  // By shell custom an exit code of 128 plus a signal's number tells of that signal: 130 is SIGINT
  // (2) and 143 is SIGTERM (15).
  const run_status exit130{true, true, 130, 1.0, 10};
  const run_status exit143{true, true, 143, 1.0, 10};
  const run_status exit1{true, true, 1, 1.0, 10};
  // With exited false the third field is the number of the signal itself, not an exit code.
  const run_status killed{true, false, SIGINT, 1.0, 10};
  const result_case cases[] = {
      {exit130, &interrupted, "interrupted", closing},
      {exit143, &interrupted, "interrupted", closing},
      // Without a status file (the sweep itself was stopped): the report says.
      {none, &interrupted, "interrupted", closing},
      // A second Ctrl-C kills the run; its report is cut off.
      {killed, &cut, "interrupted", "killed by signal 2"},
      {none, &cut, "failed", "report cut off"},
      {exit1, &cut, "failed", "report cut off"},
  };
  for (const result_case& c : cases) {
    const run_result r = read_result(true, *c.report, false, "", c.status);
    EXPECT_EQ(r.status, c.want_status) << r.ending;
    EXPECT_EQ(r.ending, c.want_ending);
  }
  // Only the status is consulted here, so a run without a known status is not interrupted by this
  // test, even though read_result can still learn it from the report.
  EXPECT_TRUE(was_interrupted(exit130));
  EXPECT_TRUE(was_interrupted(killed));
  EXPECT_FALSE(was_interrupted(exit1));
  EXPECT_FALSE(was_interrupted(none));
}

}  // namespace
}  // namespace sweep
