#include "view/report_sections.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/report_headings.h"
#include "view/line_reader.h"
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
    {heading::kParameters, match::exact, action::stage, kParameters, kHeader},
    {heading::kKey, match::exact, action::stage, kKey, kHeader},
    {heading::kWholeCorpus, match::exact, action::stage, kCorpus, kHeader},
    {heading::kAlphabetSize, match::prefix, action::stage, kCosts, kHeader},
    {heading::kClasses, match::exact, action::stage, kClasses, kHeader},
    {heading::kClasses, match::exact, action::stage, kLearnedClasses, kCreated},
    {heading::kNoClasses, match::exact, action::stage, kClasses, kHeader},
    {heading::kCorpusSize, match::prefix, action::stage, kScaling, kHeader},
    {heading::kScalingFactors, match::exact, action::stage, kScaling, kHeader},
    {heading::kPatternsInNew, match::exact, action::stage, kPatternCosts, kHeader},
    {heading::kNextPattern, match::exact, action::next_pattern, kLearning, kPatternCosts},
    {heading::kDrivingPattern, match::prefix, action::driving, kLearning, kLearning},
    {heading::kBestAlignmentsUpTo, match::prefix, action::best, kLearning, kLearning},
    {heading::kNoBestAlignment, match::exact, action::best, kLearning, kLearning},
    {heading::kFromCurrent, match::prefix, action::from_current, kLearning, kLearning},
    {heading::kProbabilities, match::exact, action::probabilities, kLearning, kLearning},
    {heading::kNoGoodAlignments, match::exact, action::probabilities, kLearning, kLearning},
    {heading::kEditedStart, match::edited, action::probabilities, kLearning, kLearning},
    {heading::kParsingAlignments, match::exact, action::stage, kCreated, kPatternCosts},
    {heading::kCreatedPatterns, match::exact, action::stage, kCreated, kPatternCosts},
    {heading::kOldAfterLearning, match::exact, action::stage, kAlphabet, kCreated},
    {heading::kReparse, match::exact, action::stage, kReparse, kHeader},
    {heading::kFullAlignments, match::exact, action::stage, kFullAlignments, kHeader},
    {heading::kOldFrequencies, match::exact, action::stage, kFrequencies, kHeader},
    {heading::kTypeFrequencies, match::exact, action::stage, kReparseCosts, kReparse},
    {heading::kSortedFull, match::exact, action::stage, kSortedFull, kHeader},
    {heading::kGrammarsFormed, match::prefix, action::stage, kGrammarForming, kHeader},
    {heading::kFinalGrammars, match::exact, action::stage, kFinalGrammars, kHeader},
    {heading::kNoGrammar, match::exact, action::stage, kNoGrammar, kHeader},
    {heading::kNaiveGrammar, match::exact, action::stage, kNaiveGrammar, kHeader},
    {heading::kCleanup, match::exact, action::stage, kCleanup, kHeader},
    {heading::kRenamed, match::exact, action::stage, kRenamed, kHeader},
    {heading::kStatistics, match::exact, action::stage, kStatistics, kHeader},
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
  constexpr string_view kStart = heading::kEditedStart;
  constexpr string_view kRest = heading::kEditedEnd;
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

void name_section(section& s, int repeat, const char* end_title) {
  for (const fixed_name& n : kFixedNames) {
    if (n.kind == s.kind) {
      s.id = n.id;
      s.title = n.title;
      return;
    }
  }
  const std::string repeat_id = repeat > 1 ? "-" + std::to_string(repeat) : "";
  const std::string repeat_title = repeat > 1 ? " (" + std::to_string(repeat) + ")" : "";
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
      s.id = "p" + number + "-learning" + repeat_id;
      s.title = pattern + ": learning" + repeat_title;
      break;
    case section_kind::probabilities:
      s.id = "p" + number + "-probabilities" + repeat_id;
      s.title = pattern + ": probabilities" + repeat_title;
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
      s.title = end_title;
      break;
  }
}

// The sections in order: each one is handed on when the next begins.
class splitter {
 public:
  explicit splitter(const std::function<void(const section&)>& each) : each_(each) {}

