/*
 * Sorts assignments and homework into calendar days and works out the month grid and each item's
 * chip text. A CalendarItem holds either an assignment or a homework entry, and the code asks
 * isHomework() before reading one. itemsByDay and grid both speak in QDate, so a grid day can be
 * looked up directly in the hash.
 */
#include "views/calendar/CalendarDays.h"

namespace {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

QString CalendarItem::id() const
{
    // The prefix keeps the two kinds apart even if an assignment and an entry had the same UUID.
    return isHomework() ? QStringLiteral("h-") + uuidText(homework().id) : QStringLiteral("a-") + uuidText(assignment().id);
}

QString CalendarItem::course() const
{
    return isHomework() ? homework().course : assignment().course;
}

namespace CalendarDays {

const QStringList &bigWords()
{
    // The words must be lower case, because chip() lowers the text before it searches.
    static const QStringList words = {
        QStringLiteral("test"),    QStringLiteral("quiz"),    QStringLiteral("exam"),
        QStringLiteral("assessment"), QStringLiteral("midterm"), QStringLiteral("final"),
        QStringLiteral("project"), QStringLiteral("lab"),     QStringLiteral("essay"),
        QStringLiteral("presentation"),
    };
    return words;
}

QHash<QDate, QList<CalendarItem>> itemsByDay(const QList<Assignment> &assignments,
                                             const QList<HomeworkEntry> &homework, const QDateTime &now)
{
    QHash<QDate, QList<CalendarItem>> days;
    for (const Assignment &assignment : assignments) {
        // An assignment without a due date lands on no day. Assignments are added before homework,
        // so they come first within a day.
        if (const std::optional<QDateTime> due = assignment.dueDate(now))
            days[due->date()].append(CalendarItem{assignment});
    }
    for (const HomeworkEntry &entry : homework) {
        if (entry.done || !entry.due)
            continue;
        // The day is taken in local time: due at 02:00 UTC on the 5th falls on the 4th in a zone
        // five hours behind.
        days[entry.due->toLocalTime().date()].append(CalendarItem{entry});
    }
    return days;
}

QList<QDate> grid(const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7; the grid's weeks start on Sunday.
    const int sinceSunday = first.dayOfWeek() % 7;
    // A month starting on Wednesday (3) begins its grid three days earlier; one starting on Sunday
    // gives 7 % 7 = 0 and begins on the 1st.
    const QDate start = first.addDays(-sinceSunday);
    QList<QDate> days;
    // Six weeks fit every month: 31 days starting on a Saturday need 6 + 31 = 37 cells, more than
    // five weeks hold.
    days.reserve(42);
    for (int i = 0; i < 42; ++i) {
        const QDate day = start.addDays(i);
        if (day.isValid())
            days.append(day);
    }
    return days;
}

CalendarChipText chip(const CalendarItem &item)
{
    if (item.isHomework()) {
        const QStringList &bullets = item.homework().bullets;
        return {bullets.isEmpty() ? QStringLiteral("Homework") : bullets.first(), false};
    }
    const Assignment &assignment = item.assignment();
    // The space keeps a word from forming across the end of the category and the start of the
    // title. A category "Quizzes" makes the chip big through "quiz".
    const QString text = (assignment.category + QLatin1Char(' ') + assignment.title).toLower();
    bool big = false;
    for (const QString &word : bigWords()) {
        if (text.contains(word)) {
            big = true;
            break;
        }
    }
    return {assignment.title, big};
}

} // namespace CalendarDays
