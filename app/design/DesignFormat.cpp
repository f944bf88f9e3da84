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
        return Tone::neutral;
    if (*value > 0.05)
        return Tone::positive;
    if (*value < -0.05)
        return Tone::negative;
    return Tone::neutral;
}

std::optional<double> DesignFormat::number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || std::isnan(number))
        return std::nullopt;
    return number;
}

QString DesignFormat::delta(const QVariant &value, const QString &suffix) const
{
    return deltaText(number(value), suffix);
}

QString DesignFormat::tone(const QVariant &value) const
{
    switch (deltaTone(number(value))) {
    case Tone::positive:
        return QStringLiteral("positive");
    case Tone::negative:
        return QStringLiteral("negative");
    case Tone::neutral:
        break;
    }
    return QStringLiteral("neutral");
}

QString DesignFormat::shortcutText(const QVariant &shortcut) const
{
    if (!shortcut.isValid() || shortcut.isNull())
        return {};
    if (shortcut.metaType() == QMetaType::fromType<QKeySequence>())
        return shortcut.value<QKeySequence>().toString(QKeySequence::NativeText);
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
