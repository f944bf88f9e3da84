#pragma once

#include "data/Homework.h"
#include "design/ViewTint.h"
#include "models/Models.h"

#include <QDateTime>
#include <QString>

// What a homework row shows besides the note's own text: the due label and
// its colour, the date under it, the "Given" line and the class colour.
namespace HomeworkRowFormat {

struct Due {
    QString label;  // "Today", "Tomorrow", "Overdue", a short date or "No date"
    ViewTint::Value colour = ViewTint::SecondaryLabel; // SecondaryLabel, Red, Orange or Label
    QString date;   // the short due date under "Today", "Tomorrow" and "Overdue"; else empty
    bool operator==(const Due &) const = default;
};

// Days are counted between calendar days, so a 23-hour day counts as one. A
// date more than six months from now's month carries its year ("Sat 1/8/2028").
Due due(const HomeworkEntry &entry, const QDateTime &now);
// "Given Wed 10/15"; with the year as in `due` ("Given Mon 12/15/2025" in July 2026).
QString given(const HomeworkEntry &entry, const QDateTime &now);
// The tint of the first course matching the note's class, else gray.
ViewTint::Value tint(const HomeworkEntry &entry, const QList<Course> &courses);
// The tint of the first course loosely matching `course`, else gray.
ViewTint::Value courseTint(const QString &course, const QList<Course> &courses);

// Flips `done` of the note with `id` in `list`; false when it is not there.
bool toggle(QList<HomeworkEntry> &list, const QUuid &id);

} // namespace HomeworkRowFormat
