// What each fatal message means to the user: the one table that turns the
// program's own message (often the name of a routine or a table) into a line
// in the user's terms, saying what was exceeded or wrong and what to do. The
// README's list of messages is checked against this table.
#ifndef NOVRIC_RUN_FATAL_EXPLANATIONS_H_
#define NOVRIC_RUN_FATAL_EXPLANATIONS_H_

#include <span>
#include <string>

// One message of the system and its explanation. A row whose text ends in
// "..." stands for every message that begins with the text before it (the
// rest of such a message is a name or a number). explanation is null for an
// internal anomaly that no input should reach.
struct fatal_explanation_row {
  const char* message;
  const char* explanation;
};

// Every row, user errors first, then the internal anomalies.
std::span<const fatal_explanation_row> fatal_explanation_rows();

// The row of message, or null when no row names it.
const fatal_explanation_row* find_fatal_explanation(const std::string& message);

// The line standard error shows after message (without "novric: " and the
// line end): the row's explanation, or, for an internal anomaly and for a
// message of no row, kInternalAnomaly.
std::string explain_fatal(const std::string& message);

// The one line shared by the internal anomalies.
extern const char kInternalAnomaly[];

#endif  // NOVRIC_RUN_FATAL_EXPLANATIONS_H_
