// The order of the leaves: a quicksort into descending order whose
// partition decides where equal values end up, as sort_leaves() needs it.
#ifndef NOVRIC_SEARCH_HIT_ORDER_H_
#define NOVRIC_SEARCH_HIT_ORDER_H_

#include <span>

// Sorts keys into descending order, exchanging the entries of index (of the
// same length) along with them, as this quicksort would: for a range lo..hi
// (lo < hi), partition it, then sort lo..p-1 and p+1..hi. The partition:
// pivot = keys[lo], i = lo; (a) while keys[hi] < pivot lower hi; (b) while
// i < hi and keys[i] >= pivot raise i; (c) if i < hi exchange the entries
// at i and hi and go back to (a); (d) exchange the entries at lo and hi; p =
// hi. The keys must be numbers (no NaN). Ranges whose partitions keep
// splitting off few entries (many equal keys do that) are finished with the
// same partitions found through a tree of the keys' minima and maxima, so
// that the time stays within n log^2 n.
void quicksort_descending(std::span<double> keys, std::span<int> index);

// The same sort where only some entries' places are read afterwards: wanted,
// indexed by the values of index, is nonzero for those. The ranges the sort
// meets that hold no wanted entry are left as they stand, so each wanted
// entry ends where quicksort_descending() puts it, and the others fill the
// remaining positions in some order.
void quicksort_descending_where_wanted(std::span<double> keys, std::span<int> index,
                                       std::span<const char> wanted);

#endif  // NOVRIC_SEARCH_HIT_ORDER_H_
