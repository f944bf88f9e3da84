#include "views/NumberField.h"

#include "util/CFormat.h"

#include <charconv>
#include <cmath>

namespace NumberField {

namespace {

QLocale withoutGroups(QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

// The text with every decimal digit of another script written as its ASCII
// digit, and the full-width forms a Japanese or Chinese input method types
// ("９．５") as the ASCII characters they stand for.
QString asciiForm(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit)
            c = QLatin1Char(char('0' + c.digitValue()));
    }
    return text;
}

} // namespace

std::optional<double> read(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    std::optional<double> value = withoutGroups(locale).toDouble(trimmed, &ok);
    if (!ok)
        value = CFormat::readNumber(trimmed);
    // A Persian or Arabic keyboard types its own digits, and its "." key a full
    // stop where the locale's decimal mark is "٫": "۹.۵" is 9.5 as "9.5" is.
    if (!value)
        value = CFormat::readNumber(asciiForm(trimmed));
    // Infinity and not-a-number read as numbers but are no points.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString show(double value, const QLocale &locale)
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
    QString text = QString::fromLatin1(buffer, end - buffer);
    // The locale's decimal point where it writes the digits we do; a locale with
    // digits of its own sees the C form, which reads back as well.
    if (locale.zeroDigit() == QLatin1String("0"))
        text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

} // namespace NumberField
