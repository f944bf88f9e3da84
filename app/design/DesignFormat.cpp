/*
 * Formats changes and shortcuts for QML and measures text whose digits all share one cell width.
 * delta() and tone() both pass their variant through number(), so a value counts as missing for
 * both or for neither. tabularElided() measures with tabularWidth() first, and both take the cell
 * from digitWidth(), which caches it by font.
 */
#include "design/DesignFormat.h"

#include <QFontMetricsF>
#include <QKeySequence>

#include "models/Models.h"

#include <algorithm>
#include <cmath>

QString DesignFormat::deltaText(std::optional<double> value, const QString &suffix)
{
    if (!value)
        return QStringLiteral("\u2014");
    return NumberFormat::asSignedPercent(*value) + suffix;
}

DesignFormat::Tone DesignFormat::deltaTone(std::optional<double> value)
{
    if (!value)
        return Tone::Neutral;
    // The limits fit a text with one decimal: 0.04 shows as +0.0 and stays neutral, while 0.06
    // shows as +0.1 and is positive.
    if (*value > 0.05)
        return Tone::Positive;
    if (*value < -0.05)
        return Tone::Negative;
    return Tone::Neutral;
}

std::optional<double> DesignFormat::number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that does not parse and NaN count as no value, so they show the dash instead of a
    // figure.
    if (!ok || std::isnan(number))
        return std::nullopt;
    return number;
}

QString DesignFormat::delta(const QVariant &value, const QString &suffix) const
{
    return deltaText(number(value), suffix);
}

DesignFormat::Tone DesignFormat::tone(const QVariant &value) const
{
    return deltaTone(number(value));
}

QString DesignFormat::shortcutText(const QVariant &shortcut) const
{
    if (!shortcut.isValid() || shortcut.isNull())
        return {};
    if (shortcut.metaType() == QMetaType::fromType<QKeySequence>())
        return shortcut.value<QKeySequence>().toString(QKeySequence::NativeText);
    // A standard key arrives as a plain integer and must be caught before the last line, which
    // would read its digits as key text.
    if (shortcut.typeId() == QMetaType::Int)
        return QKeySequence(QKeySequence::StandardKey(shortcut.toInt())).toString(QKeySequence::NativeText);
    return QKeySequence(shortcut.toString()).toString(QKeySequence::NativeText);
}

qreal DesignFormat::digitWidth(const QFont &font)
{
    const QString key = font.key();
    if (const auto found = m_digitWidths.constFind(key); found != m_digitWidths.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QString(QChar(digit))));
    m_digitWidths.insert(key, widest);
    return widest;
}

namespace {
// Sub-pixel differences between measuring and drawing never cut a value that fits.
constexpr qreal kFitSlack = 0.5;

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
} // namespace

qreal DesignFormat::tabularWidth(const QString &text, const QFont &font)
{
    const qreal cell = digitWidth(font);
    const QFontMetricsF metrics(font);
    qreal width = 0;
    // Going by code point keeps a surrogate pair together as one character.
    for (const char32_t c : text.toUcs4())
        width += isDigit(c) ? cell : metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
    // Layouts hand out whole pixels: a fraction short would cut the value's end.
    return std::ceil(width);
}

QString DesignFormat::tabularElided(const QString &text, const QFont &font, qreal width)
{
    if (tabularWidth(text, font) <= width + kFitSlack)
        return text;
    const QString ellipsis(QChar(0x2026));
    const qreal cell = digitWidth(font);
    const QFontMetricsF metrics(font);
    // The ellipsis is paid for first. With an ellipsis of 10, cells of 8 and a width of 30,
    // "12345" runs through 18 and 26, then 34 exceeds 30.5, leaving "12…".
    qreal used = metrics.horizontalAdvance(ellipsis);
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += isDigit(c) ? cell : metrics.horizontalAdvance(character);
        if (used > width + kFitSlack)
            break;
        kept += character;
    }
    return kept + ellipsis;
}
