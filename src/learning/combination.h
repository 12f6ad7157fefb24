// combination: the sub-alignments cut from one alignment, in the order of the
// New position at which each begins, and the composite alignment that puts
// them back together under an abstract pattern of class references.
#ifndef NOVRIC_LEARNING_COMBINATION_H_
#define NOVRIC_LEARNING_COMBINATION_H_

#include <memory>
#include <vector>

#include "model/group.h"

class sequence;
class sequence_with_class;

class combination : public tree_element {
 public:
  // An empty combination; its list of sub-alignments takes the next group ID.
  combination();
  combination(const combination&) = delete;
  // Unlinks the sub-alignments without destroying those owned elsewhere,
  // then destroys the ones it owns (see adopt()).
  ~combination() override;

  // Inserts x before the first member that begins at a New position greater
  // than new_start (the New position of its first column holding a New
  // symbol); appends it when there is none. A member without such a column
  // is fatal.
  void add_sub_alignment(sequence_with_class* x, int new_start);

  // Takes ownership of a sub-alignment that no list of the run holds, so
  // that it is destroyed with the combination.
  void adopt(std::unique_ptr<sequence_with_class> x);

  // Makes the abstract pattern (class references to the classes of the
  // sub-alignments, in order; reused when Old has one of the same contents)
  // and the composite alignment of the New pattern, the sub-alignments'
  // other rows and the abstract pattern, with its code; reports both.
  void make_composite_alignment();

  std::unique_ptr<group> sub_alignments;

 private:
  std::vector<std::unique_ptr<sequence_with_class>> owned_;
};

#endif  // NOVRIC_LEARNING_COMBINATION_H_
