#include "util/RelativeTime.h"

#include <algorithm>

namespace {

struct Unit {
    const char *singular;
    const char *plural;
    const char *past;   // the named form for one unit ago
    const char *future; // the named form for one unit ahead
};

QString phrase(const Unit &unit, qint64 count, bool past)
{
    if (count == 1 && unit.past)
        return QString::fromLatin1(past ? unit.past : unit.future);
    const QString amount = QString::number(count) + QLatin1Char(' ')
        + QString::fromLatin1(count == 1 ? unit.singular : unit.plural);
    return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

using Step = QDateTime (*)(const QDateTime &, qint64);

// The calendar units from the largest down, each as a step of k units.
const Step calendarSteps[] = {
    [](const QDateTime &d, qint64 k) { return d.addYears(int(k)); },
    [](const QDateTime &d, qint64 k) { return d.addMonths(int(k)); },
    [](const QDateTime &d, qint64 k) { return d.addDays(7 * k); },
    [](const QDateTime &d, qint64 k) { return d.addDays(k); },
};

// Whole units of `step` from `from` to `to`.
qint64 whole(const QDateTime &from, const QDateTime &to, Step step)
{
    qint64 n = 0;
    while (step(from, n + 1) <= to)
        ++n;
    return n;
}

} // namespace

namespace RelativeTime {

QString named(const QDateTime &moment, const QDateTime &now)
{
    const bool past = moment <= now;
    const QDateTime from = (past ? moment : now).toLocalTime();
    const QDateTime to = (past ? now : moment).toLocalTime();

    // Only the largest calendar unit with a whole one between the two is named.
    static const Unit calendarUnits[] = {
        {"year", "years", "last year", "next year"},
        {"month", "months", "last month", "next month"},
        {"week", "weeks", "last week", "next week"},
        {"day", "days", "yesterday", "tomorrow"},
    };
    static const Unit hour{"hour", "hours", nullptr, nullptr};
    static const Unit minute{"minute", "minutes", nullptr, nullptr};
    static const Unit second{"second", "seconds", nullptr, nullptr};

    for (int unit = 0; unit < 4; ++unit) {
        if (const qint64 n = whole(from, to, calendarSteps[unit]))
            return phrase(calendarUnits[unit], n, past);
    }
    const qint64 seconds = from.secsTo(to);
    if (seconds >= 3600)
        return phrase(hour, seconds / 3600, past);
    if (seconds >= 60)
        return phrase(minute, seconds / 60, past);
    if (seconds >= 1)
        return phrase(second, seconds, past);
    return QStringLiteral("now");
}

QDateTime nextChange(const QDateTime &moment, const QDateTime &now)
{
    // Only a clock set back puts a saved chat ahead of now: a second at a time is plenty there.
    if (moment > now)
        return now.addSecs(1);
    const QDateTime from = moment.toLocalTime();
    const QDateTime to = now.toLocalTime();
    // The text changes when the unit it names counts one more, or when a larger
    // unit first counts one (a month is not always four weeks).
    QDateTime next;
    for (const Step step : calendarSteps) {
        const qint64 n = whole(from, to, step);
        const QDateTime more = step(from, n + 1);
        if (!next.isValid() || more < next)
            next = more;
        if (n > 0)
            return next;
    }
    const qint64 seconds = from.secsTo(to);
    const qint64 unit = seconds >= 3600 ? 3600 : seconds >= 60 ? 60 : 1;
    return std::min(next, from.addSecs((seconds / unit + 1) * unit));
}

} // namespace RelativeTime
