#pragma once

#include "data/Homework.h"
#include "models/Models.h"
#include "school/CVRGrading.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct Snapshot;

// The made-up demo student, built around the current moment so it always looks
// current: seven courses, thirty-eight assignments around today, an A/B bell
// schedule of the surrounding weeks, five weeks of history and four homework notes.
// Every call builds fresh values with new identifiers; nothing is stored.
namespace SampleData {

// The demo sign-in pair the welcome screen fills in; nothing checks it.
extern const QString username;
extern const QString password;

// The whole demo student as of `now`, its GPAs with the student's per-course overrides.
AppData make(const QDateTime &now, const CVRGrading::Overrides &overrides);

// The five demo history snapshots (35 to 7 days old, oldest first) for `data`.
QList<Snapshot> snapshots(const AppData &data, const QDateTime &now);

// The four demo homework notes, placed on the class days of `data.schedule`.
QList<HomeworkEntry> homework(const AppData &data, const QDateTime &now);

// `base` moved by `offset` days; a weekend result moves to the following Monday,
// or to the preceding Friday when `offset` is negative.
QDateTime schoolDay(const QDateTime &base, int offset);

} // namespace SampleData
