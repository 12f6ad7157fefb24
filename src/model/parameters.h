// The run's parameters as one plain value, for the subsystems of the core.
// The value is defined with the keywords' table, which the sweep tool reads
// too (common/parameter_values.h).
#ifndef NOVRIC_MODEL_PARAMETERS_H_
#define NOVRIC_MODEL_PARAMETERS_H_

#include "common/parameter_values.h"

#endif  // NOVRIC_MODEL_PARAMETERS_H_
