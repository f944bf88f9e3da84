/*
 * Turns parsed courses and assignments into JSON that tests can compare with stored text, and
 * loads the pages they parse. Empty optional values are written as null through the shared
 * helpers, so a record has the same keys whatever was found.
 */
#include "PortalJson.h"

#include <gtest/gtest.h>

#include <QFile>

namespace PortalJson {

QJsonValue optional(const std::optional<double> &value)
{
    // A default QJsonValue is null, so "no figure" stays distinct from a real 0 in the snapshot.
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue optional(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject toJson(const Course &course)
{
    // QJsonObject keeps its keys sorted, so the output does not depend on the order of the
    // categories.
    QJsonObject categories;
    for (auto it = course.categories.begin(); it != course.categories.end(); ++it)
        categories.insert(it.key(), it.value());
    return {
        {"name", course.name},
        {"average", course.average},
        {"symbol", course.symbol},
        {"tint", TintInfo::toString(course.tint)},
        {"teacher", course.teacher},
        {"period", course.period},
        {"categories", categories},
        {"credits", optional(course.credits)},
        {"letter", optional(course.letter)},
    };
}

QJsonObject toJson(const Assignment &assignment)
{
    // The status is written as text and not as its enum number, which keeps the expected files
    // readable and independent of the enum's order.
    return {
        {"title", assignment.title},
        {"course", assignment.course},
        {"category", assignment.category},
        {"status", AssignmentStatusInfo::toString(assignment.status)},
        {"pointsEarned", optional(assignment.pointsEarned)},
        {"pointsPossible", optional(assignment.pointsPossible)},
        {"posted", assignment.posted},
        {"due", optional(assignment.due)},
        {"pastDue", assignment.pastDue},
        {"details", assignment.details},
        {"teacher", assignment.teacher},
    };
}

QString readPage(const QString &path)
{
    QFile file(path);
    // A failed open marks the test as failed but does not stop it; the read then yields no bytes
    // and the caller gets an empty page.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Like the session: UTF-8 whatever the page declares, invalid bytes replaced.
    return QString::fromUtf8(file.readAll());
}

} // namespace PortalJson
