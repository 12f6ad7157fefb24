// Fuzzes the viewer's reading of the classes learned: an input whose first
// byte that is not white space is '{' is read as a result file, any other
// as a report, and the lines of --classes are made. A refused input is an
// input_error, never a crash; every line ends with its only line end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "view/class_listing.h"
#include "view/input_file.h"
#include "view/result_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const view::memory_source source(text);
  try {
    const view::class_listing listing =
        view::begins_as_json(text)
            ? view::classes_of_result(view::read_result_file(source, "input"))
            : view::classes_of_report(source, "input");
    if (!listing.has_grammar && listing.why_none.empty()) std::abort();
    for (const view::learned_class& c : listing.classes) {
      const std::string line = view::class_line(c);
      if (line.empty() || line.find('\n') != line.size() - 1) {
        // A name read from the input may hold a line end only in a result file.
        if (!view::begins_as_json(text)) std::abort();
      }
    }
  } catch (const view::input_error&) {
  }
  return 0;
}
