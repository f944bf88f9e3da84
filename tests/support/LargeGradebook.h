/*
 * Takes the sample data and replaces its courses and assignments with generated ones. The index of
 * an assignment decides its course, kind, title, category, date and status through remainders with
 * different divisors, so that the properties mix without a random source. The ids are the
 * exception: they are new on each call.
 */
#pragma once

#include "data/SampleData.h"
#include "models/Models.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

// A whole school year for the screens whose lists grow with it: the sample
// student with 12 courses and `count` assignments spread over them, of every
// status, every seventh with a title long enough to wrap. The same each time.
namespace TestData {

inline AppData largeGradebook(const QDateTime &now, int count = 2000)
{
    // The other fields stay as the sample has them; totals there are not worked out again from the
    // new courses.
    AppData data = SampleData::make(now, {});
    const QStringList names{
        QStringLiteral("Algebra II"),  QStringLiteral("AP Biology"),       QStringLiteral("English 10"),
        QStringLiteral("US History"),  QStringLiteral("Spanish 3"),        QStringLiteral("Chemistry Honors"),
        QStringLiteral("Physics"),     QStringLiteral("Computer Science"), QStringLiteral("Studio Art"),
        QStringLiteral("Health"),      QStringLiteral("Economics"),        QStringLiteral("Music Theory"),
    };
    const QStringList kinds{QStringLiteral("Quiz"), QStringLiteral("Homework"), QStringLiteral("Lab"),
                            QStringLiteral("Test"), QStringLiteral("Essay")};
    data.courses.clear();
    for (int i = 0; i < names.size(); ++i) {
        Course course;
        course.name = names.at(i);
        // Runs from 78 for the first course to 94.5 for the twelfth (78 + 11 * 1.5).
        course.average = 78 + i * 1.5;
        course.teacher = QStringLiteral("Teacher %1").arg(i + 1);
        course.period = QString::number(i + 1);
        course.categories = {{QStringLiteral("Tests"), 50}, {QStringLiteral("Homework"), 50}};
        data.courses.append(course);
    }
    data.assignments.clear();
    for (int i = 0; i < count; ++i) {
        Assignment a;
        a.id = QUuid::createUuid();
        a.course = names.at(i % names.size());
        const QString kind = kinds.at(i % kinds.size());
        a.title = i % 7 == 3 ? QStringLiteral("%1 %2: a long reflection on the readings of the whole unit and on "
                                              "what the class discussed about them")
                                   .arg(kind)
                                   .arg(i)
                             : QStringLiteral("%1 %2").arg(kind).arg(i);
        // Indexes 4, 9, 14 and so on have no category; of the others, odd ones are homework and
        // even ones tests.
        a.category = i % 5 == 4 ? QString() : (i % 2 ? QStringLiteral("Homework") : QStringLiteral("Tests"));
        // Months 9 to 12 and days 1 to 28, so that each date exists. Index 30 gives "Mon 11/3";
        // the weekday is fixed and need not fit the date.
        a.due = QStringLiteral("Mon %1/%2").arg(9 + i % 4).arg(1 + i % 28);
        // Tested first, so it wins where both remainders fit: index 49 is missing, not ungraded.
        // No points are set for missing work.
        if (i % 11 == 5) {
            a.status = AssignmentStatus::missing;
            a.pastDue = true;
        } else if (i % 6 == 1) {
            a.status = AssignmentStatus::notGraded;
            a.pointsPossible = 20;
        } else {
            a.status = AssignmentStatus::graded;
            // From 10 to 20 of 20 points; index 12 gets 11.
            a.pointsEarned = 10 + i % 11;
            a.pointsPossible = 20;
        }
        // Same number as the teacher of the course that the index picked above.
        a.teacher = QStringLiteral("Teacher %1").arg(i % names.size() + 1);
        data.assignments.append(a);
    }
    return data;
}

} // namespace TestData
