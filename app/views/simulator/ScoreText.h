#pragma once

#include <QString>

#include <optional>

// How the simulator's number fields read and show points. Text is read in the C
// locale, whatever the user's locale, and must be a number from end to end
// (surrounding blanks aside): "1,5", "12abc" or "" are rejected, never half-read.
namespace ScoreText {

// The number the text holds, or nullopt when it is not wholly one finite number.
std::optional<double> parse(const QString &text);

// A field's text for a value: the shortest plain-digit form that reads back as the
// value ("18", "45.5", "1000000000"), never an exponent.
QString show(double value);

} // namespace ScoreText
