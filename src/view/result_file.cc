/*
 * Turns a JSON file into a result_facts by streaming it, without ever building a document tree. A
 * chunk_reader pulls the bytes in blocks, a chunk_iterator feeds them to nlohmann's SAX parser,
 * and the parser reports to a fact_reader. The fact_reader keeps a stack of open containers,
 * derives a textual path from it and stores a scalar when its path is one it knows. Containers off
 * the wanted list are passed over by depth counting alone. The format string is judged only after
 * the whole parse, since JSON members may come in any order.
 */
#include "view/result_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

namespace view {
namespace {

using json = nlohmann::json;

// The bytes of a source one after the other, a buffer at a time, for the
// JSON parser's input iterator.
class chunk_reader {
 public:
  // The first block is loaded here so that at_end() and current() are already meaningful before
  // any advance().
  explicit chunk_reader(const byte_source& source) : source_(source), buffer_(1 << 16) { fill(); }
  // advance() refills as soon as a block is used up, so the two are equal only when a refill
  // brought no bytes.
  bool at_end() const { return at_ == held_; }
  // Valid only while at_end() is false.
  char current() const { return buffer_[at_]; }
  void advance() {
    if (++at_ == held_) fill();
  }

 private:
  // held_ may be less than the buffer's size; offset_ moves on by what was really read, so the
  // next block continues there.
  void fill() {
    held_ = source_.read_at(offset_, buffer_.data(), buffer_.size());
    offset_ += held_;
    at_ = 0;
  }

  const byte_source& source_;
  std::vector<char> buffer_;
  std::size_t offset_ = 0;
  std::size_t held_ = 0;
  std::size_t at_ = 0;
};

// An input iterator over a chunk_reader; the default one is the end.
class chunk_iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  chunk_iterator() = default;
  explicit chunk_iterator(chunk_reader* reader) : reader_(reader) {}
  char operator*() const { return reader_->current(); }
  // Copies share one chunk_reader, so advancing one moves them all; that is why the class claims
  // no more than input_iterator_tag.
  chunk_iterator& operator++() {
    reader_->advance();
    return *this;
  }
  // Compares only whether both are at the end, not their positions: two unfinished iterators are
  // equal. That suffices for the parser's test against the end iterator.
  bool operator==(const chunk_iterator& other) const { return done() == other.done(); }
  bool operator!=(const chunk_iterator& other) const { return !(*this == other); }

 private:
  bool done() const { return reader_ == nullptr || reader_->at_end(); }
  chunk_reader* reader_ = nullptr;
};

// The containers whose members are read; every other one is passed over.
constexpr std::string_view kWanted[] = {
    "",
    "end",
    "best_grammar",
    "best_grammar/new_patterns_explained",
    "best_grammar/patterns",
    "best_grammar/patterns/[]",
    "best_grammar/cleaned",
    "best_grammar/alignments",
    "best_grammar/alignments/[]",
    "best_grammar/alignments/[]/alignment",
    "best_grammar/alignments/[]/alignment/rows",
    "best_grammar/alignments/[]/alignment/rows/[]",
    "classes",
    "classes/[]",
    "classes/[]/members",
    "classes/[]/members/[]",
    "classes/[]/members/[]/contents",
};

// Gathers the facts from the parser's events.
class fact_reader final : public json::json_sax_t {
 public:
  fact_reader(result_facts& out, std::string name) : out_(out), name_(std::move(name)) {}

  bool null() override { return value(nullptr, std::nan(""), false); }
  bool boolean(bool v) override { return value(nullptr, v ? 1 : 0, true); }
  bool number_integer(number_integer_t v) override {
    return value(nullptr, static_cast<double>(v), true);
  }
  bool number_unsigned(number_unsigned_t v) override {
    return value(nullptr, static_cast<double>(v), true);
  }
  bool number_float(number_float_t v, const string_t&) override { return value(nullptr, v, true); }
  bool string(string_t& v) override { return value(&v, std::nan(""), false); }
  bool binary(binary_t&) override { return value(nullptr, std::nan(""), false); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    // A passed-over container has no frame of its own, so storing its keys would overwrite the key
    // of the container around it.
    if (skip_ == 0) frames_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // Throwing ends the parse, so the result of sax_parse need not be checked.
    throw input_error("'" + name_ + "' is not valid JSON (at byte " + std::to_string(position) +
                      "): " + what_of(e));
  }

