#include "view/report_sections.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_set>

#include "view/text_scan.h"

namespace view {
namespace {

using std::string_view;

// The stages of a report in the order the program writes them, each
// beginning with a section of its own.
enum stage : int {
  kHeader,
  kParameters,
  kKey,
  kCorpus,
  kCosts,
  kClasses,
  kScaling,
  kPatternCosts,
  kLearning,
  kCreated,
  kAlphabet,
  kLearnedClasses,
  kReparse,
  kFullAlignments,
  kFrequencies,
  kReparseCosts,
  kSortedFull,
  kGrammarForming,
  kFinalGrammars,
  kNoGrammar,
  kNaiveGrammar,
  kCleanup,
  kRenamed,
  kStatistics,
  kStages,
};

// The section each stage begins with, in stage order.
constexpr std::array<section_kind, kStages> kStageKinds = {
    section_kind::header,         section_kind::parameters,      section_kind::key,
    section_kind::corpus,         section_kind::costs,           section_kind::classes,
    section_kind::scaling,        section_kind::pattern_costs,   section_kind::search,
    section_kind::created,        section_kind::alphabet,        section_kind::learned_classes,
    section_kind::reparse,        section_kind::full_alignments, section_kind::frequencies,
    section_kind::reparse_costs,  section_kind::sorted_full,     section_kind::grammar_forming,
    section_kind::final_grammars, section_kind::no_grammar,      section_kind::naive_grammar,
    section_kind::cleanup,        section_kind::renamed,         section_kind::statistics,
};

// What a heading does besides moving to a later stage.
enum class action {
  stage,          // moves to its stage
  next_pattern,   // a New pattern's search, or its re-parsing
  driving,        // the search of a later window
  best,           // the best alignments at the end of a window
  from_current,   // the learning from a New pattern
  probabilities,  // the probabilities of a New pattern
};

enum class match { exact, prefix, edited };

// A heading is taken at the first rule whose text matches the line and
// that applies at the current stage: a stage rule applies from its
// minimum stage on while the report is before its target stage, so that
// a line equal to a heading elsewhere in the report is text.
struct rule {
  string_view text;
  match how;
  action what;
  stage target;
  stage minimum;
};

constexpr rule kRules[] = {
    {"PARAMETERS:", match::exact, action::stage, kParameters, kHeader},
    {"KEY", match::exact, action::stage, kKey, kHeader},
    {"THE WHOLE CORPUS (INCL. FREQUENCIES GREATER THAN ONE)", match::exact, action::stage, kCorpus,
     kHeader},
    {"Original alphabet size = ", match::prefix, action::stage, kCosts, kHeader},
    {"CURRENT SET OF CLASSES:", match::exact, action::stage, kClasses, kHeader},
    {"CURRENT SET OF CLASSES:", match::exact, action::stage, kLearnedClasses, kCreated},
    {"There are no classes in Old", match::exact, action::stage, kClasses, kHeader},
    {"Size of corpus at start: ", match::prefix, action::stage, kScaling, kHeader},
    {"SCALING FACTORS:", match::exact, action::stage, kScaling, kHeader},
    {"PATTERNS IN NEW:", match::exact, action::stage, kPatternCosts, kHeader},
    {"NEXT PATTERN FROM NEW:", match::exact, action::next_pattern, kLearning, kPatternCosts},
    {"DRIVING PATTERN FROM NEW (", match::prefix, action::driving, kLearning, kLearning},
    {"BEST ALIGNMENTS FOUND UP TO ", match::prefix, action::best, kLearning, kLearning},
    {"BEST ALIGNMENT FOUND SINCE START: None", match::exact, action::best, kLearning, kLearning},
    {"From current_new_pattern ID", match::prefix, action::from_current, kLearning, kLearning},
    {"BEST ALIGNMENTS AND PROBABILITIES", match::exact, action::probabilities, kLearning,
     kLearning},
    {"NO GOOD ALIGNMENTS OR INFERENCES FOUND", match::exact, action::probabilities, kLearning,
     kLearning},
    {"Alignment %", match::edited, action::probabilities, kLearning, kLearning},
    {"Alignments from parsing:", match::exact, action::stage, kCreated, kPatternCosts},
    {"CREATED PATTERNS:", match::exact, action::stage, kCreated, kPatternCosts},
    {"Symbols in Old after learning:", match::exact, action::stage, kAlphabet, kCreated},
    {"RE-PARSING OF PATTERNS IN NEW", match::exact, action::stage, kReparse, kHeader},
    {"CURRENT FULL ALIGNMENTS FROM PARSING:", match::exact, action::stage, kFullAlignments,
     kHeader},
    {"FREQUENCY VALUES FOR PATTERNS IN OLD:", match::exact, action::stage, kFrequencies, kHeader},
    {"FREQUENCIES OF SYMBOL TYPES", match::exact, action::stage, kReparseCosts, kReparse},
    {"SORTED FULL ALIGNMENTS FROM PARSING:", match::exact, action::stage, kSortedFull, kHeader},
    {"Number of grammars formed for New pattern ID", match::prefix, action::stage, kGrammarForming,
     kHeader},
    {"FINAL SET OF GRAMMARS:", match::exact, action::stage, kFinalGrammars, kHeader},
    {"No grammar produced in repeat_cpas().", match::exact, action::stage, kNoGrammar, kHeader},
    {"NAIVE GRAMMAR:", match::exact, action::stage, kNaiveGrammar, kHeader},
    {"CLEANING UP OF GRAMMARS:", match::exact, action::stage, kCleanup, kHeader},
    {"GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:", match::exact, action::stage, kRenamed,
     kHeader},
    {"STATISTICS", match::exact, action::stage, kStatistics, kHeader},
};

// The first characters of the headings, to pass over most lines at once.
constexpr std::array<bool, 256> make_first_characters() {
  std::array<bool, 256> first{};
  for (const rule& r : kRules) first[static_cast<unsigned char>(r.text[0])] = true;
  return first;
}
constexpr std::array<bool, 256> kFirstCharacters = make_first_characters();

// "Alignment %<digits> has been edited.", the first line of the
// probabilities of a New pattern when an alignment lost redundant rows.
bool is_edited_line(string_view line) {
  constexpr string_view kStart = "Alignment %";
  constexpr string_view kRest = " has been edited.";
  if (!starts_with(line, kStart)) return false;
  std::size_t i = kStart.size();
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  return i > digits && line.substr(i) == kRest;
}

bool matches(const rule& r, string_view line) {
  switch (r.how) {
    case match::exact:
      return line == r.text;
    case match::prefix:
      return starts_with(line, r.text);
    case match::edited:
      return is_edited_line(line);
  }
  return false;
}

// The window number of "DRIVING PATTERN FROM NEW (PATTERN p, WINDOW w,
// CYCLE c)", or 0 when the line does not hold one.
int window_of(string_view line) {
  constexpr string_view kWindow = ", WINDOW ";
  const std::size_t at = line.find(kWindow);
  if (at == string_view::npos) return 0;
  int window = 0;
  for (std::size_t i = at + kWindow.size(); i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    if (window > 100000000) return 0;
    window = window * 10 + (line[i] - '0');
  }
  return window;
}

class splitter {
 public:
  explicit splitter(std::vector<section>& sections) : sections_(sections) {
    sections_.push_back(section{});
  }

