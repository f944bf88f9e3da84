// The pages of tests/fixtures/portal/site make one consistent student; read
// them the way a sync joins them and pin the result.

#include "PortalJson.h"

#include "data/GenesisParser.h"
#include "support/FixtureSnapshot.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

QString sitePage(const char *name)
{
    // The folder macro must expand to a string literal, since it is joined to the path at compile
    // time.
    return PortalJson::readPage(QStringLiteral(BREVANT_FIXTURES_DIR "/portal/site/") + QString::fromLatin1(name));
}

TEST(SitePages, MakeOneStudent)
{
    using namespace GenesisParser;
    const QString grading = sitePage("grading.html");
    QList<Course> courses = parseCourses(grading);
    const QList<Assignment> assignments = merge({parseAssignments(sitePage("assignments.html"))});
    const QString summary = sitePage("summary-weekly.html");

    QJsonArray periods;
    for (const CourseLink &link : courseSummaryLinks(summary)) {
        // The code becomes part of a file name and passes through an 8-bit string, so it has to be
        // plain ASCII to reach the right page.
        const QString page = sitePage(qPrintable("course_" + link.code + ".html"));
        // A page without a readable range adds no entry, so the list can be shorter than the list
        // of links.
        if (const auto range = markingPeriodRange(page))
            periods.append(range->name + " " + range->start.toString(Qt::ISODate) + " " + range->end.toString(Qt::ISODate));
        const auto weights = categoryWeights(page);
        for (Course &course : courses) {
            // Loose matching can pair one link with several courses; each match takes the weights,
            // and a later matching link overwrites them.
            if (sameCourse(course.name, link.name))
                course.categories = weights;
        }
    }
    // Has to run before the overall average is taken below, because that leaves out courses still
    // at zero. It needs the merged assignments for courses without a summary figure.
    fillMissingAverages(courses, summary, assignments);

    QJsonArray courseJson;
    for (const Course &course : courses)
        courseJson.append(PortalJson::toJson(course));
    QJsonArray assignmentJson;
    for (const Assignment &assignment : assignments)
        assignmentJson.append(PortalJson::toJson(assignment));
    // The username only shows up in the result if the grading page yields no name. The link count
    // comes from a second form of the summary page, which must be readable by the same function.
    const QJsonObject student{
        {"studentName", studentName(grading, QStringLiteral("leo.chen@example.org"))},
        {"schoolYear", PortalJson::optional(schoolYear(grading))},
        {"overallAverage", overallAverage(courses)},
        {"markingPeriods", periods},
        {"courses", courseJson},
        {"assignments", assignmentJson},
        {"links", int(courseSummaryLinks(sitePage("summary-gradebook.html")).size())},
    };
    // The path names the joined student and not a single page, so one expected file covers the
    // whole result.
    EXPECT_TRUE(FixtureSnapshot::matchesExpected(QStringLiteral(BREVANT_FIXTURES_DIR "/portal/site/student"), student));
}

} // namespace
