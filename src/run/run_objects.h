// Making and releasing the run's global objects (model/global_objects.h).
#ifndef NOVRIC_RUN_RUN_OBJECTS_H_
#define NOVRIC_RUN_RUN_OBJECTS_H_

// Creates the objects in their fixed order.
void create_global_objects();

// Destroys every object still held, each once; lists of references are
// unlinked first. Safe to call when none or only some were created.
void destroy_global_objects();

#endif  // NOVRIC_RUN_RUN_OBJECTS_H_
