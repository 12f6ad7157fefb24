#include "view/page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "view/page_sections.h"
#include "view/report_sections.h"
#include "view/sha256.h"
#include "view/small_report.h"

namespace view {
namespace {

// The values of every attribute="..." of the given name in html.
std::set<std::string> attribute_values(const std::string& html, const std::string& name) {
  std::set<std::string> values;
  const std::string start = " " + name + "=\"";
  for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
    const std::size_t begin = at + start.size();
    values.insert(html.substr(begin, html.find('"', begin) - begin));
  }
  return values;
}

// Every link within the page names an element of the page.
void expect_links_resolve(const std::string& html) {
  const std::set<std::string> ids = attribute_values(html, "id");
  for (const std::string& href : attribute_values(html, "href")) {
    ASSERT_FALSE(href.empty());
    ASSERT_EQ(href[0], '#') << href;
    EXPECT_EQ(ids.count(href.substr(1)), 1u) << href;
  }
}

std::string page_of(std::string_view report, std::string_view plot = {}, bool has_plot = false) {
  page_input input;
  input.report_name = "demo.report";
  input.report = report;
  input.has_plot = has_plot;
  input.plot_name = "demo.plot";
  input.plot = plot;
  return render_page(input);
}

TEST(Page, CompleteReportWithPlot) {
  const std::string html =
      page_of(kSmallReport,
              "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n"
              "1, 10.00, 1.00, 11.00, 12.00, 1.00, 13.00, 11.00\n"
              "2, 20.50, 2.00, 22.50, 25.00, 2.00, 27.00, 24.00\n",
              true);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  expect_links_resolve(html);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<table class=\"grammars\">"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"num\">ID7</td>"), std::string::npos);
  EXPECT_NE(html.find("<div>ID5: (&lt; %2 5 a c &gt;)</div>"), std::string::npos);
  EXPECT_NE(html.find("The run completed."), std::string::npos);
  EXPECT_NE(html.find("<p class=\"verdict\">The best grammar of New patterns 1 to 2 has G + "
                      "E 22.50 against 27.00 for the naive grammar of the same patterns, "
                      "16.67% smaller.</p>"),
            std::string::npos);
  EXPECT_NE(html.find("<dd>ON</dd>"), std::string::npos);  // PROBABILITIES = 1
  // The best grammar stands open, the other one is folded behind it.
  EXPECT_NE(html.find("<details class=\"other-grammars\">\n<summary>The other 1 grammar"),
            std::string::npos);
  const std::size_t folded = html.find("<details class=\"other-grammars\">");
  EXPECT_LT(html.find("<td class=\"num\">ID7</td>"), folded);
  EXPECT_GT(html.find("<td class=\"num\">ID8</td>"), folded);
  EXPECT_NE(html.find("ID3 (&lt; %S 0 a b &gt;)"), std::string::npos);
  EXPECT_EQ(html.find("http:"), std::string::npos);  // nothing to fetch
  // The classes learned: the cleaned best grammar declares none.
  EXPECT_NE(html.find("<section id=\"classes-learned\">\n<h2>Classes learned</h2>"),
            std::string::npos);
  EXPECT_NE(html.find("<a href=\"#classes-learned\">Classes learned</a>"), std::string::npos);
  EXPECT_NE(html.find("<p>The best grammar has no classes.</p>"), std::string::npos);
}

