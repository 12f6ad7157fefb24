// Where the page goes as it is written: a buffer that hands its text on
// to the page's destination whenever it has grown past a megabyte, so
// that the page is never held whole in memory.
#ifndef NOVRIC_VIEW_PAGE_OUT_H_
#define NOVRIC_VIEW_PAGE_OUT_H_

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace view {

// A write to the page's destination failed; what() says why.
class output_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The destination of the page.
class page_sink {
 public:
  virtual ~page_sink() = default;
  // Writes all of text or throws output_error.
  virtual void write(std::string_view text) = 0;
};

// Gathers the page in a string (tests, small pages).
class string_sink final : public page_sink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// Writes the page to a stdio stream.
class file_sink final : public page_sink {
 public:
  explicit file_sink(std::FILE* file) : file_(file) {}
  void write(std::string_view text) override;
  // Flushes the stream; throws output_error on failure.
  void finish();

 private:
  std::FILE* file_;
};

// The page's text not yet handed on.
class page_out {
 public:
  explicit page_out(page_sink& sink) : sink_(sink) {}
  // The text to append to.
  std::string& text() { return text_; }
  // Hands the text on when it holds a megabyte or more.
  void spill() {
    if (text_.size() >= kSpill) flush();
  }
  // Hands all of the text on.
  void flush() {
    sink_.write(text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t kSpill = std::size_t{1} << 20;
  page_sink& sink_;
  std::string text_;
};

}  // namespace view

#endif  // NOVRIC_VIEW_PAGE_OUT_H_
