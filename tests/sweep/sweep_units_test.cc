// The pure parts of novric-sweep: shell quoting, run names, value checks,
// parameters files with values replaced, table lines, the progress line and
// the status of a run stopped by a signal.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "sweep/params_edit.h"
#include "sweep/progress.h"
#include "sweep/results_table.h"
#include "sweep/run_name.h"
#include "sweep/run_result.h"
#include "sweep/shell_quote.h"
#include "sweep/sweep_plan.h"

namespace sweep {
namespace {

TEST(ShellQuote, Words) {
  const struct {
    std::string word;
    std::string quoted;
  } cases[] = {
      {"plain", "'plain'"},   {"", "''"},
      {"it's", "'it'\\''s'"}, {"$(touch x) `y` a b", "'$(touch x) `y` a b'"},
      {"''", "''\\'''\\'''"}, {"back\\slash", "'back\\slash'"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell_quoted(c.word), c.quoted) << c.word;
  EXPECT_TRUE(is_one_line("a b $(c)"));
  EXPECT_FALSE(is_one_line("new\nline"));
  EXPECT_FALSE(is_one_line("tab\t"));
  EXPECT_EQ(shell_command({"a b", "c"}), "'a b' 'c'");
}

TEST(RunName, StemsAndValues) {
  EXPECT_EQ(corpus_stem("examples/demo.corpus"), "demo");
  EXPECT_EQ(corpus_stem("/a/b.c/x y$(z).txt"), "x_y__z_");
  EXPECT_EQ(corpus_stem("dir/"), "dir");
  EXPECT_EQ(corpus_stem(".hidden"), "_hidden");
  EXPECT_EQ(corpus_stem(""), "corpus");
  std::set<std::string> taken;
  EXPECT_EQ(run_name("demo", {{"COST_FACTOR", "10"}, {"KEEP_ROWS", "3"}}, taken),
            "demo.COST_FACTOR=10.KEEP_ROWS=3");
  EXPECT_EQ(run_name("demo", {{"FIGURE_ID", "a/b"}}, taken), "demo.FIGURE_ID=a_b");
  EXPECT_EQ(run_name("demo", {{"FIGURE_ID", "a$b"}}, taken), "demo.FIGURE_ID=a_b~2");
  EXPECT_EQ(run_name("demo", {{"COST_FACTOR", "0.5"}}, taken), "demo.COST_FACTOR=0.5");
}

TEST(SetOption, ValidAndInvalid) {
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
    if (*c.error_part == '\0') {
      EXPECT_EQ(error, "") << c.text;
    } else {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << c.text << " -> " << error;
    }
  }
  swept_keyword s;
  EXPECT_NE(read_set_option("KEEP_ROWS=2", {{"KEEP_ROWS", {"1"}}}, s).find("more than once"),
            std::string::npos);
}

TEST(ParamsEdit, ReplacesInPlace) {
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
    ASSERT_EQ(base_problem(c.base), "") << c.base;
    EXPECT_EQ(with_settings(c.base, c.settings), c.expected) << c.base;
  }
  EXPECT_NE(base_problem("KEEP_ROWS 1 END_PARAMETERS"), "");
  EXPECT_NE(base_problem("PARAMETERS KEEP_ROWS 1"), "");
  EXPECT_NE(base_problem("PARAMETERS /* END_PARAMETERS */"), "");
}

TEST(Plan, GridOrderAndPlanFile) {
  const std::vector<swept_keyword> sweeps = {{"COST_FACTOR", {"1", "10"}},
                                             {"KEEP_ROWS", {"1", "3", "5"}}};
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
  ASSERT_TRUE(read_plan_file(plan_file(runs, sweeps), keywords, back, reason)) << reason;
  EXPECT_EQ(keywords, (std::vector<std::string>{"COST_FACTOR", "KEEP_ROWS"}));
  ASSERT_EQ(back.size(), runs.size());
  EXPECT_EQ(back[6].corpus, "b\tc.corpus");
  EXPECT_EQ(back[6].values, runs[6].values);
  EXPECT_FALSE(read_plan_file("run\tcorpus\n../x\tc\n", keywords, back, reason));
}

TEST(ResultsTable, Lines) {
  EXPECT_EQ(tsv_line({"a", "b\tc", "d\ne"}), "a\tb c\td e\n");
  EXPECT_EQ(csv_line({"a", "b,c", "say \"hi\"", ""}), "a,\"b,c\",\"say \"\"hi\"\"\",\r\n");
  run_result run;
  run.name = "demo.KEEP_ROWS=3";
  run.corpus = "demo.corpus";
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
  EXPECT_EQ(header_cells({"KEEP_ROWS"}).size(), row_cells(run).size());
  results r;
  r.runs = {run, run, run};
  r.runs[0].has_total = r.runs[1].has_total = true;
  r.runs[0].total_value = 5;
  r.runs[1].total_value = 3;
  EXPECT_EQ(best_run(r), 1);
}

TEST(Progress, Line) {
  EXPECT_EQ(progress_line(0, 4, 0, 0, 4), "[....] 0/4 runs, 0 failures, 0:00 elapsed, ? left");
  EXPECT_EQ(progress_line(1, 4, 1, 30, 4), "[#...] 1/4 runs, 1 failure, 0:30 elapsed, 1:30 left");
  EXPECT_EQ(clock_time(3725), "1:02:05");
}

TEST(RunResult, InterruptedRuns) {
  const std::string head =
      "NOVRIC version 9.2: grammar learning by information compression.\n\nINPUT FILE: c\n\n";
  const std::string closing =
      "Run interrupted by SIGINT in the learning pass after 2 of 9 New patterns.";
  const std::string interrupted = head + closing + "\n";
  const std::string cut = head + "NEXT PATTERN FROM";
  struct result_case {
    run_status status;
    const std::string* report;
    const char* want_status;
    std::string want_ending;
  };
  const run_status none;
  const run_status exit130{true, true, 130, 1.0, 10};
  const run_status exit143{true, true, 143, 1.0, 10};
  const run_status exit1{true, true, 1, 1.0, 10};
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
  EXPECT_TRUE(was_interrupted(exit130));
  EXPECT_TRUE(was_interrupted(killed));
  EXPECT_FALSE(was_interrupted(exit1));
  EXPECT_FALSE(was_interrupted(none));
}

}  // namespace
}  // namespace sweep