  // A line at offset at, the line_number-th of the report (from 0), with
  // length bytes of which head are the first.
  void take_line(string_view head, std::size_t length, std::size_t at, std::size_t line_number) {
    if (head.empty() || !kFirstCharacters[static_cast<unsigned char>(head[0])]) return;
    const bool whole = head.size() == length;
    for (const rule& r : kRules) {
      if ((whole || r.how == match::prefix) && matches(r, head) &&
          apply(r, head, at, line_number)) {
        return;
      }
    }
  }

  const section& last() const { return current_; }
  std::size_t last_first_line() const { return first_line_; }

  // Ends the last section at end, after lines lines in all, and hands it on.
  void close(std::size_t end, std::size_t lines) {
    current_.end = end;
    current_.lines = lines - first_line_;
    hand_on();
  }

  // Turns the last section into the end section.
  void make_last_the_end() { current_.kind = section_kind::end; }

  // Starts the end section at at, the line_number-th line.
  void open_end(std::size_t at, std::size_t line_number) {
    open(section_kind::end, at, line_number);
  }

  // The title of the end section: "Fatal error", "End of the report (cut
  // off)" or "Run interrupted".
  void set_end_title(const char* title) { end_title_ = title; }

 private:
  section_kind current() const { return current_.kind; }

  // Applies the rule when it fits the current stage; false when it does not.
  bool apply(const rule& r, string_view line, std::size_t at, std::size_t line_number) {
    if (stage_ < r.minimum) return false;
    switch (r.what) {
      case action::stage:
        if (stage_ >= r.target) return false;
        stage_ = r.target;
        open(kStageKinds[r.target], at, line_number);
        return true;
      case action::next_pattern:
        if (stage_ <= kLearning) {
          stage_ = kLearning;
          ++pattern_;
          window_ = 1;
          learning_repeat_ = probabilities_repeat_ = 0;
          open(section_kind::search, at, line_number);
          return true;
        }
        if (stage_ == kReparse) {
          ++reparse_pattern_;
          open(section_kind::reparse_pattern, at, line_number);
          return true;
        }
        return false;
      case action::driving: {
        if (stage_ != kLearning || current() == section_kind::learning) return false;
        const int window = window_of(line);
        if (window <= window_) return false;
        window_ = window;
        open(section_kind::search, at, line_number);
        return true;
      }
      case action::best:
        if (stage_ != kLearning || current() != section_kind::search) return false;
        open(section_kind::best, at, line_number);
        return true;
      case action::from_current:
        if (stage_ != kLearning ||
            (current() != section_kind::search && current() != section_kind::best)) {
          return false;
        }
        ++learning_repeat_;
        open(section_kind::learning, at, line_number);
        return true;
      case action::probabilities:
        if (stage_ == kLearning && current() == section_kind::learning) {
          ++probabilities_repeat_;
          open(section_kind::probabilities, at, line_number);
          return true;
        }
        if (stage_ == kReparse && current() == section_kind::reparse_pattern) {
          open(section_kind::reparse_probabilities, at, line_number);
          return true;
        }
        return false;
    }
    return false;
  }

  void open(section_kind kind, std::size_t at, std::size_t line_number) {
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
    // The learning and the probabilities of one New pattern are the only
    // sections that can come again under the same name (after a later
    // window); their anchors are then numbered, so that every anchor is
    // unique without a search through those given before.
    repeat_ = kind == section_kind::learning        ? learning_repeat_
              : kind == section_kind::probabilities ? probabilities_repeat_
                                                    : 1;
    if (at == current_.begin) {  // a section without text gives way to the next one
      current_ = next;
      current_repeat_ = repeat_;
      return;
    }
    close(at, line_number);
    current_ = next;
    current_repeat_ = repeat_;
    first_line_ = line_number;
  }

  void hand_on() {
    name_section(current_, current_repeat_, end_title_);
    each_(current_);
  }

  const std::function<void(const section&)>& each_;
  section current_;
  int current_repeat_ = 1;
  int repeat_ = 1;
  std::size_t first_line_ = 0;
  stage stage_ = kHeader;
  long long pattern_ = 0;
  int window_ = 0;
  long long reparse_pattern_ = 0;
  int learning_repeat_ = 0;
  int probabilities_repeat_ = 0;
  const char* end_title_ = "Fatal error";
};

}  // namespace

bool begins_as_report(string_view text) {
  return starts_with(text, "NOVRIC version ") || starts_with(text, "Fatal: Unable to open ");
}

