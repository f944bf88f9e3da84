#pragma once

#include "school/CVRGrading.h"

#include <QMap>
#include <QString>

#include <optional>

class AppSettingsStore;

// Per-course GPA overrides in a settings store, keyed by the course name exactly as
// AppData names it. A stored map with any value of the wrong type reads as empty as a whole.
namespace CourseOverrides {

// Both maps, as the grade math takes them.
CVRGrading::Overrides all(const AppSettingsStore &settings);

// Whether each course counts as weighted.
QMap<QString, bool> weighted(const AppSettingsStore &settings);
void setWeighted(AppSettingsStore &settings, const QMap<QString, bool> &map);
// Sets one course's entry, or removes it when `value` is absent; stores the whole map.
void setWeighted(AppSettingsStore &settings, std::optional<bool> value, const QString &course);

// The credits each course counts for.
QMap<QString, double> credits(const AppSettingsStore &settings);
void setCredits(AppSettingsStore &settings, const QMap<QString, double> &map);
void setCredits(AppSettingsStore &settings, std::optional<double> value, const QString &course);

} // namespace CourseOverrides
