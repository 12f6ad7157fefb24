/*
 * Defines the one shared g_objects, whose pointers all start out null.
 */
#include "model/global_objects.h"

global_objects g_objects;