  void take_line(string_view line, std::size_t at) {
    if (line.empty() || !kFirstCharacters[static_cast<unsigned char>(line[0])]) return;
    for (const rule& r : kRules) {
      if (matches(r, line) && apply(r, line, at)) return;
    }
  }

 private:
  section_kind current() const { return sections_.back().kind; }

  // Applies the rule when it fits the current stage; false when it does not.
  bool apply(const rule& r, string_view line, std::size_t at) {
    if (stage_ < r.minimum) return false;
    switch (r.what) {
      case action::stage:
        if (stage_ >= r.target) return false;
        stage_ = r.target;
        open(kStageKinds[r.target], at);
        return true;
      case action::next_pattern:
        if (stage_ <= kLearning) {
          stage_ = kLearning;
          ++pattern_;
          window_ = 1;
          open(section_kind::search, at);
          return true;
        }
        if (stage_ == kReparse) {
          ++reparse_pattern_;
          open(section_kind::reparse_pattern, at);
          return true;
        }
        return false;
      case action::driving: {
        if (stage_ != kLearning || current() == section_kind::learning) return false;
        const int window = window_of(line);
        if (window <= window_) return false;
        window_ = window;
        open(section_kind::search, at);
        return true;
      }
      case action::best:
        if (stage_ != kLearning || current() != section_kind::search) return false;
        open(section_kind::best, at);
        return true;
      case action::from_current:
        if (stage_ != kLearning ||
            (current() != section_kind::search && current() != section_kind::best)) {
          return false;
        }
        open(section_kind::learning, at);
        return true;
      case action::probabilities:
        if (stage_ == kLearning && current() == section_kind::learning) {
          open(section_kind::probabilities, at);
          return true;
        }
        if (stage_ == kReparse && current() == section_kind::reparse_pattern) {
          open(section_kind::reparse_probabilities, at);
          return true;
        }
        return false;
    }
    return false;
  }

