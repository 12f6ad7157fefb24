#include "search/hit_order.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The keys of a range with its entries, and the exchange of two entries.
// wanted, when not empty, marks the entries (by their index value) whose
// place is wanted; when empty, every entry's is.
struct sort_range {
  std::span<double> key;
  std::span<int> index;
  std::span<const char> wanted;

  void exchange(int a, int b) {
    std::swap(key[a], key[b]);
    std::swap(index[a], index[b]);
  }
  int wanted_at(int position) const { return wanted.empty() || wanted[index[position]] != 0; }
  // The wanted entries of positions a..b: all of them, read only when some
  // are singled out.
  int count_wanted(int a, int b) const {
    if (wanted.empty()) return b - a + 1;
    int count = 0;
    for (int i = a; i <= b; ++i) count += wanted_at(i);
    return count;
  }
};

// The minimum and maximum of the keys of every node of a complete binary
// tree over positions first..first+size-1 of a range, kept up to date
// through the exchanges, so that the entries a partition moves are found
// without reading the others.
class extremes_tree {
 public:
  extremes_tree(sort_range& range, int first, int size) : range_(range), first_(first) {
    leaves_ = 1;
    while (leaves_ < size) leaves_ *= 2;
    min_.assign(2 * leaves_, kInfinity);
    max_.assign(2 * leaves_, -kInfinity);
    for (int i = 0; i < size; ++i) min_[leaves_ + i] = max_[leaves_ + i] = range.key[first + i];
    for (int node = leaves_ - 1; node >= 1; --node) pull(node);
  }

  void exchange(int a, int b) {
    range_.exchange(a, b);
    update(a);
    update(b);
  }

  // Exchanges two entries without updating the tree; refresh() takes in a
  // position's new key later. The keys of positions that no later search
  // covers may be left as they were: a node's minimum and maximum then stand
  // for more keys than it covers, which only makes a search look deeper
  // than it must.
  void exchange_keys_only(int a, int b) { range_.exchange(a, b); }
  void refresh(int position) { update(position); }

  // The first position of a..b whose key is below pivot, or -1.
  int first_below(int a, int b, double pivot) const {
    if (a > b) return -1;
    return first_below(1, 0, leaves_ - 1, a - first_, b - first_, pivot);
  }
  // The last position of a..b whose key is at least pivot, or -1.
  int last_at_least(int a, int b, double pivot) const {
    if (a > b) return -1;
    return last_at_least(1, 0, leaves_ - 1, a - first_, b - first_, pivot);
  }

 private:
  void pull(int node) {
    min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
    max_[node] = std::max(max_[2 * node], max_[2 * node + 1]);
  }

  void update(int position) {
    int node = leaves_ + position - first_;
    min_[node] = max_[node] = range_.key[position];
    for (node /= 2; node >= 1; node /= 2) pull(node);
  }

  int first_below(int node, int lo, int hi, int a, int b, double pivot) const {
    if (hi < a || b < lo || !(min_[node] < pivot)) return -1;
    if (lo == hi) return first_ + lo;
    const int mid = (lo + hi) / 2;
    const int left = first_below(2 * node, lo, mid, a, b, pivot);
    return left != -1 ? left : first_below(2 * node + 1, mid + 1, hi, a, b, pivot);
  }

  int last_at_least(int node, int lo, int hi, int a, int b, double pivot) const {
    if (hi < a || b < lo || !(max_[node] >= pivot)) return -1;
    if (lo == hi) return first_ + lo;
    const int mid = (lo + hi) / 2;
    const int right = last_at_least(2 * node + 1, mid + 1, hi, a, b, pivot);
    return right != -1 ? right : last_at_least(2 * node, lo, mid, a, b, pivot);
  }

  sort_range& range_;
  int first_;
  int leaves_ = 1;
  std::vector<double> min_;
  std::vector<double> max_;
};

// The partition, reading every entry between the two scans.
int partition(sort_range& r, int lo, int hi) {
  const double pivot = r.key[lo];
  int i = lo;
  for (;;) {
    while (r.key[hi] < pivot) --hi;
    while (i < hi && r.key[i] >= pivot) ++i;
    if (i >= hi) break;
    r.exchange(i, hi);
  }
  r.exchange(lo, hi);
  return hi;
}

