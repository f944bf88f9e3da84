#include "util/RelativeTime.h"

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

} // namespace

namespace RelativeTime {

QString named(const QDateTime &moment, const QDateTime &now)
{
    const bool past = moment <= now;
    QDateTime from = (past ? moment : now).toLocalTime();
    const QDateTime to = (past ? now : moment).toLocalTime();

    // Whole calendar units from the earlier moment, largest first.
    const auto whole = [&](auto step) {
        qint64 n = 0;
        while (step(from, n + 1) <= to)
            ++n;
        if (n > 0)
            from = step(from, n);
        return n;
    };
    static const Unit year{"year", "years", "last year", "next year"};
    static const Unit month{"month", "months", "last month", "next month"};
    static const Unit week{"week", "weeks", "last week", "next week"};
    static const Unit day{"day", "days", "yesterday", "tomorrow"};
    static const Unit hour{"hour", "hours", nullptr, nullptr};
    static const Unit minute{"minute", "minutes", nullptr, nullptr};
    static const Unit second{"second", "seconds", nullptr, nullptr};

    if (const qint64 n = whole([](const QDateTime &d, qint64 k) { return d.addYears(int(k)); }))
        return phrase(year, n, past);
    if (const qint64 n = whole([](const QDateTime &d, qint64 k) { return d.addMonths(int(k)); }))
        return phrase(month, n, past);
    if (const qint64 n = whole([](const QDateTime &d, qint64 k) { return d.addDays(7 * k); }))
        return phrase(week, n, past);
    if (const qint64 n = whole([](const QDateTime &d, qint64 k) { return d.addDays(k); }))
        return phrase(day, n, past);
    const qint64 seconds = from.secsTo(to);
    if (seconds >= 3600)
        return phrase(hour, seconds / 3600, past);
    if (seconds >= 60)
        return phrase(minute, seconds / 60, past);
    if (seconds >= 1)
        return phrase(second, seconds, past);
    return QStringLiteral("now");
}

} // namespace RelativeTime
