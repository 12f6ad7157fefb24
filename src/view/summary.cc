#include "view/summary.h"

#include "view/text_scan.h"

namespace view {
namespace {

using std::string_view;

// "NAME = value" with NAME of upper-case letters and underscores.
bool read_parameter(string_view paragraph, parameter& out) {
  const std::size_t eq = paragraph.find(" = ");
  if (eq == string_view::npos || eq == 0 || paragraph.find('\n') != string_view::npos) {
    return false;
  }
  for (char c : paragraph.substr(0, eq)) {
    if (!((c >= 'A' && c <= 'Z') || c == '_')) return false;
  }
  out.name = paragraph.substr(0, eq);
  out.value = paragraph.substr(eq + 3);
  return true;
}

void read_header(string_view text, summary& out) {
  std::size_t at = 0;
  for (string_view p = next_paragraph(text, at); !p.empty(); p = next_paragraph(text, at)) {
    if (starts_with(p, "INPUT FILE: ")) out.input_file = p.substr(12);
    if (starts_with(p, "Time: ")) out.time = p.substr(6);
  }
}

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

new_pattern_result& result_for(summary& out, int position) {
  while (static_cast<int>(out.patterns.size()) < position) {
    out.patterns.emplace_back();
    out.patterns.back().position = static_cast<int>(out.patterns.size());
  }
  return out.patterns[position - 1];
}

void read_search(string_view text, const section& s, summary& out) {
  new_pattern_result& r = result_for(out, s.pattern);
  if (!r.search_id.empty()) return;  // a later window
  r.search_id = s.id;
  std::size_t at = 0;
  next_paragraph(text, at);  // "NEXT PATTERN FROM NEW:"
  r.pattern = unwrapped(next_paragraph(text, at));
}

void read_best(string_view text, const section& s, summary& out) {
  new_pattern_result& r = result_for(out, s.pattern);
  r.searched = true;
  r.best_id = s.id;
  std::size_t at = 0;
  next_paragraph(text, at);  // the heading
  r.has_best = read_alignment_scores(next_paragraph(text, at), r.best);
}

// The first grammar of a listing.
bool read_first_grammar(string_view text, grammar_listing& out) {
  std::size_t at = 0;
  for (string_view p = next_paragraph(text, at); !p.empty(); p = next_paragraph(text, at)) {
    if (read_grammar_heading(p, out)) return true;
  }
  return false;
}

}  // namespace

bool read_alignment_scores(string_view paragraph, alignment_scores& out) {
  const std::size_t colon = paragraph.find(": NSC = ");
  if (!starts_with(paragraph, "ID") || colon == string_view::npos) return false;
  out.id = paragraph.substr(0, colon);
  std::size_t at = colon;
  out.nsc = field_between(paragraph, "NSC = ", ",", at);
  out.ec = field_between(paragraph, " EC = ", ",", at);
  out.cr = field_between(paragraph, " CR = ", ",", at);
  out.cd = field_between(paragraph, " CD = ", ",", at);
  constexpr string_view kAbsolute = "\nAbsolute P = ";
  if (out.nsc.empty() || out.ec.empty() || out.cr.empty() || out.cd.empty() ||
      paragraph.substr(at, kAbsolute.size()) != kAbsolute) {
    return false;
  }
  const string_view rest = paragraph.substr(at + kAbsolute.size());
  out.absolute_p = rest.substr(0, rest.find('\n'));
  return true;
}

summary summarize(string_view report, const split_report& split) {
  summary out;
  out.end = split.end;
  for (const section& s : split.sections) {
    const string_view text = section_text(report, s);
    switch (s.kind) {
      case section_kind::header:
        read_header(text, out);
        break;
      case section_kind::parameters:
        read_parameters(text, out);
        break;
      case section_kind::search:
        read_search(text, s, out);
        break;
      case section_kind::best:
        read_best(text, s, out);
        break;
      case section_kind::final_grammars:
        out.has_best_grammar = read_first_grammar(text, out.best_grammar);
        break;
      case section_kind::renamed:
        out.has_cleaned_grammar = read_first_grammar(text, out.cleaned_grammar);
        break;
      case section_kind::naive_grammar:
        out.has_naive_grammar = read_first_grammar(text, out.naive_grammar);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace view