report_end scan_sections(const byte_source& report, string_view name,
                         const std::function<void(const section&)>& each) {
  report_end end;
  splitter split(each);
  line_reader lines(report, std::string(name), "a NOVRIC report");
  // The last paragraph: where it begins, its line number and its first
  // bytes; it begins after a blank line that follows a line end.
  std::size_t paragraph = 0;
  std::size_t paragraph_line = 0;
  std::string paragraph_head;
  bool after_blank = false;
  std::size_t content_end = 0;  // after the last byte that is not '\n'
  bool ends_blank = false;      // the report ends with "\n\n"
  bool ends_line = false;       // the report ends with '\n'
  std::size_t count = 0;
  line l;
  while (lines.next(l)) {
    split.take_line(l.head, l.length, l.offset, count);
    if (l.length > 0) {
      if (after_blank) {
        paragraph = l.offset;
        paragraph_line = count;
        paragraph_head.assign(l.head.substr(0, 64));
      } else if (count == 0) {
        paragraph_head.assign(l.head.substr(0, 64));
      }
      content_end = l.offset + l.length;
    }
    after_blank = l.length == 0 && l.ended && l.offset > 0;
    ends_blank = after_blank;
    ends_line = l.ended;
    ++count;
  }
  const std::size_t size = report.size();
  // A run stopped by a signal ends its report with one closing line, a
  // paragraph of its own.
  end.interrupted = !ends_blank && ends_line && paragraph_line + 1 == count &&
                    starts_with(paragraph_head, kInterruptedLine);
  end.cut_off = !ends_blank && !end.interrupted;
  split.set_end_title(end.interrupted ? "Run interrupted"
                      : end.cut_off   ? "End of the report (cut off)"
                                      : "Fatal error");
  const section& last = split.last();
  end.completed = !end.cut_off && last.kind == section_kind::statistics &&
                  paragraph >= last.begin &&
                  starts_with(paragraph_head, "Final number of alignments = ");
  if (end.completed) {
    split.close(size, count);
    return end;
  }
  // The end section: the last paragraph, or, when that begins before the
  // last section (a report cut off just after a heading), from the
  // last section's beginning, so that no text is shown twice.
  if (paragraph < last.begin) {
    paragraph = last.begin;
    paragraph_line = split.last_first_line();
  }
  end.message_begin = paragraph;
  end.message_size = content_end > paragraph ? content_end - paragraph : 0;
  std::string& message = end.message;
  message.resize(std::min(end.message_size, kMostMessageBytes));
  message.resize(report.read_at(paragraph, message.data(), message.size()));
  if (end.message_size > message.size()) {
    const std::size_t line_end = message.rfind('\n');
    if (line_end != std::string::npos && line_end > 0) message.resize(line_end);
  }
  if (paragraph == last.begin) {
    split.make_last_the_end();
  } else {
    split.open_end(paragraph, paragraph_line);
  }
  split.close(size, count);
  return end;
}

split_report split_into_sections(string_view report) {
  split_report result;
  result.is_report = begins_as_report(report);
  if (!result.is_report) return result;
  const memory_source source(report);
  result.end =
      scan_sections(source, "report", [&](const section& s) { result.sections.push_back(s); });
  return result;
}

void for_each_paragraph(const byte_source& report, const section& s,
                        const std::function<void(const paragraph&)>& each) {
  const slice_source text(report, s.begin, s.end - s.begin);
  line_reader lines(text, "report", "a NOVRIC report");
  line l;
  paragraph p;
  bool open = false;
  bool last_in_head = false;  // the paragraph's last line is all in its head
  const auto close = [&] {
    if (last_in_head) return each(p);
    report.read_at(p.end - 1, &p.last, 1);
    each(p);
  };
  while (lines.next(l)) {
    if (l.length == 0) {
      if (open) close();
      open = false;
      continue;
    }
    last_in_head = l.head.size() == l.length;
    if (!open) {
      p.begin = s.begin + l.offset;
      p.head.assign(l.head);
      p.one_short_line = last_in_head;
      open = true;
    } else {
      p.one_short_line = false;
    }
    if (last_in_head) p.last = l.head.back();
    p.end = s.begin + l.offset + l.length;
  }
  if (open) close();
}

}  // namespace view
