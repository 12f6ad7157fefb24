// Lists of numbers in messages: "5", "5 and 9", "3, 5-9 and 12".
#ifndef NOVRIC_BASE_NUMBER_LIST_H_
#define NOVRIC_BASE_NUMBER_LIST_H_

#include <string>
#include <vector>

// The numbers, ascending and without repeats, as text: each run of three or
// more consecutive numbers as a range "first-last", the last two items
// joined by " and ", the others by ", ". Empty for no numbers.
std::string number_list(std::vector<long> numbers);

#endif  // NOVRIC_BASE_NUMBER_LIST_H_
