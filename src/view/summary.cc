#include "view/summary.h"

#include <algorithm>

#include "common/report_headings.h"
#include "view/line_reader.h"
#include "view/text_scan.h"

namespace view {
namespace {

using std::string_view;

// The most bytes read of a section to find what the summary takes from it.
constexpr std::size_t kMostRead = std::size_t{1} << 20;

// The first bytes of a section, at most limit.
std::string start_of(const byte_source& report, const section& s, std::size_t limit) {
  std::string text(std::min(s.end - s.begin, limit), '\0');
  // The read may return fewer bytes than asked for, so the text shrinks to what arrived and no
  // padding zeros reach the parsers.
  text.resize(report.read_at(s.begin, text.data(), text.size()));
  return text;
}

// text, or its first limit bytes followed by "...".
std::string capped(string_view text, std::size_t limit) {
  // The dots come on top of the limit: with a limit of 1000, a text of 1200 bytes becomes 1003
  // bytes long.
  if (text.size() <= limit) return std::string(text);
  return std::string(text.substr(0, limit)) + "...";
}

// "NAME = value" with NAME of upper-case letters and underscores.
bool read_parameter(string_view paragraph, parameter& out) {
  // Both tests come before out is written, so a paragraph that is refused leaves out as it was. An
  // empty paragraph has no " = " and is refused too, which ends the caller's loop at the end of
  // the text.
  const std::size_t eq = paragraph.find(" = ");
  if (eq == string_view::npos || eq == 0 || paragraph.find('\n') != string_view::npos) {
    return false;
  }
  for (char c : paragraph.substr(0, eq)) {
    if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
  }
  out.name = paragraph.substr(0, eq);
  out.value = capped(paragraph.substr(eq + 3), kMostPatternBytes);
  return true;
}

void read_header(string_view text, summary& out) {
  std::size_t at = 0;
  for (string_view p = next_paragraph(text, at); !p.empty(); p = next_paragraph(text, at)) {
    if (starts_with(p, heading::kInputFile))
      out.input_file = capped(p.substr(string_view(heading::kInputFile).size()), kMostPatternBytes);
    if (starts_with(p, "Time: ")) out.time = capped(p.substr(6), kMostPatternBytes);
  }
}

// Stops at the first paragraph that is not a parameter, so text after the echo is not taken for
// one.
void read_parameters(string_view text, summary& out) {
  std::size_t at = 0;
  next_paragraph(text, at);  // "PARAMETERS:"
  parameter p;
  for (string_view para = next_paragraph(text, at); read_parameter(para, p);
       para = next_paragraph(text, at)) {
    out.parameters.push_back(p);
    if (p.name == "MAXIMUM_LEARNING_COUNT") break;  // the last of the echo
  }
}

// How the patterns of a grammar that were read end.
enum class listing_end { ended, more, end_of_text };

// The first grammar of a listing, with its first most_patterns patterns
// when patterns is set: *patterns tells whether it has more, or whether
// they run to the end of text (which may hold only a part of the section).
bool read_first_grammar(string_view text, grammar_listing& out, std::size_t most_patterns = 0,
                        listing_end* patterns = nullptr) {
  // Paragraphs before the first grammar heading are skipped. Without patterns the work ends at the
  // heading, and most_patterns plays no part.
  std::size_t at = 0;
  for (string_view p = next_paragraph(text, at); !p.empty(); p = next_paragraph(text, at)) {
    if (!read_grammar_heading(p, out)) continue;
    out.g = capped(out.g, kMostPatternBytes);
    out.e = capped(out.e, kMostPatternBytes);
    out.score = capped(out.score, kMostPatternBytes);
    out.id = capped(out.id, kMostPatternBytes);
    if (patterns == nullptr) return true;
    for (p = next_paragraph(text, at); starts_with(p, "ID"); p = next_paragraph(text, at)) {
      // Breaking here leaves p on the pattern that did not fit, and the test after the loop sees
      // its "ID" and reports more. With a limit of 500, a 501st pattern gives more, while exactly
      // 500 followed by other text gives ended.
      if (out.patterns.size() == most_patterns) break;
      out.patterns.push_back(capped(unwrapped(p), kMostPatternBytes));
    }
    *patterns = starts_with(p, "ID") ? listing_end::more
                : p.empty()          ? listing_end::end_of_text
                                     : listing_end::ended;
    return true;
  }
  return false;
}

// Counts the New patterns of the grammar-forming section, line by line.
void read_beam(const byte_source& report, const section& s, beam_facts& out) {
  const slice_source text(report, s.begin, s.end - s.begin);
  line_reader lines(text, "report", "a NOVRIC report");
  line l;
  while (lines.next(l)) {
    if (starts_with(l.head, heading::kGrammarsFormed)) {
      ++out.new_patterns;
    } else if (l.head == heading::kGrammarCounterZero && out.new_patterns > out.last_unexplained) {
      ++out.unexplained;
      if (out.first_unexplained == 0) out.first_unexplained = out.new_patterns;
      out.last_unexplained = out.new_patterns;
    }
  }
}

// Reads an alignment block's scores from its first paragraph. False when
// the paragraph is not one.
bool read_alignment_scores(string_view paragraph, alignment_scores& out) {
  const std::size_t colon = paragraph.find(": NSC = ");
  if (!starts_with(paragraph, "ID") || colon == string_view::npos) return false;
  // Starting at the colon keeps a label inside the ID part from matching. Each call then leaves at
  // just past a comma, so after CD it stands on the line end that kAbsolute begins with.
  std::size_t at = colon;
  const string_view nsc = field_between(paragraph, "NSC = ", ",", at);
  const string_view ec = field_between(paragraph, " EC = ", ",", at);
  const string_view cr = field_between(paragraph, " CR = ", ",", at);
  const string_view cd = field_between(paragraph, " CD = ", ",", at);
  constexpr string_view kAbsolute = "\nAbsolute P = ";
  if (nsc.empty() || ec.empty() || cr.empty() || cd.empty() ||
      paragraph.substr(at, kAbsolute.size()) != kAbsolute) {
    return false;
  }
  const string_view rest = paragraph.substr(at + kAbsolute.size());
  out.id = capped(paragraph.substr(0, colon), kMostPatternBytes);
  out.nsc = capped(nsc, kMostPatternBytes);
  out.ec = capped(ec, kMostPatternBytes);
  out.cr = capped(cr, kMostPatternBytes);
  out.cd = capped(cd, kMostPatternBytes);
  out.absolute_p = capped(rest.substr(0, rest.find('\n')), kMostPatternBytes);
  return true;
}

}  // namespace

// Kinds that fill one field of the summary return from within the switch; search and best sections
// break out of it to share the row handling below.
void summary_reader::take(const section& s, bool anchored) {
  switch (s.kind) {
    case section_kind::header:
      read_header(start_of(report_, s, kMostRead), out_);
      return;
    case section_kind::parameters:
      read_parameters(start_of(report_, s, kMostRead), out_);
      return;
    case section_kind::grammar_forming:
      read_beam(report_, s, out_.beam);
      return;
    case section_kind::final_grammars: {
      const std::string text = start_of(report_, s, kMostRead);
      listing_end patterns = listing_end::ended;
      // Starts from an empty listing, since the reader appends patterns and a second such section
      // would otherwise add to the first.
      out_.best_grammar = grammar_listing();
      out_.has_best_grammar =
          read_first_grammar(text, out_.best_grammar, kMostGrammarPatterns, &patterns);
      // Running out of text means a cut only if the section is longer than what was read: for 3
      // MiB of patterns the text ends at 1 MiB, and more may follow.
      out_.best_patterns_cut =
          patterns == listing_end::more ||
          (patterns == listing_end::end_of_text && s.end - s.begin > text.size());
      return;
    }
    case section_kind::renamed:
      out_.has_cleaned_grammar =
          read_first_grammar(start_of(report_, s, kMostRead), out_.cleaned_grammar);
      return;
    case section_kind::naive_grammar:
      out_.has_naive_grammar =
          read_first_grammar(start_of(report_, s, kMostRead), out_.naive_grammar);
      return;
    case section_kind::search:
    case section_kind::best:
      break;
    default:
      return;
  }
  // Counted before the row limit applies, so the page can tell how many New patterns have no row.
  out_.pattern_count = std::max(out_.pattern_count, s.pattern);
  if (s.pattern < 1 || s.pattern > static_cast<long long>(kMostPatternRows)) return;
  // Fills gaps as well: if pattern 3 comes first, rows 1 to 3 are made with those positions, and
  // rows 1 and 2 keep their false flags. The index below relies on this.
  while (static_cast<long long>(out_.patterns.size()) < s.pattern) {
    out_.patterns.emplace_back();
    out_.patterns.back().position = static_cast<long long>(out_.patterns.size());
  }
  new_pattern_result& r = out_.patterns[s.pattern - 1];
  if (s.kind == section_kind::search && r.pattern_read) return;  // a later window
  // The first bytes hold the heading and the pattern or the first
  // alignment's scores; a longer pattern is cut.
  constexpr std::size_t kEnough = 64 * 1024;
  const std::string text = start_of(report_, s, kEnough);
  std::size_t at = 0;
  next_paragraph(text, at);  // the heading
  if (s.kind == section_kind::search) {
    r.pattern_read = true;
    r.pattern = capped(unwrapped(next_paragraph(text, at)), kMostPatternBytes);
    return;
  }
  // Unlike the search part, this is overwritten by each further listing, so the last one stands.
  // If its scores cannot be read, r.best may still hold older ones, and has_best must be checked
  // first.
  r.searched = true;
  r.best_id = anchored ? s.id : "";
  r.has_best = read_alignment_scores(next_paragraph(text, at), r.best);
}

// Call once, after the last take: the move leaves out_ without its contents.
summary summary_reader::finish(const report_end& end) {
  out_.end = end;
  return std::move(out_);
}

summary summarize(string_view report) {
  const memory_source source(report);
  summary_reader reader(source);
  // The scan must end before finish runs, as it calls take for the sections and only then yields
  // how the report ends.
  const report_end end =
      scan_sections(source, "report", [&](const section& s) { reader.take(s, true); });
  return reader.finish(end);
}

}  // namespace view
