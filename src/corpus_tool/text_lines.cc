/*
 * Reads a whole file into lines and gives the other sources their UTF-8 and message helpers.
 * first_invalid_utf8() does the strict check; column_of(), utf8_characters() and utf8_length()
 * merely look for continuation bytes, so they give right answers only for text that has passed it.
 */
#include "corpus_tool/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace corpus_tool {

namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed fopen() never leads to
// fclose().
struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Continuation bytes have the top bits 10, that is 0x80 to 0xBF.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at text[at], or 0 when no
// valid sequence starts there.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned long value = 0;
  // The lead bytes 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at
  // 0xC2.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    value = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    value = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    value = c & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which reads length bytes without a check of its own.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(next)) return 0;
    // Each continuation byte adds six bits: for C3 A9, 3 shifted by 6 is 192, and 0x29 makes it
    // 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms or surrogates: E0 80 80 gives 0 and is
  // refused here.
  if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) return 0;
  if (length == 4 && (value < 0x10000 || value > 0x10FFFF)) return 0;
  return length;
}

}  // namespace

std::vector<std::string> read_lines(const std::string& path, const std::string& name) {
  const std::unique_ptr<std::FILE, file_closer> in(std::fopen(path.c_str(), "rb"));
  if (!in) throw input_error("cannot open '" + name + "': " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, got);
  // fread() returns 0 at the end of the file and on an error alike; ferror() tells them apart.
  if (std::ferror(in.get()) != 0) throw input_error("cannot read '" + name + "'");
  std::vector<std::string> lines;
  std::size_t start = 0;
  // An empty file gives no lines, and a final line feed does not add an empty one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::size_t stop = end;
    if (!last && stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string problem_text(const problem& p) {
  std::string text = p.file + ":" + std::to_string(p.line);
  if (p.column > 0) text += ":" + std::to_string(p.column);
  return text + ": " + p.text;
}

// Counts the characters that begin before offset: in "é~" the '~' is at byte 2 and column 2.
long column_of(std::string_view line, std::size_t offset) {
  long column = 1;
  for (std::size_t i = 0; i < offset && i < line.size(); ++i)
    if (!is_continuation(static_cast<unsigned char>(line[i]))) ++column;
  return column;
}

std::size_t first_invalid_utf8(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t length = sequence_length(line, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

std::vector<std::string> utf8_characters(std::string_view text) {
  std::vector<std::string> characters;
  std::size_t at = 0;
  while (at < text.size()) {
    // Starting at one byte makes every pass move forward, even at a stray continuation byte.
    std::size_t length = 1;
    while (at + length < text.size() &&
           is_continuation(static_cast<unsigned char>(text[at + length])))
      ++length;
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

std::size_t utf8_length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text)
    if (!is_continuation(static_cast<unsigned char>(c))) ++length;
  return length;
}

std::string line_list(const std::vector<long>& lines) {
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (j < i + 2) {
      pieces.push_back(std::to_string(lines[i]));
      ++i;
      continue;
    }
    pieces.push_back(std::to_string(lines[i]) + "-" + std::to_string(lines[j]));
    i = j + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The last piece is joined by " and ", the ones before it by commas.
    if (i > 0) text += i + 1 == pieces.size() ? " and " : ", ";
    text += pieces[i];
  }
  return text;
}

}  // namespace corpus_tool
