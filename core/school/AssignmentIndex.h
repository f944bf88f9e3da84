#pragma once

#include "models/Models.h"

#include <QList>
#include <QString>

#include <optional>

// One data set's assignments, prepared once for picking out the items of each course:
// every distinct course name is normalised once and every due text read once, so
// selecting the items of all courses stays linear in the assignments.
class AssignmentIndex
{
public:
    AssignmentIndex() = default;
    explicit AssignmentIndex(const QList<Assignment> &assignments);

    const QList<Assignment> &assignments() const { return m_assignments; }
    // Positions of the assignments whose course GenesisParser::sameCourse matches with
    // `courseName`, in input order.
    QList<qsizetype> positionsOf(const QString &courseName) const;
    // The due text of the assignment at `position`, read; nullopt without a month and day.
    const std::optional<DueDay> &due(qsizetype position) const { return m_due.at(position); }

private:
    struct CourseName {
        QString key;
        QList<qsizetype> positions;
    };

    QList<Assignment> m_assignments;
    QList<std::optional<DueDay>> m_due;
    // Distinct course names in the order they first appear.
    QList<CourseName> m_courses;
};
