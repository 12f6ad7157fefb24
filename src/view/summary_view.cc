/*
 * Builds one HTML section by appending to a single string, so the order of the calls is the order
 * on the page. append_summary opens the section and passes the string in turn to the status box,
 * the grammar tables, the table of alignments and the parameter list. They read facts gathered
 * beforehand and a verdict already judged from them, and change neither. Every path closes the
 * tags it opened, early returns included, so the next piece can follow directly. Scores arrive as
 * text and go out as that text, without being rounded again.
 */
#include "view/summary_view.h"

#include "view/html.h"

namespace view {
namespace {

// The text comes before the class here, while append_paragraph takes the class first. Both are
// string views, so a swapped pair still compiles and would show the class name on the page.
void append_cell(std::string& out, std::string_view text, std::string_view css_class = "") {
  append_element(out, "td", css_class, text);
}

void append_paragraph(std::string& out, std::string_view css_class, std::string_view text) {
  append_element(out, "p", css_class, text);
  out += '\n';
}

// Tests the endings in a fixed order: completed, then interrupted, and whatever is left counts as
// a run that ended early. The verdict is read only for a completed run; the other two endings
// quote the report's own message.
void append_end(std::string& out, const report_end& end, const verdict& v,
                std::string_view end_id) {
  if (end.completed) {
    // A completed run still gets the warning colour when it has no best grammar, or when the best
    // grammar leaves out earlier New patterns, for example when it explains only 4 to 10 of 10.
    const bool warn = v.kind == outcome::no_grammar || !v.warning.empty();
    out += warn ? "<div class=\"status warn\">" : "<div class=\"status ok\">";
    // The sentence for this outcome already begins with "The run completed", so it takes the place
    // of the fixed heading instead of following it.
    if (v.kind == outcome::no_grammar) {
      out += "<p><strong>";
      append_escaped(out, v.sentence);
      out += "</strong></p>\n";
    } else {
      out += "<p><strong>The run completed.</strong> The report ends with its statistics.</p>\n";
      append_paragraph(out, "verdict", v.sentence);
    }
    if (!v.warning.empty()) append_paragraph(out, "", v.warning);
    out += "</div>\n";
    return;
  }
  if (end.interrupted) {
    out +=
        "<div class=\"status warn\"><p><strong>The run was interrupted</strong> (Ctrl-C or "
        "SIGTERM) before it ended: the report and the plot file keep what it wrote until "
        "then, and end with its closing line:</p>\n<pre class=\"message\">\n";
    // The message is raw report text: it is escaped so that a "<" in it cannot open a tag, and the
    // pre element keeps its line breaks.
    append_escaped(out, end.message);
    out += "</pre>\n";
    if (!end_id.empty()) {
      out += "<p>";
      append_link(out, end_id, "See it at the end of the report");
      out += ".</p>\n";
    }
    out += "</div>\n";
    return;
  }
  out += "<div class=\"status fatal\"><p><strong>";
  // Both wordings close the strong element themselves, at different points of the sentence, so a
  // new wording has to bring its own closing tag.
  out += end.cut_off ? "The report is cut off:</strong> it stops in mid-line, before the run "
                       "ended. Its last text is:"
                     : "The run ended early</strong> with this message:";
  out += "</p>\n<pre class=\"message\">\n";
  append_escaped(out, end.message);
  out += "</pre>\n";
  // The kept message may be shorter than the one in the report. With 2000 bytes kept of 5000, the
  // note reads "Its first 2000 of 5000 bytes"; with equal sizes there is no note. The sizes count
  // bytes, not characters.
  if (end.message_size > end.message.size()) {
    out += "<p class=\"note\">Its first ";
    append_number(out, static_cast<long long>(end.message.size()));
    out += " of ";
    append_number(out, static_cast<long long>(end.message_size));
    out += " bytes; all of it stands at the end of the report.</p>\n";
  }
  if (!end_id.empty()) {
    out += "<p>";
    append_link(out, end_id, "See it at the end of the report");
    out += ".</p>\n";
  }
  out += "</div>\n";
}

// Fills the six columns of the table head in append_grammars, so the two must change together.
// Callers put the "ID" before the number themselves, because a naive grammar taken from the plot
// file has none and passes an empty text.
void append_grammar_row(std::string& out, std::string_view label, std::string_view id,
                        std::string_view patterns, std::string_view g, std::string_view e,
                        std::string_view score) {
  out += "<tr><th scope=\"row\">";
  append_escaped(out, label);
  out += "</th>";
  append_cell(out, id, "num");
  append_cell(out, patterns);
  append_cell(out, g, "num");
  append_cell(out, e, "num");
  append_cell(out, score, "num");
  out += "</tr>\n";
}

void append_best_patterns(std::string& out, const summary& facts) {
  const grammar_listing& best = facts.best_grammar;
  out += "<h3>Patterns of the best grammar, ID";
  append_escaped(out, best.id);
  out += "</h3>\n";
  if (best.patterns.empty()) {
    out += "<p class=\"note\">The report lists no pattern of it.</p>\n";
    return;
  }
  out += "<div class=\"patterns best-patterns\">";
  for (const std::string& p : best.patterns) append_element(out, "div", "", p);
  out += "</div>\n";
  // The number given is that of the patterns kept in the summary; the full count is not at hand
  // here, so the note points to where they all stand.
  if (facts.best_patterns_cut) {
    out += "<p class=\"note\">The first ";
    append_number(out, static_cast<long long>(best.patterns.size()));
    out += " of its patterns; the grammar tables and the report list them all.</p>\n";
  }
}

void append_grammars(std::string& out, const summary& facts, const verdict& v) {
  out += "<h3>Grammars</h3>\n";
  if (!facts.has_best_grammar && !facts.has_cleaned_grammar && !facts.has_naive_grammar) {
    out += "<p class=\"note\">The report lists no grammar.</p>\n";
    return;
  }
  // The range stays empty while first_explained is 0, as it is for a run that did not complete. 1
  // and 10 give "1 to 10"; 3 and 3 give just "3".
  std::string explained;
  if (v.first_explained > 0) explained = std::to_string(v.first_explained);
  if (v.last_explained > v.first_explained) explained += " to " + std::to_string(v.last_explained);
  out +=
      "<table class=\"figures\">\n<thead><tr><th></th><th>Grammar</th><th>New patterns</th>"
      "<th>G</th><th>E</th><th>G + E</th></tr></thead>\n<tbody>\n";
  if (facts.has_best_grammar) {
    const grammar_listing& g = facts.best_grammar;
    append_grammar_row(out, "Best grammar", "ID" + g.id, explained, g.g, g.e, g.score);
  }
  // Only a naive grammar of the same New patterns may be subtracted from the best one. Otherwise
  // the report's naive grammar gets a row of its own further down, without a difference.
  if (v.has_naive) {
    // The joined ID is a temporary string that lives until the end of this call, long enough for
    // the string views that append_grammar_row takes.
    append_grammar_row(out, "Naive grammar of the same New patterns",
                       v.naive_from_plot ? "" : "ID" + facts.naive_grammar.id, explained, v.naive_g,
                       v.naive_e, v.naive_score);
    out += "<tr><th scope=\"row\">Naive less best</th><td></td><td></td><td></td><td></td>";
    // The percentage is set only when the best grammar wins by more than the tolerance. A naive
    // 250.00 against 237.50 shows "12.50 (5.00%)"; a lost or level comparison shows the difference
    // alone.
    append_cell(out, v.difference + (v.percent.empty() ? "" : " (" + v.percent + "%)"), "num");
    out += "</tr>\n";
  } else if (facts.has_naive_grammar) {
    const grammar_listing& g = facts.naive_grammar;
    append_grammar_row(out, "Naive grammar of the report", "ID" + g.id,
                       facts.has_best_grammar ? "each with a full alignment" : "", g.g, g.e,
                       g.score);
  }
  out += "</tbody>\n</table>\n";
  if (v.naive_from_plot) {
    out +=
        "<p class=\"note\">The naive grammar of these New patterns is the difference of the "
        "plot file's naive columns over them, which are rounded to two decimals";
    if (facts.has_naive_grammar) {
      out += "; the report's naive grammar, G + E ";
      append_escaped(out, facts.naive_grammar.score);
      out += ", counts the New patterns before them as well";
    }
    out += ".</p>\n";
  }
  if (v.plot_mismatch) {
    out +=
        "<p class=\"note\">The plot file's last line is not the report's best grammar (another "
        "New pattern or another G + E): it seems to come from another run, and the verdict "
        "does not use it.</p>\n";
  }
  if (facts.has_cleaned_grammar) {
    const grammar_listing& c = facts.cleaned_grammar;
    out +=
        "<p class=\"note\">Cleaned up, without the context code symbols that none of its "
        "patterns refers to, the best grammar is ID";
    append_escaped(out, c.id);
    out += " with G = ";
    append_escaped(out, c.g);
    out += " and G + E ";
    append_escaped(out, c.score);
    out +=
        ". The naive grammar is never cleaned, so the verdict compares the grammars as "
        "formed.</p>\n";
  }
  // The table may have been written for a naive or a cleaned grammar alone, and then there are no
  // best patterns to list.
  if (facts.has_best_grammar) append_best_patterns(out, facts);
}

void append_patterns(std::string& out, const summary& facts) {
  out += "<h3>Best alignment of each New pattern</h3>\n";
  if (facts.patterns.empty()) {
    out += "<p class=\"note\">The report parses no New pattern.</p>\n";
    return;
  }
  out +=
      "<div class=\"scroll\"><table class=\"figures\">\n<thead><tr><th>#</th><th>New "
      "pattern</th><th>Best alignment</th><th>NSC</th><th>EC</th><th>CR</th><th>CD</th>"
      "<th>Absolute P</th></tr></thead>\n<tbody>\n";
  for (const new_pattern_result& r : facts.patterns) {
    out += "<tr>";
    append_cell(out, std::to_string(r.position), "num");
    append_cell(out, r.pattern, "mono");
    // The alignment's ID becomes a link only when an anchor for it is known; without one it is
    // plain text, so that no link leads nowhere.
    if (r.has_best) {
      out += "<td class=\"mono\">";
      if (r.best_id.empty()) {
        append_escaped(out, r.best.id);
      } else {
        append_link(out, r.best_id, r.best.id);
      }
      out += "</td>";
      append_cell(out, r.best.nsc, "num");
      append_cell(out, r.best.ec, "num");
      append_cell(out, r.best.cr, "num");
      append_cell(out, r.best.cd, "num");
      append_cell(out, r.best.absolute_p, "num");
    } else {
      // The six spanned columns run from the best alignment to Absolute P. With the two cells
      // before them they make up the eight of the head, so a new column changes this number too.
      out += "<td colspan=\"6\" class=\"note\">";
      // A finished search without a result differs from a search that the run never reached; only
      // the first can have a place in the report to link to.
      if (r.searched && !r.best_id.empty()) {
        append_link(out, r.best_id, "none found");
      } else if (r.searched) {
        out += "none found";
      } else {
        out += "the search did not get that far";
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
  // The cast makes both sides signed, so the comparison does not turn pattern_count into an
  // unsigned number.
  if (facts.pattern_count > static_cast<long long>(facts.patterns.size())) {
    out += "<p class=\"note\">The report has ";
    append_number(out, facts.pattern_count);
    out += " New patterns; the table lists the first ";
    append_number(out, static_cast<long long>(facts.patterns.size()));
    out += ".</p>\n";
  }
}

void append_parameters(std::string& out, const summary& facts) {
  out += "<h3>Parameters</h3>\n";
  if (facts.parameters.empty()) {
    out += "<p class=\"note\">The report ends before its parameter listing.</p>\n";
    return;
  }
  out += "<dl class=\"params\">\n";
  for (const parameter& p : facts.parameters) {
    out += "<div>";
    append_element(out, "dt", "", p.name);
    append_element(out, "dd", "", shown_value(p));
    out += "</div>\n";
  }
  out += "</dl>\n";
}

}  // namespace

// Compares names and values as exact text. Any value outside the known codes reaches the last
// return unchanged, so an unexpected setting is shown as it stands instead of being hidden.
std::string shown_value(const parameter& p) {
  static constexpr std::string_view kSwitches[] = {
      "PROBABILITIES",    "SHOW_AL_STRUCTURE",
      "SHOW_H_STRUCTURE", "SHOW_UNSELECTED_ALIGNMENTS",
      "VERBOSE",          "SHOW_ALL_PARSING_ALIGNMENTS"};
  for (std::string_view name : kSwitches) {
    if (p.name != name) continue;
    if (p.value == "1") return "ON";
    if (p.value == "0") return "OFF";
  }
  // A code without a word here, such as "1", is shown bare.
  if (p.name == "USE_ABBREVIATIONS") {
    if (p.value == "0") return "OFF (0)";
    if (p.value == "2") return "LETTERS (2)";
    if (p.value == "3") return "DIGITS (3)";
  }
  if (p.name == "ORIENTATION") {
    if (p.value == "0") return "LANDSCAPE (0)";
    if (p.value == "1") return "PORTRAIT (1)";
  }
  return p.value;
}

// The verdict must have been judged from these same facts: the grammar table joins its range of
// New patterns and its naive scores with the IDs and scores found in facts.
void append_summary(std::string& out, const summary& facts, const verdict& outcome,
                    std::string_view end_id) {
  out += "<section id=\"summary\">\n<h2>Summary</h2>\n";
  append_end(out, facts.end, outcome, end_id);
  append_grammars(out, facts, outcome);
  append_patterns(out, facts);
  append_parameters(out, facts);
  out += "</section>\n";
}

}  // namespace view
