#include "view/html.h"

#include <array>
#include <cstddef>

namespace view {
namespace {

// Bytes below 0x80 that pass unchanged: printable ASCII other than the
// five markup characters, tab and newline.
constexpr std::array<bool, 128> make_plain_table() {
  std::array<bool, 128> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[c] = true;
  plain['&'] = plain['<'] = plain['>'] = plain['"'] = plain['\''] = false;
  plain['\t'] = plain['\n'] = true;
  return plain;
}
constexpr std::array<bool, 128> kPlain = make_plain_table();

// One decoded UTF-8 sequence: its length in bytes and its code point, or
// -1 for a malformed sequence (then length is its longest valid prefix,
// at least 1, so that one replacement stands for it).
struct decoded {
  std::size_t length;
  long code_point;
};

decoded decode(const unsigned char* p, std::size_t available) {
  const unsigned char lead = p[0];
  std::size_t needed;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  long code_point;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    code_point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    code_point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {1, -1};
  }
  for (std::size_t k = 1; k <= needed; ++k) {
    if (k >= available || p[k] < low || p[k] > high) return {k, -1};
    code_point = (code_point << 6) | (p[k] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {needed + 1, code_point};
}

// C1 controls and noncharacters are valid UTF-8 but not fit for a page.
bool is_unfit(long code_point) {
  if (code_point >= 0x80 && code_point <= 0x9F) return true;
  if (code_point >= 0xFDD0 && code_point <= 0xFDEF) return true;
  return (code_point & 0xFFFE) == 0xFFFE;
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t run = 0;  // start of the bytes not yet copied
  std::size_t i = 0;
  while (i < size) {
    const unsigned char c = bytes[i];
    if (c < 0x80 && kPlain[c]) {
      ++i;
      continue;
    }
    std::size_t length = 1;
    std::string_view replacement;
    if (c < 0x80) {
      switch (c) {
        case '&':
          replacement = "&amp;";
          break;
        case '<':
          replacement = "&lt;";
          break;
        case '>':
          replacement = "&gt;";
          break;
        case '"':
          replacement = "&quot;";
          break;
        case '\'':
          replacement = "&#39;";
          break;
        default:
          replacement = kReplacement;
          break;
      }
    } else {
      const decoded d = decode(bytes + i, size - i);
      length = d.length;
      if (d.code_point >= 0 && !is_unfit(d.code_point)) {
        i += length;
        continue;
      }
      replacement = kReplacement;
    }
    out.append(text.data() + run, i - run);
    out.append(replacement);
    i += length;
    run = i;
  }
  out.append(text.data() + run, size - run);
}

std::size_t whole_sequences(std::string_view chunk) {
  // A sequence begins with a byte of 0xC2 to 0xF4 and is at most 4 bytes
  // long; a byte from 0xC0 up is never within one, so decoding before the
  // last such byte never looks past it.
  const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
  const std::size_t size = chunk.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char lead = bytes[size - back];
    if (lead < 0xC0) continue;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return lead >= 0xC2 && lead <= 0xF4 && back < length ? size - back : size;
  }
  return size;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

void append_number(std::string& out, long long n) { out += std::to_string(n); }

void append_link(std::string& out, std::string_view id, std::string_view text) {
  out += "<a href=\"#";
  out += id;
  out += "\">";
  append_escaped(out, text);
  out += "</a>";
}

void append_element(std::string& out, std::string_view tag, std::string_view css_class,
                    std::string_view text) {
  out += '<';
  out += tag;
  if (!css_class.empty()) {
    out += " class=\"";
    out += css_class;
    out += '"';
  }
  out += '>';
  append_escaped(out, text);
  out += "</";
  out += tag;
  out += '>';
}

}  // namespace view
