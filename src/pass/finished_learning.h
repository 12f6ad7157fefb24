// What a New pattern's learning leaves behind once it is done. The
// alignments and codes it created are read again only by the listings at
// the end of learning, which need each one's ID, kind and line; its kept
// alignments, moved to finished_alignments, are read by nothing but the
// report of the best score so far, which names g_search.best_alignment.
// Releasing the rest keeps the learning's memory to what later New
// patterns can use.
#ifndef NOVRIC_PASS_FINISHED_LEARNING_H_
#define NOVRIC_PASS_FINISHED_LEARNING_H_

#include "model/global_objects.h"

// Appends an entry for each member of created_alignments and of
// created_codes, in list order, to retired_alignments and retired_codes,
// then destroys the members.
void retire_created_patterns();

// Destroys the members of finished_alignments other than
// g_search.best_alignment, after taking them out of the classes' lists of
// alignments.
void release_finished_alignments();

// Orders the list by ascending ID, equal IDs in their order, as
// tree_object::sort_by_id() orders a group; an ID of 1000000000 or more
// fails the run with the same message.
void sort_retired_by_id(retired_patterns& list);

// What list_created() writes of the same patterns: title and a blank line,
// then "ID", the ID, ": " and the line of each entry whose kind is kind (of
// every entry when kind is pattern_kind::none).
void list_retired(const retired_patterns& list, const char* title, pattern_kind kind);

#endif  // NOVRIC_PASS_FINISHED_LEARNING_H_
