#include "view/summary_view.h"

#include "view/html.h"

namespace view {
namespace {

void append_cell(std::string& out, std::string_view text, std::string_view css_class = "") {
  append_element(out, "td", css_class, text);
}

void append_end(std::string& out, const report_end& end, std::string_view end_id) {
  if (end.completed) {
    out +=
        "<p class=\"status ok\"><strong>The run completed.</strong> The report ends with its "
        "statistics.</p>\n";
    return;
  }
  out += "<div class=\"status fatal\"><p><strong>";
  out += end.cut_off ? "The report is cut off:</strong> it stops in mid-line, before the run "
                       "ended. Its last text is:"
                     : "The run ended early</strong> with this message:";
  out += "</p>\n<pre class=\"message\">\n";
  append_escaped(out, end.message);
  out += "</pre>\n";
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

void append_grammar_row(std::string& out, std::string_view label, bool present,
                        const grammar_listing& g) {
  out += "<tr><th scope=\"row\">";
  append_escaped(out, label);
  out += "</th>";
  if (!present) {
    out += "<td colspan=\"4\" class=\"note\">not in the report</td></tr>\n";
    return;
  }
  append_cell(out, "ID" + g.id, "num");
  append_cell(out, g.g, "num");
  append_cell(out, g.e, "num");
  append_cell(out, g.score, "num");
  out += "</tr>\n";
}

void append_grammars(std::string& out, const summary& facts) {
  if (!facts.has_best_grammar && !facts.has_cleaned_grammar && !facts.has_naive_grammar) {
    out += "<h3>Grammars</h3>\n<p class=\"note\">The report lists no grammar.</p>\n";
    return;
  }
  out +=
      "<h3>Grammars</h3>\n<table class=\"figures\">\n<thead><tr><th></th><th>Grammar</th>"
      "<th>G</th><th>E</th><th>Score (G + E)</th></tr></thead>\n<tbody>\n";
  append_grammar_row(out, "Best grammar (final set)", facts.has_best_grammar, facts.best_grammar);
  append_grammar_row(out, "Best grammar, cleaned up", facts.has_cleaned_grammar,
                     facts.cleaned_grammar);
  append_grammar_row(out, "Naive grammar", facts.has_naive_grammar, facts.naive_grammar);
  out += "</tbody>\n</table>\n";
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
      out += "<td colspan=\"6\" class=\"note\">";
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
    append_element(out, "dd", "", p.value);
    out += "</div>\n";
  }
  out += "</dl>\n";
}

}  // namespace

void append_summary(std::string& out, const summary& facts, std::string_view end_id) {
  out += "<section id=\"summary\">\n<h2>Summary</h2>\n";
  append_end(out, facts.end, end_id);
  append_grammars(out, facts);
  append_patterns(out, facts);
  append_parameters(out, facts);
  out += "</section>\n";
}

}  // namespace view
