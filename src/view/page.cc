/*
 * Builds the HTML page of a report from two passes over it. The first pass sends each section
 * through a section_folder to the collectors of the summary, contents, grammar tables and classes;
 * what they gathered makes the top of the page. The second pass folds the sections in the same
 * way, so that it meets the same ids that the contents were built from, and copies their text into
 * the page. Text gathers in one page_out, which is spilled between parts and must be flushed at
 * the end. Text from the input files goes in through the escaping helpers, while the style and the
 * script go in as they stand.
 */
#include "view/page.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "view/class_listing.h"
#include "view/classes_section.h"
#include "view/contents.h"
#include "view/grammar_tables.h"
#include "view/html.h"
#include "view/page_sections.h"
#include "view/plot_chart.h"
#include "view/plot_file.h"
#include "view/report_sections.h"
#include "view/sha256.h"
#include "view/summary.h"
#include "view/summary_view.h"
#include "view/verdict.h"

namespace view {
namespace {

// The content-security policy of the page, which allows only its script.
std::string page_policy();

// Holds its own <style> tags, so append_head and users of page_style put it in whole and
// unescaped. The :target rule names both shapes that append_section writes, a bare h3 and a
// details with a summary, so a change to that markup needs a change here. Give #report-tools no
// display value: it would override the hidden attribute that keeps the buttons out of sight until
// the script runs.
constexpr std::string_view kStyle = R"(<style>
:root{--fg:#1d2330;--muted:#5d6677;--line:#d8dce4;--soft:#f4f6f9;--accent:#1f5fa8;
--bad:#b3261e;--good:#1e7b34;--mark:#fff4bf}
*{box-sizing:border-box}
html{scroll-padding-top:8px}
body{margin:0;color:var(--fg);background:#fff;
font:15px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif}
a{color:var(--accent);text-decoration:none}
a:hover{text-decoration:underline}
header.top{padding:18px 32px 14px;background:var(--soft);border-bottom:1px solid var(--line)}
header.top h1{margin:0;font-size:24px}
header.top p{margin:4px 0 0;color:var(--muted)}
main{padding:4px 32px 56px;max-width:1440px}
h2{font-size:20px;margin:34px 0 12px;padding-bottom:4px;border-bottom:2px solid var(--line)}
h3{font-size:16px;margin:22px 0 8px}
pre,code,.mono,.num,.patterns,dl.params{
font-family:ui-monospace,"DejaVu Sans Mono",Menlo,Consolas,monospace;font-size:13px}
pre{white-space:pre;overflow-x:auto;tab-size:8;margin:6px 0 0;padding:10px 12px;
line-height:1.35;background:var(--soft);border:1px solid var(--line);border-radius:6px}
.scroll{overflow-x:auto}
table{border-collapse:collapse;margin:6px 0 14px}
th,td{border:1px solid var(--line);padding:4px 10px;text-align:left;vertical-align:top}
thead th{background:var(--soft);font-weight:600;white-space:nowrap}
tbody th{font-weight:600;white-space:nowrap}
td.num{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
td.mono,.patterns div{white-space:pre}
tbody tr:nth-child(even){background:#fafbfc}
table.grammars tbody tr:first-child{background:#eef4fb}
.other-grammars table.grammars tbody tr:first-child{background:none}
.status{margin:8px 0 16px;padding:10px 16px;border-left:5px solid;border-radius:6px}
.status p{margin:4px 0}
.status.ok{border-color:var(--good);background:#edf7ef}
.status.fatal{border-color:var(--bad);background:#fbeeed}
.status.warn{border-color:#b26a00;background:#fff6e5}
p.verdict{font-weight:600}
pre.message{background:#fff;max-height:16em}
dl.params{display:grid;grid-template-columns:repeat(auto-fill,minmax(310px,1fr));
gap:0 28px;margin:6px 0}
dl.params div{display:flex;justify-content:space-between;gap:12px;
border-bottom:1px dotted var(--line);padding:2px 0}
dl.params dt{color:var(--muted)}
dl.params dd{margin:0;font-weight:600;white-space:pre}
ol.toc{padding-left:22px;margin:6px 0}
ol.toc-sections{columns:3 260px;column-gap:32px;padding-left:44px;margin:4px 0}
ol.toc li,ol.toc-sections li{margin:1px 0;break-inside:avoid}
.toc-label{margin:10px 0 2px 22px}
table.toc-patterns{margin-left:22px}
table.toc-patterns td{white-space:nowrap}
section.part{margin:10px 0 14px}
section.part h3{margin:0 0 2px}
details>summary{cursor:pointer;padding:4px 2px;border-radius:4px}
details>summary:hover{background:var(--soft)}
details>summary h3{display:inline}
.size{color:var(--muted);font-size:13px;margin-left:8px}
.note,.source{color:var(--muted)}
.note{font-style:italic}
:target>h3,:target>details>summary{background:var(--mark)}
svg.chart{display:block;max-width:100%;height:auto;border:1px solid var(--line);
border-radius:6px}
#report-tools{margin:8px 0}
#report-tools button{font:inherit;font-size:13px;margin-right:6px;padding:2px 10px}
</style>
)";

// Opens the folded section that the address names; adds buttons that open
// or close every folded section. The page needs none of it. The text
// between the tags, byte for byte, is what the policy's hash names.
constexpr std::string_view kScript = R"(
(function(){
function openTarget(){
var id;
try{id=decodeURIComponent(location.hash.slice(1));}catch(err){id=location.hash.slice(1);}
var e=id&&document.getElementById(id);
if(!e)return;
var d=e.tagName==="DETAILS"?e:e.querySelector(":scope>details");
if(!d)d=e.closest("details");
if(d&&!d.open){d.open=true;e.scrollIntoView();}
}
window.addEventListener("hashchange",openTarget);
openTarget();
var tools=document.getElementById("report-tools");
if(!tools)return;
tools.hidden=false;
tools.addEventListener("click",function(ev){
var v=ev.target.getAttribute("data-open");
if(v===null)return;
document.querySelectorAll("#report details").forEach(function(d){d.open=v==="1";});
});
})();
)";

// Opens the document up to <body>. The policy stands ahead of the style because a policy in a
// <meta> element does not govern what comes before it. The title is escaped since it carries the
// report's name.
void append_head(std::string& out, std::string_view title) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  out += page_policy();
  out +=
      "\">\n"
      "<meta name=\"generator\" content=\"novric-view\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n";
  out += kStyle;
  out += "</head>\n<body>\n";
}

// The script stands at the end of the body because it runs at once and looks up sections and
// buttons by id; placed earlier, it would find none of them.
void append_tail(std::string& out) {
  out += "<script>";
  out += kScript;
  out += "</script>\n</body>\n</html>\n";
}

// Appends the escaped bytes [begin, end) of the report, a megabyte at a
// time, handing the page on after each.
void append_text(page_out& page, const byte_source& report, std::size_t begin, std::size_t end) {
  // The four spare bytes leave room for a UTF-8 sequence carried over from the piece before. For a
  // section of 3 MiB the buffer has 1048580 bytes; if the first piece ends two bytes into a
  // three-byte character, those two are held and the next read asks for 1048578.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::string buffer(std::min(kChunk, end - begin) + 4, '\0');
  std::size_t at = begin;
  std::size_t held = 0;  // bytes of a sequence that the next piece completes
  while (true) {
    const std::size_t want = std::min(buffer.size() - held, end - at);
    const std::size_t got = report.read_at(at, buffer.data() + held, want);
    at += got;
    const std::size_t total = held + got;
    // A read that gives nothing also ends the loop, or a file that turns out shorter than the
    // section's range would keep it running forever.
    const bool last = at >= end || got == 0;
    const std::string_view piece(buffer.data(), total);
    // Before the last piece, a sequence cut at the end is held back, so that escaping does not see
    // half a character. In the last piece nothing can complete it, so all the bytes go out.
    const std::size_t now = last ? total : whole_sequences(piece);
    append_escaped(page.text(), piece.substr(0, now));
    held = total - now;
    // Moves the held bytes to the front, where the next read continues right behind them.
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(now),
              buffer.begin() + static_cast<std::ptrdiff_t>(total), buffer.begin());
    // Spilling after each piece keeps a huge section from gathering in the page's buffer: less
    // than a megabyte stays behind before the next escaped piece is added.
    page.spill();
    if (last) return;
  }
}

// The text in <pre>. The newline after <pre> is dropped by HTML parsing,
// so a text that begins with one keeps it.
void append_pre(page_out& page, const byte_source& report, const section& s) {
  page.text() += "<pre>\n";
  append_text(page, report, s.begin, s.end);
  page.text() += "</pre>\n";
}

// Writes one section under its id, the anchor that links and the script's openTarget look for. The
// reference out stays good across append_pre, though a spill there may empty the string, because
// page_out clears its text and never replaces it.
void append_section(page_out& page, const byte_source& report, const section& s) {
  std::string& out = page.text();
  out += "<section class=\"part\" id=\"";
  out += s.id;
  out += "\">\n";
  // A section of 40 lines stays open and one of 41 is folded. A run of joined sections is folded
  // whatever its length.
  const bool folded = s.lines > kFoldLines || s.kind == section_kind::more;
  if (folded) {
    out += "<details>\n<summary>";
    append_element(out, "h3", "", s.title);
    out += "<span class=\"size\">";
    append_number(out, static_cast<long long>(s.lines));
    out += s.lines == 1 ? " line" : " lines";
    out += "</span></summary>\n";
  } else {
    append_element(out, "h3", "", s.title);
    out += '\n';
  }
  // A run gets a note, since its title stands for many sections: s.parts is the number it joined.
  if (s.kind == section_kind::more) {
    out += "<p class=\"note\">The report has more than ";
    append_number(out, static_cast<long long>(kMostSections));
    out +=
        " sections of New patterns; from here on each run of them is shown in one piece. "
        "This one holds ";
    append_number(out, static_cast<long long>(s.parts));
    out += " sections.</p>\n";
  }
  append_pre(page, report, s);
  if (folded) page.text() += "</details>\n";
  page.text() += "</section>\n";
}

// Makes the second pass. The ids "report" and "report-tools" and the data-open values are what
// kScript looks for, so they must change together. The buttons start hidden because they do
// nothing without the script.
void append_report(page_out& page, const page_files& files) {
  page.text() +=
      "<section id=\"report\">\n<h2>The report</h2>\n<p class=\"source\">Every section as it "
      "stands in the report; long ones are folded.</p>\n"
      "<div id=\"report-tools\" hidden><button type=\"button\" data-open=\"1\">Open all"
      "</button><button type=\"button\" data-open=\"0\">Close all</button></div>\n";
  const byte_source& report = *files.report;
  // The folder keeps a reference to this function, not a copy, so it needs a name and must outlive
  // the folder; a lambda passed straight in would leave the reference dangling. Sections inside a
  // run come with anchored false and are skipped here, as the run itself follows as one section
  // with their text.
  const std::function<void(const section&, bool)> write = [&](const section& s, bool anchored) {
    if (anchored) append_section(page, report, s);
  };
  section_folder folder(write);
  scan_sections(report, files.report_name, [&](const section& s) { folder.take(s); });
  // Hands on a run that is still open when the report ends; without this call its text would be
  // missing from the page.
  folder.finish();
  page.text() += "</section>\n";
}

// Shows the fields as text from the plot file rather than reformatting the parsed values, so no
// digits are lost. The header cells must keep the order of the fields in row.text.
void append_plot_table(std::string& out, const plot_data& data) {
  if (data.rows.empty()) return;
  out +=
      "<details>\n<summary>The plot file's numbers</summary>\n<div class=\"scroll\">"
      "<table class=\"plot\">\n<thead><tr><th>New pattern</th><th>G</th><th>E</th>"
      "<th>G + E</th><th>G (naive)</th><th>E (naive)</th><th>G + E (naive)</th>"
      "<th>G (raw)</th></tr></thead>\n<tbody>\n";
  for (const plot_row& row : data.rows) {
    out += "<tr>";
    for (std::string_view field : row.text) append_element(out, "td", "num", field);
    out += "</tr>\n";
  }
  out += "</tbody>\n</table></div>\n</details>\n";
}

// Puts the notes on what was left out or thinned ahead of the drawing, so that a reader knows the
// limits of the chart before reading it.
void append_chart_section(std::string& out, const page_files& files, const plot_data& data) {
  out += "<section id=\"chart\">\n<h2>Chart of the plot file</h2>\n<p class=\"source\">";
  append_escaped(out, files.plot_name);
  out += ": the sizes in bits after each New pattern.</p>\n";
  // An empty file gets no note about its header, since append_plot_chart says that the file is
  // empty.
  if (!data.empty && !data.header_ok) {
    out +=
        "<p class=\"note\">The file does not begin with the header line that NOVRIC writes; "
        "its lines of numbers are drawn anyway.</p>\n";
  }
  if (data.skipped > 0) {
    out += "<p class=\"note\">";
    append_number(out, data.skipped);
    out += data.skipped == 1 ? " line is" : " lines are";
    out += " not a line of eight numbers and left out.</p>\n";
  }
  if (data.out_of_range > 0) {
    out += "<p class=\"note\">";
    append_number(out, data.out_of_range);
    out += data.out_of_range == 1 ? " value is" : " values are";
    out += " beyond &plusmn;1e300 and not drawn.</p>\n";
  }
  // A stride above 1 means that rows holds a thinned choice of the file's lines, while row_count
  // still counts them all.
  if (data.stride > 1) {
    out += "<p class=\"note\">The file has ";
    append_number(out, data.row_count);
    out += " lines of numbers: the chart draws, and the table lists, ";
    append_number(out, static_cast<long long>(data.rows.size()));
    out += " of them: one line in every ";
    append_number(out, data.stride);
    out += ", and the last.</p>\n";
  }
  if (data.restart_count > 0) {
    out += "<p class=\"note\">The beam of grammars started again ";
    if (data.restart_count == 1) {
      out += "once";
    } else {
      append_number(out, data.restart_count);
      out += " times";
    }
    out +=
        " after New patterns that got no grammar (the dashed lines); the best grammar's "
        "lines start again there, and the last explains only the New patterns from ";
    char start[32];
    // Fifteen significant digits keep a large pattern number whole: 1234567 prints as such, where
    // plain %g would give 1.23457e+06. The longest result, with sign, point and exponent, takes 22
    // characters and fits the buffer.
    std::snprintf(start, sizeof start, "%.15g", data.run_start);
    out += start;
    out += " on.";
    // restarts may hold fewer entries than restart_count, and the chart draws a mark for each
    // entry in the list, so the text says how many are marked.
    if (data.restart_count > static_cast<long long>(data.restarts.size())) {
      out += " The chart marks the first ";
      append_number(out, static_cast<long long>(data.restarts.size()));
      out += ".";
    }
    out += "</p>\n";
  }
  // With no rows, the chart function writes a message in place of the drawing, and the table
  // writes nothing.
  append_plot_chart(out, data);
  append_plot_table(out, data);
  out += "</section>\n";
}

// The hash is computed from kScript itself, the same bytes that append_tail writes, so an edit to
// the script needs no change here. base-uri and form-action are named because default-src does not
// cover them. Inline styles are allowed for the sake of the <style> element; anything loaded from
// elsewhere is refused.
std::string page_policy() {
  return "default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-" +
         sha256_base64(kScript) + "'; base-uri 'none'; form-action 'none'";
}

}  // namespace

// The view is of a string literal, so it stays valid for the whole run.
std::string_view page_style() { return kStyle; }

// Tests for an empty file first, so that it gets a message of its own rather than the one about a
// wrong beginning.
void check_report_start(std::string_view first_bytes, std::string_view name) {
  if (first_bytes.empty()) {
    throw input_error("'" + std::string(name) + "' is empty: not a NOVRIC report");
  }
  if (!begins_as_report(first_bytes)) {
    throw input_error("'" + std::string(name) +
                      "' is not a NOVRIC report: it does not begin with \"NOVRIC version\" or "
                      "a message that a file could not be opened");
  }
}

void write_page(const page_files& files, page_sink& sink) {
  const byte_source& report = *files.report;
  // Reads at most 64 bytes, then trims the string to what the read gave, so that no zero padding
  // reaches the check. A wrong file is turned down here, before the full scan.
  std::string start(std::min<std::size_t>(report.size(), 64), '\0');
  start.resize(report.read_at(0, start.data(), start.size()));
  check_report_start(start, files.report_name);

  // The first pass: what the top of the page needs, in bounded memory.
  summary_reader facts_reader(report);
  contents_builder contents;
  grammar_tables tables;
  report_classes classes;
  std::string end_id;
  // Named for the same reason as in append_report: the folder holds a reference to it. A run is
  // kept from facts_reader because its sections have already come one by one, and taking it too
  // would count them twice. end_id stays empty when the scan yields no end section.
  const std::function<void(const section&, bool)> gather = [&](const section& s, bool anchored) {
    if (s.kind != section_kind::more) facts_reader.take(s, anchored);
    contents.take(s, anchored);
    tables.take(s);
    classes.take(s);
    if (s.kind == section_kind::end) end_id = s.id;
  };
  section_folder folder(gather);
  const report_end end =
      scan_sections(report, files.report_name, [&](const section& s) { folder.take(s); });
  // Must come before the contents are written, so that a run at the end of the report gets its
  // entry.
  folder.finish();
  // The summary can be closed only now, as it needs the report_end that the scan returns. The plot
  // and classes are also read before the page is begun, so an input_error from any of these steps
  // leaves the sink untouched. Later reads of the report can still fail after part of the page has
  // gone out.
  const summary facts = facts_reader.finish(end);
  const plot_data plot = files.plot ? read_plot(*files.plot, files.plot_name) : plot_data{};
  const class_listing learned = classes.finish(report);

  page_out page(sink);
  std::string& out = page.text();
  append_head(out, "NOVRIC report " + std::string(files.report_name));
  out += "<header class=\"top\">\n<h1>NOVRIC report</h1>\n<p>";
  append_escaped(out, files.report_name);
  if (files.plot != nullptr) {
    out += " &middot; plot file ";
    append_escaped(out, files.plot_name);
  }
  out += "</p>\n";
  if (!facts.input_file.empty() || !facts.time.empty()) {
    out += "<p>";
    if (!facts.input_file.empty()) {
      out += "Corpus ";
      append_escaped(out, facts.input_file);
    }
    if (!facts.input_file.empty() && !facts.time.empty()) out += " &middot; ";
    if (!facts.time.empty()) {
      out += "run at ";
      append_escaped(out, facts.time);
    }
    out += "</p>\n";
  }
  out += "</header>\n<main>\n";
  // The null pointer tells judge that no plot file was given, which an empty plot_data could not
  // tell apart from an empty file.
  append_summary(out, facts, judge(facts, files.plot != nullptr ? &plot : nullptr), end_id);
  page.spill();
  // The same flags go to the contents and guard the parts below, so that the list and the page
  // agree. The chart counts as present whenever a plot file was given, even an empty one, since
  // its section then explains why nothing is drawn.
  page_parts parts;
  parts.chart = files.plot != nullptr;
  parts.grammars = tables.any();
  parts.classes = learned.has_grammar;
  contents.append(out, facts, parts);
  page.spill();
  if (parts.chart) append_chart_section(out, files, plot);
  page.spill();
  if (parts.grammars) tables.append(page, report);
  if (parts.classes) append_classes_section(out, learned, files.result, files.result_name);
  page.spill();

  // The second pass: the report's sections.
  append_report(page, files);
  page.text() += "</main>\n";
  append_tail(page.text());
  // spill leaves anything under a megabyte in the buffer, and page_out has no destructor that
  // writes it, so without this flush the end of the page would be lost.
  page.flush();
}

// Sets files.plot and files.result only when the flags say so, which keeps an empty plot file
// distinct from none. The sources and result are locals that files points to, so they must live
// until write_page returns.
std::string render_page(const page_input& input) {
  const memory_source report(input.report);
  const memory_source plot(input.plot);
  page_files files;
  files.report_name = input.report_name;
  files.report = &report;
  files.plot_name = input.plot_name;
  if (input.has_plot) files.plot = &plot;
  result_facts result;
  if (input.has_result) {
    result = read_result_file(memory_source(input.result), input.result_name);
    files.result_name = input.result_name;
    files.result = &result;
  }
  string_sink sink;
  write_page(files, sink);
  // text() returns a reference, so without the move the whole page would be copied; the sink is
  // not used again.
  return std::move(sink.text());
}

}  // namespace view
