/*
 * Decides whether a name can stand in the corpus text, and in which form. write_symbol() first
 * refuses what no writing can hold, then picks the plain or the quoted form; class_name_fault()
 * applies stricter rules to class names, which have no quoted form.
 */
#include "corpus_tool/symbol_form.h"

#include <cstdio>

namespace corpus_tool {

namespace {

// Characters that end an unquoted name.
bool ends_name(char c) {
  // Tabs and line ends are not listed because both callers refuse control characters before they
  // ask.
  return c == ' ' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']';
}

bool is_control(char c) {
  // Without the cast, bytes of UTF-8 letters could be negative and count as below 0x20.
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

symbol_form refused(std::size_t at, std::string reason) {
  symbol_form form;
  form.at = at;
  form.reason = std::move(reason);
  return form;
}

}  // namespace

symbol_form write_symbol(std::string_view name) {
  // This scan covers the whole name before its first character is judged, so "%a~" is refused for
  // the '~' at byte 2, not for the '%'.
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (is_control(name[i])) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(name[i]));
      return refused(i, std::string("it holds the control character ") + code +
                            ", which novric's corpus text cannot hold (a NUL ends it, a tab "
                            "or a line end is a blank)");
    }
    if (name[i] == '~')
      return refused(i, "it holds a '~', which ends the corpus text that novric reads");
  }
  const char first = name.empty() ? '\0' : name[0];
  if (first == '%')
    return refused(0, "a name that begins with '%' is a class name (a context code symbol)");
  if (first == '#') return refused(0, "a name that begins with '#' is a discrimination symbol");
  if (first == '<' || first == '>')
    return refused(0, std::string("a name that begins with '") + first + "' is a bracket");
  if (first >= '0' && first <= '9')
    return refused(0,
                   "a name that begins with a digit is taken for a discrimination number "
                   "(novric numbers the codes of Old patterns and of what it learns): spell "
                   "the number out");
  // The limit is on the bare name, without quotes: 98 bytes pass and 99 are refused.
  if (name.size() > kLongestName)
    return refused(kLongestName, "it is " + std::to_string(name.size()) +
                                     " bytes long, and novric reads names of at most " +
                                     std::to_string(kLongestName));
  // A leading double quote sets this only to reach the refusal below. One further in does not: a"b
  // is written as it stands, while a,b gets quotes.
  bool quote = first == '!' || first == '*' || first == '"';
  for (char c : name)
    if (ends_name(c)) quote = true;
  if (!quote) return {true, std::string(name), 0, ""};
  const std::size_t double_quote = name.find('"');
  if (double_quote != std::string_view::npos)
    return refused(double_quote,
                   first == '"' && double_quote == 0
                       ? "a name that begins with a double quote is read as a quoted name, "
                         "and a quoted name cannot hold a double quote"
                       : "it must be quoted (it holds a blank, a comma or a bracket), and a "
                         "quoted name cannot hold a double quote");
  return {true, "\"" + std::string(name) + "\"", 0, ""};
}

std::string class_name_fault(std::string_view name) {
  if (name.empty()) return "a class needs a name";
  for (char c : name) {
    if (is_control(c)) return "a class name cannot hold a control character";
    if (ends_name(c) || c == '"' || c == '~')
      return std::string("a class name cannot hold '") + c +
             "' (it is written !%NAME, unquoted, and a comma separates classes)";
  }
  // The added 1 is the '%', so the name itself may have 97 bytes.
  if (name.size() + 1 > kLongestName)
    return "a class name is written with its '%' in at most " + std::to_string(kLongestName) +
           " bytes";
  return "";
}

}  // namespace corpus_tool