  bool format_seen() const { return format_seen_; }
  const std::string& format() const { return format_; }

 private:
  struct frame {
    bool array = false;
    std::string key;
  };

  // nlohmann's message without its "[json.exception....] " prefix.
  static std::string what_of(const nlohmann::detail::exception& e) {
    std::string text = e.what();
    const std::size_t bracket = text.find("] ");
    if (text.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
      text.erase(0, bracket + 2);
    }
    return text;
  }

  // The path of the value about to come: the keys of the open objects and
  // "[]" for each open array, joined by '/'.
  std::string path() const {
    // With frames for the root (key "best_grammar"), an object (key "patterns"), an array and an
    // object (key "id"), this gives "best_grammar/patterns/[]/id".
    std::string p;
    for (const frame& f : frames_) {
      if (!p.empty()) p += '/';
      p += f.array ? "[]" : f.key;
    }
    return p;
  }

  // Either pushes a frame or raises skip_, and close() undoes the same one. An unwanted object
  // holding an array takes skip_ through 1, 2, 1, 0. A wanted container is reached only if each
  // container around it is in kWanted too.
  bool open(bool array) {
    if (skip_ > 0) {
      ++skip_;
      return true;
    }
    const std::string p = frames_.empty() ? "" : path();
    if (frames_.empty() && array) throw not_a_result();
    if (std::find(std::begin(kWanted), std::end(kWanted), p) == std::end(kWanted)) {
      skip_ = 1;
      return true;
    }
    started(p);
    frames_.push_back({array, ""});
    return true;
  }

  bool close() {
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    frames_.pop_back();
    return true;
  }

  input_error not_a_result() const {
    return input_error("'" + name_ +
                       "' is not a NOVRIC result file: it is JSON without \"format\": \"" +
                       std::string(kResultFormat) + "\"");
  }

  // A container at path p begins.
  void started(const std::string& p) {
    // A null best_grammar arrives as a scalar in value(), not here, so has_best stays false for
    // it.
    if (p == "best_grammar") out_.has_best = true;
    if (p == "best_grammar/cleaned") out_.has_cleaned = true;
    if (p == "best_grammar/alignments/[]") out_.encodings.emplace_back();
    if (p == "classes/[]") out_.classes.emplace_back();
    // Paths are plain text, so one key containing slashes can spell the same path as nested
    // containers; the check keeps back() off an empty vector.
    if (p == "classes/[]/members/[]" && !out_.classes.empty()) {
      out_.classes.back().members.emplace_back();
    }
  }