TEST(Page, ClassesLearnedWithTheResultFile) {
  // The small report with a class in its renamed best grammar, and a result
  // file of the same grammar whose alignment of New pattern 2 holds ID4.
  std::string report(kSmallReport);
  const std::string cleaned = "ID30: (< 4 a b >)";
  report.replace(report.find(cleaned), cleaned.size(), "ID30: (< %1 4 a b >)");
  const std::string renamed = "ID30: (< 1 a b >)";
  report.replace(report.find(renamed), renamed.size(), "ID30: (< %1 1 a b >)");
  const std::string result =
      "{\"format\": \"novric-result/1\", \"end\": {\"status\": \"complete\"},"
      " \"best_grammar\": {\"id\": 7, \"new_patterns_explained\": [1, 2],"
      " \"cleaned\": {\"id\": 9}, \"cleaned_renamed\": true, \"alignments\": ["
      "{\"new_pattern\": 1, \"alignment\": {\"rows\": [{\"pattern\": 1}, {\"pattern\": 5}]}},"
      "{\"new_pattern\": 2, \"alignment\": {\"rows\": [{\"pattern\": 2}, {\"pattern\": 4}]}}]},"
      " \"classes\": [{\"name\": \"%1\", \"formed_name\": \"%1\", \"given_name\": null,"
      " \"members\": [{\"pattern\": 4, \"cleaned_pattern\": 30, \"contents\": [\"a\", \"b\"]}]}]}";
  page_input input;
  input.report_name = "demo.report";
  input.report = report;
  input.has_result = true;
  input.result_name = "demo.json";
  input.result = result;
  const std::string html = render_page(input);
  expect_links_resolve(html);
  const std::size_t at = html.find("<section id=\"classes-learned\">");
  ASSERT_NE(at, std::string::npos);
  const std::string section = html.substr(at, html.find("</section>", at) - at);
  EXPECT_NE(section.find("read from the result file demo.json"), std::string::npos) << section;
  EXPECT_NE(section.find("<td class=\"mono\">%1</td><td class=\"mono\"></td>"
                         "<td class=\"mono\">%1</td><td class=\"patterns\"><div>a b</div></td>"
                         "<td class=\"patterns\"><div>2</div></td>"),
            std::string::npos)
      << section;
}

TEST(Page, FoldsLongSections) {
  std::string report(kSmallReport);
  std::string factors;
  for (std::size_t i = 1; i <= kFoldLines; ++i) factors += std::to_string(i) + " 0.5\n";
  report.insert(report.find("0 1\n") + 4, factors);
  const std::string html = page_of(report);
  EXPECT_NE(html.find("<section class=\"part\" id=\"scaling\">\n<details>\n<summary><h3>"
                      "Corpus size and scaling factors</h3><span class=\"size\">46 lines"),
            std::string::npos);
  EXPECT_NE(html.find("<section class=\"part\" id=\"header\">\n<h3>Header</h3>\n<pre>\n"),
            std::string::npos);
}

TEST(Page, HostileBytesStayText) {
  std::string report(kSmallReport.substr(0, 400));
  report += "\n<script>alert('x')</script>\r\n";
  report += std::string("\0\x01\xff\xfe\xc3", 5);
  report += "\n\n\"></pre><a href=\"http://x\">\n\n";
  std::uint32_t state = 7;
  for (int i = 0; i < 5000; ++i) {
    state = state * 1664525u + 1013904223u;
    report += static_cast<char>(state >> 24);
  }
  const std::string html = page_of(report);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_EQ(html.find("href=\"http"), std::string::npos);
  EXPECT_EQ(html.find('\0'), std::string::npos);
  EXPECT_EQ(html.find('\r'), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("The report is cut off"), std::string::npos);
  expect_links_resolve(html);
}

// The message that rendering the page ends with, empty when it does not fail.
std::string refusal_of(std::string_view report) {
  try {
    page_of(report);
  } catch (const input_error& e) {
    return e.what();
  }
  return "";
}

TEST(Page, EmptyAndForeignFilesAreRefused) {
  EXPECT_EQ(refusal_of(""), "'demo.report' is empty: not a NOVRIC report");
  struct example {
    std::string text;
    std::string says;
  };
  const example cases[] = {
      {"PK\x03\x04<b>zip</b>", "does not begin with \"NOVRIC version\""},
      {std::string(100000, '\0'), "does not begin with \"NOVRIC version\""},
      {"NOVRIC version 9.2\n" + std::string(kMostNulBytes + 1, '\0'),
       "'demo.report' is not a NOVRIC report: it holds more than 65536 NUL bytes"},
  };
  for (const example& c : cases) {
    EXPECT_NE(refusal_of(c.text).find(c.says), std::string::npos) << c.says;
  }
}

