/*
 * Turns numbers into message text by sorting, dropping repeats, grouping consecutive runs into
 * items and joining those.
 */
#include "base/number_list.h"

#include <algorithm>

std::string number_list(std::vector<long> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<std::string> items;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    // j - i is one less than the run's length: 5, 6, 7 gives 2 and becomes "5-7", while 5, 6 gives
    // 1 and stays two items.
    if (j - i >= 2) {
      items.push_back(std::to_string(numbers[i]) + "-" + std::to_string(numbers[j]));
    } else {
      for (std::size_t k = i; k <= j; ++k) items.push_back(std::to_string(numbers[k]));
    }
    i = j + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}
