#include "views/simulator/ScoreText.h"

#include "util/CFormat.h"

#include <charconv>
#include <cmath>

namespace ScoreText {

std::optional<double> parse(const QString &text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty())
        return std::nullopt;
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    // from_chars takes no leading '+', which a user may still type.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString show(double value)
{
    // Negative zero would read "-0" in the field.
    return CFormat::format("%.15g", value == 0 ? 0.0 : value);
}

} // namespace ScoreText
