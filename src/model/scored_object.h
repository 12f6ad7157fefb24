// scored_object: the base of everything that carries the four scores of an
// alignment (NSC, EC, CR and CD, in bits).
#ifndef NOVRIC_MODEL_SCORED_OBJECT_H_
#define NOVRIC_MODEL_SCORED_OBJECT_H_

#include "model/tree_object.h"

class scored_object : public tree_object {
 public:
  scored_object() = default;
  scored_object(scored_object& source) = default;

  // Sets EC.
  void set_cost(double value) override { EC = value; }

  double NSC = -1.0;  // information of the symbols accounted for
  double EC = -1.0;   // encoding cost
  double CR = -1.0;   // ratio of EC and NSC
  double CD = -1.0;   // compression: NSC - EC
};

#endif  // NOVRIC_MODEL_SCORED_OBJECT_H_
