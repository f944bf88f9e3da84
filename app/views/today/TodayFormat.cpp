/*
 * Builds the short English texts for countdowns and upcoming blocks. The functions keep no state:
 * times are worded through the settings passed in, and the block sentences share blockTitle() and
 * classAfterName() so a block without a class reads properly everywhere. Countdown values pass
 * through one rounding helper before being split into hours, minutes and seconds.
 */
#include "TodayFormat.h"

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace TodayFormat {

namespace {

// Whole seconds or minutes rounded up, zero for anything that is not a
// positive finite number within range.
qint64 ceilingOrZero(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    const double up = std::ceil(value);
    // Compared while still a double, since converting an out-of-range value to an integer is
    // undefined.
    if (up >= double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint64(up);
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString clock(double seconds, bool showSeconds)
{
    if (!showSeconds) {
        // Rounded up as whole minutes before the split: 1381 seconds become 24 and read "24 min",
        // 7380 become 123 and read "2:03 h".
        const qint64 minutes = std::isfinite(seconds) ? ceilingOrZero(seconds / 60.0) : 0;
        if (minutes < 60)
            return QString::number(minutes) + QStringLiteral(" min");
        return QString::number(minutes / 60) + QLatin1Char(':') + twoDigits(minutes % 60) + QStringLiteral(" h");
    }
    // Rounding comes before the split so it carries over: 3599.5 seconds become 3600 and read
    // "1:00:00", not a minute figure with 60 seconds.
    const qint64 total = ceilingOrZero(seconds);
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 secs = total % 60;
    if (total >= 3600)
        return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
    return QString::number(minutes) + QLatin1Char(':') + twoDigits(secs);
}

QString clock(double seconds, const Settings &settings)
{
    return clock(seconds, settings.showSeconds());
}

std::optional<QString> nextSchoolDayLine(const QDateTime &date, const QList<DaySchedule> &days, const QDateTime &now,
                                         const Settings &settings, const QLocale &locale)
{
    // The next calendar day's start: a fixed 24 hours would land an hour
    // early or late across a clock change.
    const QDateTime threshold = QDateTime(date.date().addDays(1), QTime(0, 0), date.timeZone());
    // The first match in list order wins, so `days` has to be sorted by date for the sentence to
    // name the nearest school day.
    for (const DaySchedule &day : days) {
        if (day.date < threshold || !day.isSchoolDay())
            continue;
        const BellBlock &first = day.blocks.first();
        // Read in the zone of `now`, because the next line compares it with that clock's calendar
        // day.
        const QDate dayDate = day.date.toTimeZone(now.timeZone()).date();
        const QString name = dayDate == now.date().addDays(1) ? QStringLiteral("Tomorrow")
                                                              : locale.dayName(dayDate.dayOfWeek(), QLocale::LongFormat);
        // A day without a letter leaves this part out, giving "Monday. First up: ...".
        const QString letter = day.letter ? QStringLiteral(" is ") + *day.letter + QStringLiteral(" Day") : QString();
        return name + letter + QStringLiteral(". First up: ") + blockTitle(first) + QStringLiteral(" at ")
            + settings.time(first.start) + QLatin1Char('.');
    }
    return std::nullopt;
}

QString blockTitle(const BellBlock &block)
{
    return block.course.isEmpty() ? block.name : block.course;
}

QString classAfterName(const BellBlock &block)
{
    return block.course.isEmpty() ? QString() : QStringLiteral(" · ") + block.course;
}

QString nextLine(const BellBlock &next, const BellBlock &current, const Settings &settings)
{
    const QString room = next.room.isEmpty() ? QString() : QStringLiteral(" in Room ") + next.room;
    // Lunch follows the block numbered 3, so it is the current block, not the next one, that
    // decides the wording.
    const QString when = (current.number() == 3 ? QStringLiteral("after lunch at ") : QStringLiteral("at "))
        + settings.time(next.start);
    return QStringLiteral("Next: ") + next.name + classAfterName(next) + room + QStringLiteral(", ") + when;
}

} // namespace TodayFormat
