#include "IsoDate.h"

#include <QTimeZone>

namespace IsoDate {

QString write(const QDateTime &instant)
{
    QDateTime utc = instant.toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    return utc.toString(Qt::ISODate);
}

std::optional<QDateTime> read(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // A text without an offset is read as UTC, the form the program writes.
    if (parsed.timeSpec() == Qt::LocalTime && !text.endsWith(QLatin1Char('Z')))
        parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

} // namespace IsoDate
