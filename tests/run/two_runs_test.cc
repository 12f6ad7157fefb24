// Two runs in one process: the entry point run on one corpus and then on
// another gives, for each, the bytes of a run of its own (the program run
// once in a process of its own): the report, LaTeX and plot files,
// standard error and the exit status. Whatever a run leaves in the state it
// shares with the next shows here as a byte that differs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run/driver.h"

namespace {

// What a run leaves behind that must be the same however it was run.
struct run_outputs {
  int status = -1;
  std::string report;
  std::string latex;
  std::string plot;
  std::string stderr_text;
};

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The report with the lines that tell the time of the run (the time line and
// the sifting times of a purge) masked.
std::string masked(const std::string& report) {
  std::istringstream lines(report);
  std::string out;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Time: ", 0) == 0) line = "Time: <masked>";
    if (line.rfind("Sifting time = ", 0) == 0) line = "Sifting time = <masked>";
    if (line.rfind("Sifting time per item = ", 0) == 0) line = "Sifting time per item = <masked>";
    out += line;
    if (!lines.eof()) out += '\n';
  }
  return out;
}

// The case folder's input (corpus or params), or the file of tests/shared
// its INPUT.shared names.
std::string input_of(const std::string& folder, const std::string& input) {
  std::ifstream shared(folder + "/" + input + ".shared");
  std::string name;
  if (shared >> name) return std::string(NOVRIC_SOURCE_DIR) + "/tests/shared/" + name + "." + input;
  return folder + "/" + input;
}

// One run: an end-to-end case's corpus and parameters, and the options
// before the five names.
struct run_case {
  std::string name;
  std::vector<std::string> options;
};

constexpr const char* kOutputs[] = {"report", "latex", "plot", "stderr"};

// The words of the run after the program's name, with the outputs in work;
// the outputs of an earlier run are removed first.
std::vector<std::string> run_words(const run_case& c, const std::string& work) {
  for (const char* name : kOutputs) std::remove((work + "/" + name).c_str());
  const std::string folder = std::string(NOVRIC_SOURCE_DIR) + "/tests/cases/" + c.name;
  std::vector<std::string> words = c.options;
  for (std::string word : {input_of(folder, "corpus"), input_of(folder, "params"), work + "/report",
                           work + "/latex", work + "/plot"})
    words.push_back(std::move(word));
  return words;
}

run_outputs outputs_in(const std::string& work, int status, std::string stderr_text) {
  return {status, masked(file_text(work + "/report")), file_text(work + "/latex"),
          file_text(work + "/plot"), std::move(stderr_text)};
}

// The program run on the case in a process of its own.
run_outputs run_alone(const run_case& c, const std::string& work) {
  std::string command = std::string("'") + NOVRIC_BINARY + "'";
  for (const std::string& word : run_words(c, work)) command += " '" + word + "'";
  command += " 2>'" + work + "/stderr'";
  const int result = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(result)) << command;
  return outputs_in(work, WEXITSTATUS(result), file_text(work + "/stderr"));
}

// The entry point run on the case in this process.
run_outputs run_here(const run_case& c, const std::string& work) {
  std::vector<std::string> words = run_words(c, work);
  words.insert(words.begin(), "novric");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  const int status = novric_main(static_cast<int>(words.size()), argv.data());
  return outputs_in(work, status, testing::internal::GetCapturedStderr());
}

void expect_same(const run_outputs& alone, const run_outputs& here) {
  EXPECT_EQ(here.status, alone.status);
  EXPECT_EQ(here.stderr_text, alone.stderr_text);
  EXPECT_EQ(here.latex, alone.latex);
  EXPECT_EQ(here.plot, alone.plot);
  // Compared last and without the texts: a report runs to thousands of lines.
  EXPECT_TRUE(here.report == alone.report) << "the reports differ";
}

TEST(TwoRuns, EachRunGivesTheBytesOfARunOfItsOwn) {
  // Runs that learn (classes, sub-alignments, several windows), that warn
  // on standard error, that end with a fatal error or are refused, and with
  // the options that change what a run keeps: each order of two.
  const run_case worked{"learning_worked_example", {}};
  const run_case four_rows{"learning_sentence_four_rows", {}};
  const std::vector<std::pair<run_case, run_case>> orders = {
      {worked, four_rows},
      {four_rows, worked},
      {{"search_reference_to_two_classes", {}}, {"learning_class_reference", {}}},
      {{"params_window_size_zero", {}}, worked},
      {{"strict_refuses_dropped_patterns", {"--strict"}}, four_rows},
      {{"learning_class_reference", {"--no-limits", "--brief"}}, four_rows},
      {four_rows, {"learning_class_reference", {"--no-limits", "--max-hit-nodes", "50"}}},
  };
  std::string work = testing::TempDir() + "novric_two_runs_XXXXXX";
  ASSERT_NE(mkdtemp(work.data()), nullptr);
  for (const auto& [first, second] : orders) {
    SCOPED_TRACE(first.name + " then " + second.name);
    const run_outputs first_alone = run_alone(first, work);
    const run_outputs second_alone = run_alone(second, work);
    ASSERT_NE(first_alone.report, second_alone.report);
    const run_outputs first_here = run_here(first, work);
    const run_outputs second_here = run_here(second, work);
    {
      SCOPED_TRACE("first run");
      expect_same(first_alone, first_here);
    }
    {
      SCOPED_TRACE("second run");
      expect_same(second_alone, second_here);
    }
  }
  for (const char* name : kOutputs) std::remove((work + "/" + name).c_str());
  std::remove(work.c_str());
}

}  // namespace
