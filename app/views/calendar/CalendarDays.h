#pragma once

#include "data/Homework.h"
#include "models/Models.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// One entry of a calendar day: a synced assignment by its due date, or a
// homework note that is still open by its due date.
struct CalendarItem {
    std::variant<Assignment, HomeworkEntry> value;

    bool isHomework() const { return std::holds_alternative<HomeworkEntry>(value); }
    const Assignment &assignment() const { return std::get<Assignment>(value); }
    const HomeworkEntry &homework() const { return std::get<HomeworkEntry>(value); }
    // "a-<UUID>" or "h-<UUID>", the UUID in upper-case text form.
    QString id() const;
    QString course() const;
    bool operator==(const CalendarItem &) const = default;
};

// What a day cell shows of one item.
struct CalendarChipText {
    QString label;
    bool big = false;
    bool operator==(const CalendarChipText &) const = default;
};

// The pure part of the calendar: which items fall on which day, the six
// weeks of a month, and how an item reads as a chip.
namespace CalendarDays {

// The words that make a chip bold, matched as substrings of the lower-cased
// "<category> <title>".
const QStringList &bigWords();

// Each day's items: first the assignments due that day in gradebook order,
// then the open notes due that day in store order. Assignments without a
// readable due date and notes that are done or undated are on no day.
QHash<QDate, QList<CalendarItem>> itemsByDay(const QList<Assignment> &assignments,
                                             const QList<HomeworkEntry> &homework, const QDateTime &now);

// The 42 days shown for `month` (any day of it): from the Sunday on or before
// its 1st, always six weeks.
QList<QDate> grid(const QDate &month);

// An assignment reads as its title, bold for tests and projects; a note as its
// first bullet, else "Homework", never bold.
CalendarChipText chip(const CalendarItem &item);

} // namespace CalendarDays
