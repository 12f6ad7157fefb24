#include "view/page.h"

#include <algorithm>

#include "view/contents.h"
#include "view/grammar_tables.h"
#include "view/html.h"
#include "view/plot_chart.h"
#include "view/plot_file.h"
#include "view/report_sections.h"
#include "view/summary.h"
#include "view/summary_view.h"

namespace view {
namespace {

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
.status{margin:8px 0 16px;padding:10px 16px;border-left:5px solid;border-radius:6px}
.status p{margin:4px 0}
.status.ok{border-color:var(--good);background:#edf7ef}
.status.fatal{border-color:var(--bad);background:#fbeeed}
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
// or close every folded section. The page needs none of it.
constexpr std::string_view kScript = R"(<script>
(function(){
function openTarget(){
var id=decodeURIComponent(location.hash.slice(1));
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
</script>
)";

void append_head(std::string& out, std::string_view title) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"novric-view\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n";
  out += kStyle;
  out += "</head>\n<body>\n";
}

void append_tail(std::string& out) {
  out += kScript;
  out += "</body>\n</html>\n";
}

std::size_t line_count(std::string_view text) {
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

// The text in <pre>. The newline after <pre> is dropped by HTML parsing,
// so a text that begins with one keeps it.
void append_pre(std::string& out, std::string_view text) {
  out += "<pre>\n";
  append_escaped(out, text);
  out += "</pre>\n";
}

void append_section(std::string& out, std::string_view report, const section& s) {
  const std::string_view text = section_text(report, s);
  const std::size_t lines = line_count(text);
  out += "<section class=\"part\" id=\"";
  out += s.id;
  out += "\">\n";
  if (lines > kFoldLines) {
    out += "<details>\n<summary>";
    append_element(out, "h3", "", s.title);
    out += "<span class=\"size\">";
    append_number(out, static_cast<long long>(lines));
    out += " lines</span></summary>\n";
    append_pre(out, text);
    out += "</details>\n";
  } else {
    append_element(out, "h3", "", s.title);
    out += '\n';
    append_pre(out, text);
  }
  out += "</section>\n";
}

void append_report(std::string& out, std::string_view report, const split_report& split) {
  out +=
      "<section id=\"report\">\n<h2>The report</h2>\n<p class=\"source\">Every section as it "
      "stands in the report; long ones are folded.</p>\n"
      "<div id=\"report-tools\" hidden><button type=\"button\" data-open=\"1\">Open all"
      "</button><button type=\"button\" data-open=\"0\">Close all</button></div>\n";
  for (const section& s : split.sections) append_section(out, report, s);
  out += "</section>\n";
}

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

void append_chart_section(std::string& out, const page_input& input) {
  const plot_data data = read_plot(input.plot);
  out += "<section id=\"chart\">\n<h2>Chart of the plot file</h2>\n<p class=\"source\">";
  append_escaped(out, input.plot_name);
  out += ": the sizes in bits after each New pattern.</p>\n";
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
  append_plot_chart(out, data);
  append_plot_table(out, data);
  out += "</section>\n";
}

void append_not_a_report(std::string& out, const page_input& input) {
  out += "<section id=\"summary\">\n<h2>Not a NOVRIC report</h2>\n<p class=\"status fatal\">";
  if (input.report.empty()) {
    out += "The file is empty.";
  } else {
    out += "The file (";
    append_number(out, static_cast<long long>(input.report.size()));
    out +=
        " bytes) does not begin as a NOVRIC report does, with &quot;NOVRIC version&quot; "
        "or a message that a file could not be opened.";
  }
  out += "</p>\n";
  if (!input.report.empty()) {
    constexpr std::size_t kShown = 4096;
    out += "<h3>The beginning of the file</h3>\n";
    append_pre(out, input.report.substr(0, kShown));
    if (input.report.size() > kShown) out += "<p class=\"note\">(and more)</p>\n";
  }
  out += "</section>\n";
}

}  // namespace

std::string render_page(const page_input& input) {
  std::string out;
  out.reserve(input.report.size() + input.report.size() / 4 + 65536);
  append_head(out, "NOVRIC report " + std::string(input.report_name));
  out += "<header class=\"top\">\n<h1>NOVRIC report</h1>\n<p>";
  append_escaped(out, input.report_name);
  if (input.has_plot) {
    out += " &middot; plot file ";
    append_escaped(out, input.plot_name);
  }
  out += "</p>\n";

  const split_report split = split_into_sections(input.report);
  if (!split.is_report) {
    out += "</header>\n<main>\n";
    append_not_a_report(out, input);
    if (input.has_plot) append_chart_section(out, input);
    out += "</main>\n";
    append_tail(out);
    return out;
  }

  const summary facts = summarize(input.report, split);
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

  std::string_view end_id;
  if (split.sections.back().kind == section_kind::end) end_id = split.sections.back().id;
  append_summary(out, facts, end_id);
  page_parts parts;
  parts.chart = input.has_plot;
  parts.grammars = has_grammar_tables(split);
  append_contents(out, split, facts, parts);
  if (parts.chart) append_chart_section(out, input);
  if (parts.grammars) append_grammar_tables(out, input.report, split);
  append_report(out, input.report, split);
  out += "</main>\n";
  append_tail(out);
  return out;
}

}  // namespace view