// The same partition through the tree: the scan from hi stops at the last
// entry at or above the pivot, the scan from i at the first entry below it
// before that one.
int partition(extremes_tree& tree, const sort_range& r, int lo, int hi) {
  const double pivot = r.key[lo];
  hi = tree.last_at_least(lo, hi, pivot);
  int i = tree.first_below(lo, hi - 1, pivot);
  while (i != -1) {
    tree.exchange(i, hi);
    hi = tree.last_at_least(lo, hi - 1, pivot);
    i = tree.first_below(i + 1, hi - 1, pivot);
  }
  tree.exchange(lo, hi);
  return hi;
}

// The two parts of a partition are independent, so sorting the smaller one
// first and looping on the larger gives the same order with a shallow
// stack. floor: a value that no key of lo..hi is below (see sort_by_scans);
// wanted: the wanted entries of lo..hi.
void sort_with_tree(extremes_tree& tree, const sort_range& r, int lo, int hi, double floor,
                    int wanted) {
  while (lo < hi && wanted > 0) {
    if (r.key[lo] == floor) {
      // A run of such partitions: each one's last entry is final, and a
      // final position is never searched again, so the tree needs only the
      // first entry's new key.
      do {
        tree.exchange_keys_only(lo, hi);
        wanted -= r.wanted_at(hi);
        --hi;
      } while (lo < hi && wanted > 0 && r.key[lo] == floor);
      tree.refresh(lo);
      continue;
    }
    const double pivot = r.key[lo];
    const int p = partition(tree, r, lo, hi);
    wanted -= r.wanted_at(p);
    if (p - lo < hi - p) {
      const int left = r.count_wanted(lo, p - 1);
      sort_with_tree(tree, r, lo, p - 1, pivot, left);
      wanted -= left;
      lo = p + 1;
    } else {
      const int right = r.count_wanted(p + 1, hi);
      sort_with_tree(tree, r, p + 1, hi, floor, right);
      wanted -= right;
      hi = p - 1;
      floor = pivot;
    }
  }
}

// depth_left: the partitions a range may still go through before the rest
// of it is sorted through the tree. floor: a value that no key of lo..hi is
// below. Every key left of a partition is at or above its pivot, so the
// pivot is the floor of that part; when a range's first key equals its
// floor, no key is below the pivot and the partition is the exchange of the
// first entry with the last, found without reading the others (many equal
// keys make long runs of such partitions). wanted: the wanted entries of
// lo..hi; a range that holds none is left as it stands.
void sort_by_scans(sort_range& r, int lo, int hi, int depth_left, double floor, int wanted) {
  while (lo < hi && wanted > 0) {
    if (r.key[lo] == floor) {
      r.exchange(lo, hi);
      wanted -= r.wanted_at(hi);
      --hi;
      continue;
    }
    if (depth_left-- == 0) {
      extremes_tree tree(r, lo, hi - lo + 1);
      sort_with_tree(tree, r, lo, hi, floor, wanted);
      return;
    }
    const double pivot = r.key[lo];
    const int p = partition(r, lo, hi);
    wanted -= r.wanted_at(p);
    if (p - lo < hi - p) {
      const int left = r.count_wanted(lo, p - 1);
      sort_by_scans(r, lo, p - 1, depth_left, pivot, left);
      wanted -= left;
      lo = p + 1;
    } else {
      const int right = r.count_wanted(p + 1, hi);
      sort_by_scans(r, p + 1, hi, depth_left, floor, right);
      wanted -= right;
      hi = p - 1;
      floor = pivot;
    }
  }
}

void sort(sort_range& r) {
  const int size = static_cast<int>(r.key.size());
  if (size < 2) return;
  int log2 = 0;
  while ((1 << log2) < size) ++log2;
  sort_by_scans(r, 0, size - 1, 2 * log2 + 8, -kInfinity, r.count_wanted(0, size - 1));
}

}  // namespace

void quicksort_descending(std::span<double> keys, std::span<int> index) {
  sort_range r{keys, index, {}};
  sort(r);
}

void quicksort_descending_where_wanted(std::span<double> keys, std::span<int> index,
                                       std::span<const char> wanted) {
  sort_range r{keys, index, wanted};
  sort(r);
}
