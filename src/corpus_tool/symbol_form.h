// How a symbol of the text is written in the corpus text so that novric
// reads it back as a contents symbol of exactly that name: unquoted when
// nothing in the name stands in the way, in double quotes when the name
// holds what would end it or give it another meaning (a blank, a comma, a
// bracket, a leading '!' that would mark it as an ID symbol, a leading '*'
// that could be read as a frequency), and refused when no writing holds it
// (a quoted name cannot hold a double quote; a '~' or a NUL ends the text
// that novric reads; names that begin with '%', '#', '<', '>' or a digit
// are class names, discrimination symbols, brackets or numbers whatever
// their quoting; control characters; names of more than 98 bytes).
#ifndef NOVRIC_CORPUS_TOOL_SYMBOL_FORM_H_
#define NOVRIC_CORPUS_TOOL_SYMBOL_FORM_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace corpus_tool {

// The longest symbol name novric reads, in bytes.
inline constexpr std::size_t kLongestName = 98;

// The written form of a symbol, or why it cannot be written.
struct symbol_form {
  bool ok = false;
  // When ok: the name as the corpus text writes it.
  std::string text;
  // When not ok: the byte of the name at fault, and the reason, a phrase
  // that follows "'NAME' cannot be a symbol: ".
  std::size_t at = 0;
  std::string reason;
};

// The written form of the symbol named name, which is valid UTF-8 and not
// empty.
symbol_form write_symbol(std::string_view name);

// Why the class named name (without its '%') cannot be written as the
// marked context code symbol !%NAME, or empty when it can: the name is not
// empty and holds no blank, comma, bracket, double quote, '~' or control
// character, and "%" and the name are at most 98 bytes.
std::string class_name_fault(std::string_view name);

}  // namespace corpus_tool

#endif  // NOVRIC_CORPUS_TOOL_SYMBOL_FORM_H_
