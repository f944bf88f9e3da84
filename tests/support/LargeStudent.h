#pragma once

#include "models/Models.h"

#include <QDateTime>
#include <QString>

// A student with a whole school year of grades, the size the program must feel
// quick with: 12 courses, 2,000 assignments in the current marking period and a
// grade history of 90 syncs (about 12 MB). Everything is made from `now` and a
// fixed seed, so two calls with the same moment give the same grades.
namespace LargeStudent {

inline constexpr int courseCount = 12;
inline constexpr int assignmentCount = 2000;

// The student's portal pages under `root` for FakeGenesis(root): the site's
// grading, assignment, summary and course pages made here, the sign-in and
// bell pages of the test fixtures beside them. False when a file cannot be written.
bool writePortal(const QString &root, const QDateTime &now);

// The student as a sync of that portal gives it at `now`, without the
// history-derived parts (changes, trend) and without a bell schedule.
AppData make(const QDateTime &now);

// The student's 90 syncs before `now`, twelve hours apart (grades posted
// over time): "history.json" and "changes.json" in the data folder `folder`,
// built and written by History as syncs write them, then left on disk as an
// earlier run of the program leaves them, with nothing of them kept in this
// process's memory. Returns the size of "history.json" in bytes; 0 on failure.
qint64 writeHistory(const QString &folder, const QDateTime &now);

} // namespace LargeStudent
