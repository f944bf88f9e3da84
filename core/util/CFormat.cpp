#include "CFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace CFormat {

namespace {

// One "%[+].Nf" conversion written with std::to_chars, which rounds exactly like
// printf in the C locale and never reads the process locale.
bool appendFixed(QString &out, double value, int precision, bool plus)
{
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (error != std::errc())
        return false;
    if (plus && !std::signbit(value))
        out += QLatin1Char('+');
    out += QString::fromLatin1(buffer, end - buffer);
    return true;
}

} // namespace

QString format(const char *pattern, double value)
{
    QString out;
    for (const char *p = pattern; *p; ++p) {
        if (*p != '%') {
            out += QLatin1Char(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            out += QLatin1Char('%');
            continue;
        }
        const bool plus = *p == '+';
        if (plus)
            ++p;
        int precision = 6;
        if (*p == '.') {
            char *after = nullptr;
            precision = int(std::strtol(p + 1, &after, 10));
            p = after;
        }
        // Only the fixed form is used by the program; anything else is a programming error.
        if (*p != 'f' || !appendFixed(out, value, precision, plus))
            return {};
    }
    return out;
}

std::optional<double> readNumber(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    // from_chars takes no leading "+", unlike strtod.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (stop != end || begin == end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // As strtod: too large reads as infinity, too small as zero.
        const QByteArray lower = latin.toLower();
        const qsizetype e = lower.indexOf('e');
        const bool tiny = e >= 0 && lower.mid(e + 1).startsWith('-');
        const bool negative = latin.startsWith('-');
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

} // namespace CFormat
