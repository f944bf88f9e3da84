// The benchmarks' large student: its portal pages read back as the student
// LargeStudent::make() describes, and its history is a full one, so a
// benchmark on either measures the school year it claims to.

#include "PortalJson.h"

#include "data/GenesisParser.h"
#include "data/History.h"
#include "support/LargeStudent.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A fixed moment serves both the written pages and the expected student, so dates do not depend on
// the day the test runs.
const QDateTime kNow = TestEnvironment::local(2026, 12, 16, 15, 5);

TEST(LargeStudent, PortalPagesReadAsTheStudentItDescribes)
{
    using namespace GenesisParser;
    const QString root = TestEnvironment::freshFolder(QStringLiteral("large-portal"));
    // Stops here on failure, since the reads below depend on these files.
    ASSERT_TRUE(LargeStudent::writePortal(root, kNow));
    const auto page = [&](const QString &name) { return PortalJson::readPage(root + QStringLiteral("/site/") + name); };
    const AppData expected = LargeStudent::make(kNow);

    QList<Course> courses = parseCourses(page(QStringLiteral("grading.html")));
    const QString summary = page(QStringLiteral("summary-weekly.html"));
    // The grading page alone does not complete a course: its category weights come from the page
    // named by the link's code and are joined on by loose name matching.
    for (const CourseLink &link : courseSummaryLinks(summary)) {
        const QString coursePage = page(QStringLiteral("course_") + link.code + QStringLiteral(".html"));
        EXPECT_EQ(markingPeriodRange(coursePage), expected.currentPeriod) << link.name.toStdString();
        for (Course &course : courses) {
            if (sameCourse(course.name, link.name))
                course.categories = categoryWeights(coursePage);
        }
    }
    // Must stop on a wrong count, because the loop indexes both lists together.
    ASSERT_EQ(courses.size(), LargeStudent::courseCount);
    for (qsizetype i = 0; i < courses.size(); ++i)
        EXPECT_EQ(QJsonDocument(PortalJson::toJson(courses[i])).toJson().toStdString(),
                  QJsonDocument(PortalJson::toJson(expected.courses[i])).toJson().toStdString());
    // With an empty username the fallback has no name to offer, so the page must supply it.
    EXPECT_EQ(studentName(page(QStringLiteral("grading.html")), QString()), expected.studentName);

    QList<Assignment> assignments = merge({parseAssignments(page(QStringLiteral("assignments.html")))});
    ASSERT_EQ(assignments.size(), LargeStudent::assignmentCount);
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        // Parsing made new ids, so the expected ones are copied in first. Rows are compared by
        // position, which pins their order too.
        assignments[i].id = expected.assignments[i].id;
        ASSERT_EQ(assignments[i], expected.assignments[i]) << "row " << i;
    }
}

TEST(LargeStudent, HistoryHoldsNinetySyncsOfEveryAssignment)
{
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("data"));
    const qint64 bytes = LargeStudent::writeHistory(folder, kNow);
    // The window on the file size catches a history that has become too small or too large to
    // stand for a full one.
    EXPECT_GT(bytes, 11'000'000);
    EXPECT_LT(bytes, 14'000'000);
    const QList<Snapshot> snapshots = History::loadSnapshots(folder);
    ASSERT_EQ(snapshots.size(), History::maxSnapshots);
    // The newest snapshot lies twelve hours before kNow, at 03:05 on the same day.
    EXPECT_EQ(snapshots.last().takenAt, kNow.addSecs(-12 * 3600));
    for (const Snapshot &snapshot : snapshots)
        ASSERT_EQ(snapshot.assignmentResults.size(), LargeStudent::assignmentCount);
    // Grades were posted between the syncs, so the feed has news to show.
    EXPECT_EQ(History::loadEvents(folder).size(), History::maxEvents);
    History::clear(folder);
}

} // namespace
