#pragma once

#include "models/Models.h"
#include "notifications/GradeAlert.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Turns the differences between the signatures stored with the previous sync
// and the assignments just fetched into grade alerts.
namespace GradeAlerts {

// `previous` maps "course|title" to "status|result" as the history stored it;
// none or empty (the first recorded sync) gives no alerts. Alerts come in the
// order of `current`; muted courses and switched-off kinds give none. Of
// assignments sharing a course and title only the first is judged, as only its
// result is stored.
QList<GradeAlert> detect(const std::optional<QHash<QString, QString>> &previous,
                         const QList<Assignment> &current, bool newGrades, bool missing,
                         const QSet<QString> &muted);

} // namespace GradeAlerts
