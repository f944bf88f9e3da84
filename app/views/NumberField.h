#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// How the fields a student types points into read and show numbers: the score
// fields and the add sheet of the simulator, and the custom points of "What do I
// need?". One reader for all of them, so "9,5" means the same on every screen.
//
// Text is read in the user's locale first and then in the C form, so under a
// comma locale both "9,5" and "9.5" read as 9.5; digits of another script and
// full-width forms read in the C form too ("۹.۵", "９．５" are 9.5). The whole
// text must be one finite number, blanks around it aside: "", "abc", "12abc",
// "inf" are rejected, never half-read. Group separators are not read ("1.000,5", "1,000.5"): the
// fields never show them, and with them "1.500" would be 1500 under a comma
// locale and 1.5 in the C form; without them "." is a decimal point wherever it
// is read.
namespace NumberField {

// The number the text holds, or nullopt when it is not wholly one finite number.
std::optional<double> read(const QString &text, const QLocale &locale = QLocale());

// A field's text for a value, in the locale and without group separators: the
// shortest plain-digit form that reads back as the value ("18", "45.5" or under a
// comma locale "45,5", "1000000000"), never an exponent.
QString show(double value, const QLocale &locale = QLocale());

} // namespace NumberField
