// symbol: one symbol of a pattern, named by its text.
#ifndef NOVRIC_MODEL_SYMBOL_H_
#define NOVRIC_MODEL_SYMBOL_H_

#include <string>

#include "model/tree_object.h"

class symbol : public tree_element {
 public:
  explicit symbol(std::string name) : name_(std::move(name)) {}

  tree_element* clone() override { return new symbol(*this); }
  bool is_symbol() const override { return true; }
  int count_symbols() override { return 1; }

  const char* name() const { return name_.c_str(); }

 private:
  std::string name_;
};

#endif  // NOVRIC_MODEL_SYMBOL_H_
