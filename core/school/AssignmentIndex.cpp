/*
 * Groups the assignments' positions by exact course name up front, so that a lookup compares
 * normalised keys once per distinct name instead of once per assignment.
 */
#include "school/AssignmentIndex.h"

#include "data/GenesisParser.h"

#include <QHash>

#include <algorithm>

AssignmentIndex::AssignmentIndex(const QList<Assignment> &assignments)
    : m_assignments(assignments)
{
    m_due.reserve(assignments.size());
    QHash<QString, qsizetype> byName;
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        const Assignment &a = assignments.at(i);
        // One entry is appended per assignment, dated or not, so a position is valid in both
        // lists.
        m_due.append(a.due ? DueDay::read(*a.due) : std::nullopt);
        auto found = byName.constFind(a.course);
        if (found == byName.cend()) {
            // The size before the append is the index of the entry added next; appending first
            // would store an index one too high.
            found = byName.insert(a.course, m_courses.size());
            m_courses.append({GenesisParser::courseKey(a.course), {}});
        }
        m_courses[*found].positions.append(i);
    }
}

QList<qsizetype> AssignmentIndex::positionsOf(const QString &courseName) const
{
    const QString key = GenesisParser::courseKey(courseName);
    QList<qsizetype> positions;
    int matched = 0;
    for (const CourseName &course : m_courses) {
        // Several spellings can match, so the loop goes on after a hit.
        if (GenesisParser::sameCourseKey(course.key, key)) {
            positions += course.positions;
            ++matched;
        }
    }
    // Names written differently interleave in the list; put them back in input order.
    if (matched > 1)
        std::sort(positions.begin(), positions.end());
    return positions;
}
