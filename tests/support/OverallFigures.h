#pragma once

#include "data/GenesisParser.h"
#include "models/Models.h"
#include "school/CVRGrading.h"
#include "support/GradeBuilders.h"

#include <QList>
#include <QString>

// Students before and after their first grades, with the overall average and the two GPAs
// the pages show for each: "—" where no course is behind a figure, as an ungraded
// course's line reads, and a real 0.00 for a student whose every course is at F.
namespace OverallFigures {

struct Case {
    const char *name;
    AppData data;
    QString overall;
    QString weighted;
    QString unweighted;
};

// `courses` as a sync leaves them: the overall average and both GPAs computed the way
// the sync computes them.
inline AppData synced(const QList<Course> &courses)
{
    AppData data;
    data.studentName = QStringLiteral("Leo");
    data.courses = courses;
    data.overallAverage = GenesisParser::overallAverage(courses);
    data.estimatedGPA = CVRGrading::gpa(courses, {});
    data.weightedGPA = CVRGrading::weightedGPA(courses, {});
    return data;
}

inline QList<Case> cases()
{
    using TestData::course;
    return {
        {"no course graded yet",
         synced({course(QStringLiteral("Honors Chemistry")).average(0).letter(QStringLiteral("A")),
                 course(QStringLiteral("English 10")).average(0)}),
         "—", "—", "—"},
        {"one course graded",
         synced({course(QStringLiteral("Honors Chemistry")).average(0), course(QStringLiteral("English 10")).average(85)}),
         "85.0%", "3.00", "3.00"},
        {"every course at F",
         synced({course(QStringLiteral("Honors Chemistry")).average(40), course(QStringLiteral("English 10")).average(52)}),
         "46.0%", "0.00", "0.00"},
        // Physical education counts in the unweighted GPA only.
        {"only physical education graded",
         synced({course(QStringLiteral("PE 10")).average(95), course(QStringLiteral("English 10")).average(0)}),
         "95.0%", "—", "4.00"},
    };
}

} // namespace OverallFigures
