/*
 * Works out the texts and colours of a homework row and flips a note's done state. It keeps no
 * state of its own: the caller passes in the clock, the courses and the list.
 */
#include "HomeworkRowFormat.h"

#include "data/GenesisParser.h"
#include "util/DayText.h"

#include <QTimeZone>

namespace HomeworkRowFormat {

Due due(const HomeworkEntry &entry, const QDateTime &now)
{
    if (!entry.due)
        return {QStringLiteral("No date"), ViewTint::SecondaryLabel, {}};
    // Both dates are taken in the zone of now and compared as calendar days: at 23:30, a note due
    // at 00:30 is one day away, so Tomorrow.
    const QDate dueDay = entry.due->toTimeZone(now.timeZone()).date();
    const qint64 days = now.date().daysTo(dueDay);
    const QString shortDate = DayText::shortDate(dueDay, now.date());
    Due result;
    if (days == 0)
        result.label = QStringLiteral("Today");
    else if (days == 1)
        result.label = QStringLiteral("Tomorrow");
    else if (days < 0)
        result.label = QStringLiteral("Overdue");
    else
        result.label = shortDate;
    // Done outranks lateness: a finished note can still read Overdue, but not in red.
    if (entry.done)
        result.colour = ViewTint::SecondaryLabel;
    else if (days < 0)
        result.colour = ViewTint::Red;
    else if (days <= 1)
        result.colour = ViewTint::Orange;
    else
        result.colour = ViewTint::Label;
    // Today, Tomorrow and Overdue don't name the day, so the date goes along; later notes already
    // have it as their label.
    if (days <= 1)
        result.date = shortDate;
    return result;
}

QString given(const HomeworkEntry &entry, const QDateTime &now)
{
    // Notes come back from the file in UTC: the day it was given is the local
    // one, or east of Greenwich a note given on Friday reads as Thursday.
    return QStringLiteral("Given ") + DayText::shortDate(entry.date.toLocalTime().date(), now.toLocalTime().date());
}

ViewTint::Value tint(const HomeworkEntry &entry, const QList<Course> &courses)
{
    return courseTint(entry.course, courses);
}

ViewTint::Value courseTint(const QString &course, const QList<Course> &courses)
{
    for (const Course &candidate : courses) {
        // The first matching course wins.
        if (GenesisParser::sameCourse(candidate.name, course))
            return ViewTint::of(candidate.tint);
    }
    return ViewTint::Gray;
}

bool toggle(QList<HomeworkEntry> &list, const QUuid &id)
{
    for (HomeworkEntry &entry : list) {
        if (entry.id == id) {
            entry.done = !entry.done;
            return true;
        }
    }
    // No note has this id, and the list is unchanged.
    return false;
}

} // namespace HomeworkRowFormat
