// Fuzzes the corpus file: the KEY section, the corpus text, the check of New
// and Old, and the generated key.
#include "fuzz_support.h"
#include "input/corpus.h"
#include "input/key.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  run_fuzz_input(data, size, &run_state::corpus_file, [] {
    loaded_corpus loaded = load();
    if (loaded.key.empty()) loaded.key = make_letter_abbreviations(loaded.root.get());
    print_key(loaded.key);
  });
  return 0;
}