std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

// The policy, read from the page, allows its one script by its hash, and
// no inline script besides.
TEST(Page, PolicyNamesTheScriptByItsHash) {
  const std::string html = page_of(kSmallReport);
  const std::string start = "http-equiv=\"Content-Security-Policy\" content=\"";
  const std::size_t at = html.find(start);
  ASSERT_NE(at, std::string::npos);
  const std::string policy =
      html.substr(at + start.size(), html.find('"', at + start.size()) - at - start.size());
  EXPECT_EQ(count_of(html, "<script>"), 1u);
  const std::size_t body = html.find("<script>") + 8;
  const std::string script = html.substr(body, html.find("</script>", body) - body);
  EXPECT_NE(policy.find("script-src 'sha256-" + sha256_base64(script) + "'"), std::string::npos)
      << policy;
  EXPECT_EQ(count_of(policy, "'unsafe-inline'"), 1u);  // the style sheet's
  EXPECT_NE(policy.find("style-src 'unsafe-inline';"), std::string::npos);
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
  EXPECT_NE(policy.find("base-uri 'none'"), std::string::npos);
  EXPECT_NE(policy.find("form-action 'none'"), std::string::npos);
  // A malformed address fragment does not stop the script.
  EXPECT_NE(script.find("try{id=decodeURIComponent("), std::string::npos);
}

// Tens of thousands of tiny sections: the page stays near the report's
// size, its contents table is capped, and every link still resolves.
TEST(Page, ManySectionsAreFoldedIntoRuns) {
  std::string report(kSmallReport.substr(0, kSmallReport.find("NEXT PATTERN FROM NEW:")));
  const std::size_t sections = kMostSections + 20000;
  for (std::size_t i = 0; i < sections; ++i) report += "NEXT PATTERN FROM NEW:\n";
  report += "\nStopped.\n\n";
  const std::string html = page_of(report);
  expect_links_resolve(html);
  // The 8 sections before the New patterns, those that stand alone, the
  // run of the others and the end.
  EXPECT_EQ(count_of(html, "<section class=\"part\""), 8 + kMostSections + 2);
  EXPECT_NE(html.find("<section class=\"part\" id=\"more-1\">"), std::string::npos);
  EXPECT_NE(html.find("New patterns 50001 to 70000"), std::string::npos);
  EXPECT_NE(html.find("The report has 70000 New patterns; the table lists the first 5000"),
            std::string::npos);
  EXPECT_LT(html.size(), 10 * report.size());
}

// A last paragraph of any length is shown once in full, at the end, and
// only its beginning in the summary.
TEST(Page, LongFatalMessageIsShownOnce) {
  constexpr std::size_t kQuotes = 1000000;
  const std::string report =
      std::string(kSmallReport.substr(0, 400)) + "\n\n" + std::string(kQuotes, '"') + "\n\n";
  const std::string html = page_of(report);
  EXPECT_LE(count_of(html, "&quot;"), kQuotes + kMostMessageBytes + 100);
  EXPECT_NE(html.find("Its first 4096 of 1000000 bytes"), std::string::npos);
}

// A plot file of many lines: a chart of a few thousand points, and a note.
TEST(Page, LongPlotFilesAreSampledAndSaySo) {
  std::string plot = "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n";
  for (int i = 0; i < 200000; ++i) plot += "1,1,1,1,1,1,1,1\n";
  const std::string html = page_of(kSmallReport, plot, true);
  EXPECT_NE(html.find("The file has 200000 lines of numbers"), std::string::npos);
  EXPECT_LT(html.size(), plot.size());
}

}  // namespace
}  // namespace view