  // A scalar value at the current path: text for a string, number for a
  // number or a boolean (has_number).
  bool value(std::string* text, double number, bool has_number) {
    if (skip_ > 0) return true;
    if (frames_.empty()) throw not_a_result();
    const std::string p = path();
    // Casting a double outside the range of long long is undefined, and 9e18 lies just below 2^63.
    // NaN fails the comparison and gives 0; fractions are cut off, and integers beyond 2^53 may
    // already have been rounded.
    const long long whole =
        has_number && std::fabs(number) < 9e18 ? static_cast<long long>(number) : 0;
    const double figure = has_number ? number : std::nan("");
    const std::string none;
    // A value that is not a string reads as empty text, so a numeric "format" counts as seen but
    // does not match.
    const std::string& t = text != nullptr ? *text : none;
    if (p == "format") {
      format_seen_ = true;
      format_ = t;
    } else if (p == "end/status") {
      out_.status = t;
    } else if (p == "end/message") {
      out_.message = t;
    } else if (p == "best_grammar/id") {
      out_.best_id = whole;
    } else if (p == "best_grammar/G") {
      out_.best_g = figure;
    } else if (p == "best_grammar/E") {
      out_.best_e = figure;
    } else if (p == "best_grammar/G_plus_E") {
      out_.best_total = figure;
    } else if (p == "best_grammar/naive_G_plus_E") {
      out_.naive_total = figure;
    } else if (p == "best_grammar/new_patterns_explained/[]" && has_number) {
      // 0 means none so far. For 4, 2, 7 the first goes 4, 2, 2 and the last 4, 4, 7.
      if (out_.first_explained == 0 || whole < out_.first_explained) out_.first_explained = whole;
      out_.last_explained = std::max(out_.last_explained, whole);
    } else if (p == "best_grammar/patterns/[]/id") {
      out_.best_patterns.push_back(whole);
    } else if (p == "best_grammar/cleaned/id") {
      out_.cleaned_id = whole;
    } else if (p == "best_grammar/cleaned_renamed") {
      out_.cleaned_renamed = has_number && number != 0;
    } else if (p == "best_grammar/alignments/[]/new_pattern" && !out_.encodings.empty()) {
      out_.encodings.back().new_pattern = whole;
    } else if (p == "best_grammar/alignments/[]/alignment/rows/[]/pattern" &&
               !out_.encodings.empty() && has_number) {
      // Counted over all alignments together, not per alignment; entries that are not numbers are
      // neither counted nor kept.
      if (++rows_ > kMostResultRows) {
        throw input_error("'" + name_ + "' holds more than " + std::to_string(kMostResultRows) +
                          " alignment rows: more than the viewer reads");
      }
      out_.encodings.back().row_patterns.push_back(whole);
    } else if (!out_.classes.empty() && p.rfind("classes/[]/", 0) == 0) {
      // 11 is the length of "classes/[]/", so class_value() sees paths such as
      // "members/[]/pattern".
      class_value(p.substr(11), t, whole);
    }
    return true;
  }

  // Fills the class and member that started() appended last; the caller has made sure there is a
  // class.
  void class_value(const std::string& p, const std::string& text, long long whole) {
    learned_class& c = out_.classes.back();
    if (p == "name") {
      c.name = text;
    } else if (p == "formed_name") {
      c.formed_name = text;
    } else if (p == "given_name") {
      c.given_name = text;
    } else if (!c.members.empty()) {
      class_member& m = c.members.back();
      if (p == "members/[]/pattern") m.pattern = whole;
      if (p == "members/[]/cleaned_pattern") m.cleaned_pattern = whole;
      if (p == "members/[]/contents/[]") m.contents.push_back(text);
    }
  }

  // Filled while parsing, so it holds partial facts if an exception ends the parse.
  result_facts& out_;
  std::string name_;
  // The open containers being read, outermost first; the last one's key names the member whose
  // value comes next.
  std::vector<frame> frames_;
  std::size_t skip_ = 0;  // depth inside a container that is passed over
  std::size_t rows_ = 0;
  bool format_seen_ = false;
  std::string format_;
};

}  // namespace

bool begins_as_json(std::string_view first_bytes) {
  // Empty or all-blank input finds nothing and yields false.
  const std::size_t at = first_bytes.find_first_not_of(" \t\r\n");
  return at != std::string_view::npos && first_bytes[at] == '{';
}

result_facts read_result_file(const byte_source& file, std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  // Checked before any byte is read; the shift by 20 turns bytes into MiB, here 1024.
  if (file.size() > kMostResultBytes) {
    throw input_error(quoted + " is larger than " + std::to_string(kMostResultBytes >> 20) +
                      " MiB: more than the viewer reads of a result file");
  }
  result_facts out;
  fact_reader reader(out, std::string(name));
  // Must outlive the parse, because the iterators hold only a pointer to it.
  chunk_reader chunks(file);
  json::sax_parse(chunk_iterator(&chunks), chunk_iterator(), &reader);
  if (!reader.format_seen()) {
    throw input_error(quoted + " is not a NOVRIC result file: it is JSON without \"format\": \"" +
                      std::string(kResultFormat) + "\"");
  }
  if (reader.format() != kResultFormat) {
    throw input_error(quoted + " is a result file of format \"" + reader.format() +
                      "\": this viewer reads \"" + std::string(kResultFormat) + "\"");
  }
  return out;
}

}  // namespace view
