#pragma once

#include "models/Models.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// JSON forms of parsed records for the fixture snapshots. Assignment ids are
// left out: every parse makes new ones.
namespace PortalJson {

QJsonValue optional(const std::optional<double> &value);
QJsonValue optional(const std::optional<QString> &value);
QJsonObject toJson(const Course &course);
QJsonObject toJson(const Assignment &assignment);

// A fixture page read the way the session decodes pages.
QString readPage(const QString &path);

} // namespace PortalJson
