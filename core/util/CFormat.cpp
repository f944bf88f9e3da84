#include "CFormat.h"

#include <cstdio>

namespace CFormat {

QString format(const char *pattern, double value)
{
    // snprintf follows LC_NUMERIC; the program never calls setlocale for it,
    // so it stays "C" and the decimal separator is always ".".
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, value);
    if (n < 0)
        return {};
    return QString::fromLatin1(buffer, qMin(n, int(sizeof buffer) - 1));
}

} // namespace CFormat
