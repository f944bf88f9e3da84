#pragma once

#include <QSet>
#include <QString>

// The one rule by which a course name matches the muted courses, shared by
// grade alerts and block reminders.
namespace CourseMute {

// Lower-cased, only letters, numbers and spaces kept, trimmed of spaces at both
// ends ("AP Chemistry (H)" -> "ap chemistry h"). Inner runs of spaces stay.
QString normalise(const QString &name);

// True when the normalised course equals a normalised muted entry or one begins
// with the other. Entries and courses that normalise to nothing never match.
bool isMuted(const QString &course, const QSet<QString> &muted);

} // namespace CourseMute
