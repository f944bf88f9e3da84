#pragma once

#include <QMap>
#include <QString>

#include <optional>

// Per-course GPA overrides, keyed by the course name exactly as AppData names it.
// A stored map with any value of the wrong type reads as empty as a whole.
namespace CourseOverrides {

// Whether each course counts as weighted.
QMap<QString, bool> weighted();
void setWeighted(const QMap<QString, bool> &map);
// Sets one course's entry, or removes it when `value` is absent; stores the whole map.
void setWeighted(std::optional<bool> value, const QString &course);

// The credits each course counts for.
QMap<QString, double> credits();
void setCredits(const QMap<QString, double> &map);
void setCredits(std::optional<double> value, const QString &course);

} // namespace CourseOverrides
