#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers as text in the C locale, whatever locale the process runs under. Qt's
// own number formatting rounds ties differently (12.25 -> "12.3"); everything
// shown must match printf.
namespace CFormat {

// `pattern` is text with "%%" and "%[+][.N]f" conversions of `value`, as printf
// writes them in the C locale; an empty text for any other conversion.
QString format(const char *pattern, double value);

// The C locale's reading of the whole text (sign, digits, "." fraction, exponent,
// "inf", "nan"); nothing when any character is left over.
std::optional<double> readNumber(QStringView text);

} // namespace CFormat
