#include "views/simulator/ScoreText.h"

#include "util/CFormat.h"

#include <charconv>
#include <cmath>

namespace ScoreText {

std::optional<double> parse(const QString &text)
{
    // Infinity and not-a-number are numbers to the C locale but no score.
    const std::optional<double> value = CFormat::readNumber(QStringView(text).trimmed());
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString show(double value)
{
    // Negative zero would read "-0" in the field.
    if (value == 0)
        value = 0;
    // The shortest text that reads back as the value, always in plain digits: a
    // student who types 1000000000 reads that back, not "1e+09". The largest
    // double takes 309 digits and the smallest 0.(323 zeros)5; to_chars never
    // reads a locale.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace ScoreText