  void open(section_kind kind, std::size_t at) {
    section next;
    next.kind = kind;
    next.begin = at;
    switch (kind) {
      case section_kind::search:
      case section_kind::best:
        next.pattern = pattern_;
        next.window = window_;
        break;
      case section_kind::learning:
      case section_kind::probabilities:
        next.pattern = pattern_;
        break;
      case section_kind::reparse_pattern:
      case section_kind::reparse_probabilities:
        next.pattern = reparse_pattern_;
        break;
      default:
        break;
    }
    section& last = sections_.back();
    if (at == last.begin) {
      last = next;  // a section without text gives way to the next one
      return;
    }
    last.end = at;
    sections_.push_back(next);
  }

  std::vector<section>& sections_;
  stage stage_ = kHeader;
  int pattern_ = 0;
  int window_ = 0;
  int reparse_pattern_ = 0;
};

// Anchors and titles of the sections that do not belong to a New pattern.
struct fixed_name {
  section_kind kind;
  const char* id;
  const char* title;
};

constexpr fixed_name kFixedNames[] = {
    {section_kind::header, "header", "Header"},
    {section_kind::parameters, "parameters", "Parameters and corpus loading"},
    {section_kind::key, "key", "Key"},
    {section_kind::corpus, "corpus", "Corpus"},
    {section_kind::costs, "costs", "Symbol types and costs"},
    {section_kind::classes, "classes", "Classes"},
    {section_kind::scaling, "scaling", "Corpus size and scaling factors"},
    {section_kind::pattern_costs, "pattern-costs", "Patterns in New and Old with costs"},
    {section_kind::created, "created", "Created patterns"},
    {section_kind::alphabet, "alphabet", "Symbols in Old after learning"},
    {section_kind::learned_classes, "classes-after-learning", "Classes after learning"},
    {section_kind::reparse, "reparse", "Re-parsing"},
    {section_kind::full_alignments, "full-alignments", "Full alignments from parsing"},
    {section_kind::frequencies, "frequencies", "Frequencies after re-parsing"},
    {section_kind::reparse_costs, "costs-after-reparsing", "Symbol costs after re-parsing"},
    {section_kind::sorted_full, "sorted-full-alignments", "Sorted full alignments"},
    {section_kind::grammar_forming, "grammar-forming", "Forming grammars"},
    {section_kind::final_grammars, "final-grammars", "Final set of grammars"},
    {section_kind::no_grammar, "no-grammar", "No grammar"},
    {section_kind::naive_grammar, "naive-grammar", "Naive grammar"},
    {section_kind::cleanup, "cleanup", "Clean-up: unused context code symbols removed"},
    {section_kind::renamed, "renamed-grammars", "Clean-up: new names for code symbols"},
    {section_kind::statistics, "statistics", "Statistics"},
};

void name_section(section& s, bool cut_off) {
  for (const fixed_name& n : kFixedNames) {
    if (n.kind == s.kind) {
      s.id = n.id;
      s.title = n.title;
      return;
    }
  }
  const std::string number = std::to_string(s.pattern);
  const std::string pattern = "New pattern " + number;
  const std::string window_id = s.window > 1 ? "-w" + std::to_string(s.window) : "";
  const std::string window_title = s.window > 1 ? ", window " + std::to_string(s.window) : "";
  switch (s.kind) {
    case section_kind::search:
      s.id = "p" + number + window_id + "-search";
      s.title = pattern + ": search" + window_title;
      break;
    case section_kind::best:
      s.id = "p" + number + window_id + "-best";
      s.title = pattern + ": best alignments" + window_title;
      break;
    case section_kind::learning:
      s.id = "p" + number + "-learning";
      s.title = pattern + ": learning";
      break;
    case section_kind::probabilities:
      s.id = "p" + number + "-probabilities";
      s.title = pattern + ": probabilities";
      break;
    case section_kind::reparse_pattern:
      s.id = "reparse-p" + number;
      s.title = "Re-parsing of " + pattern;
      break;
    case section_kind::reparse_probabilities:
      s.id = "reparse-p" + number + "-probabilities";
      s.title = "Re-parsing of " + pattern + ": probabilities";
      break;
    default:  // section_kind::end
      s.id = "end";
      s.title = cut_off ? "End of the report (cut off)" : "Fatal error";
      break;
  }
}

// Gives every section its anchor, made unique by a suffix if need be.
void name_sections(std::vector<section>& sections, bool cut_off) {
  std::unordered_set<std::string> used;
  for (section& s : sections) {
    name_section(s, cut_off);
    if (used.insert(s.id).second) continue;
    for (int n = 2;; ++n) {
      std::string candidate = s.id + "-" + std::to_string(n);
      if (used.insert(candidate).second) {
        s.id = candidate;
        break;
      }
    }
  }
}

// The start of the last paragraph of text (the line ends at its very end
// do not count).
std::size_t last_paragraph_begin(string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == '\n') --end;
  if (end == 0) return 0;
  const std::size_t blank = text.rfind("\n\n", end - 1);
  return blank == string_view::npos ? 0 : blank + 2;
}

// Sets how the report ends; when the run did not complete, its last
// paragraph becomes the section of kind end.
void find_end(string_view report, split_report& result) {
  report_end& end = result.end;
  end.cut_off = report.size() < 2 || report.substr(report.size() - 2) != "\n\n";
  const std::size_t last_begin = last_paragraph_begin(report);
  end.completed = !end.cut_off && result.sections.back().kind == section_kind::statistics &&
                  starts_with(report.substr(last_begin), "Final number of alignments = ");
  if (end.completed) return;
  std::size_t message_end = report.size();
  while (message_end > last_begin && report[message_end - 1] == '\n') --message_end;
  end.message = report.substr(last_begin, message_end - last_begin);
  section& final = result.sections.back();
  if (last_begin == final.begin) {
    final.kind = section_kind::end;
    return;
  }
  final.end = last_begin;
  section tail;
  tail.kind = section_kind::end;
  tail.begin = last_begin;
  tail.end = report.size();
  result.sections.push_back(tail);
}

}  // namespace

split_report split_into_sections(string_view report) {
  split_report result;
  result.is_report =
      starts_with(report, "NOVRIC version ") || starts_with(report, "Fatal: Unable to open ");
  if (!result.is_report) return result;

  splitter split(result.sections);
  std::size_t at = 0;
  while (at < report.size()) {
    const void* found = std::memchr(report.data() + at, '\n', report.size() - at);
    const std::size_t line_end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - report.data())
              : report.size();
    split.take_line(report.substr(at, line_end - at), at);
    at = line_end + 1;
  }
  result.sections.back().end = report.size();
  find_end(report, result);
  name_sections(result.sections, result.end.cut_off);
  return result;
}

}  // namespace view
