// Print modes: the argument of print(), passed on to the children, says
// whose frequency is shown as "*n" when it is not 1.
#ifndef NOVRIC_MODEL_PRINT_MODE_H_
#define NOVRIC_MODEL_PRINT_MODE_H_

enum class print_mode {
  no_frequencies = 0,        // nobody's
  sequence_frequencies = 1,  // sequences'
  group_frequencies = 2,     // groups'
  all_frequencies = 3,       // sequences', groups' and symbols'
};

#endif  // NOVRIC_MODEL_PRINT_MODE_H_
