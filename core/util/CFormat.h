#pragma once

#include <QString>

// printf-style formatting in the C locale. Qt's own number formatting rounds
// ties differently (12.25 -> "12.3"); everything shown must match printf.
namespace CFormat {

QString format(const char *pattern, double value);

} // namespace CFormat
