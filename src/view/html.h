// HTML text for the report viewer: escaping of untrusted bytes and the
// small helpers the page writer builds its markup with.
#ifndef NOVRIC_VIEW_HTML_H_
#define NOVRIC_VIEW_HTML_H_

#include <string>
#include <string_view>

namespace view {

// The replacement character U+FFFD in UTF-8; shown in place of every byte
// that is not valid, printable UTF-8 text.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends text to out as HTML character data that is safe both between
// tags and inside a quoted attribute value: & < > " ' become character
// references; tab and newline pass unchanged; every other control
// character (C0, DEL, C1, so CR and NUL too), every byte of an invalid or
// overlong UTF-8 sequence, a surrogate and a noncharacter each become
// U+FFFD. Valid UTF-8 text passes unchanged. Runs in one pass.
void append_escaped(std::string& out, std::string_view text);

// The length of the longest prefix of chunk that does not end inside a
// UTF-8 sequence that later bytes could complete: a text escaped piece by
// piece, each piece cut there and its rest put before the next, comes out
// as append_escaped() gives the whole.
std::size_t whole_sequences(std::string_view chunk);

// The escaped form of text, as append_escaped() gives it.
std::string escaped(std::string_view text);

// Appends the decimal form of n.
void append_number(std::string& out, long long n);

// Appends <a href="#id">text</a> with text escaped; id must be an anchor
// name made of letters, digits and '-'.
void append_link(std::string& out, std::string_view id, std::string_view text);

// Appends <tag class="css_class">text</tag> with text escaped; no class
// attribute when css_class is empty.
void append_element(std::string& out, std::string_view tag, std::string_view css_class,
                    std::string_view text);

}  // namespace view

#endif  // NOVRIC_VIEW_HTML_H_
