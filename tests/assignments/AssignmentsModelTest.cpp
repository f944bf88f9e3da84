#include "data/SampleData.h"
#include "design/StatusBadgeValues.h"
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "util/Clock.h"
#include "views/assignments/AssignmentsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using TestData::assignment;

using Status = AssignmentsModel::StatusFilter;

Assignment work(const QString &title, const QString &course, AssignmentStatus status = AssignmentStatus::graded)
{
    return assignment(title).course(course).status(status);
}

QStringList titles(const QList<Assignment> &list)
{
    QStringList names;
    for (const Assignment &a : list)
        names.append(a.title);
    return names;
}

class AssignmentsModelTest : public GradeStoreTest
{
protected:
    AssignmentsModelTest() { attach(model); }

    QString text(int row, int role) { return rows().data(rows().index(row), role).toString(); }
    AssignmentRowsModel &rows() { return *model.rows(); }
    BrevantStatus status(int row)
    {
        return rows().data(rows().index(row), AssignmentRowsModel::StatusRole).value<BrevantStatus>();
    }

    AssignmentsModel model;
    QAbstractItemModelTester tester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(AssignmentsModelTest, FiltersNarrowTheSampleGradebook)
{
    EXPECT_EQ(model.countText(), QStringLiteral("38 of 38"));
    EXPECT_EQ(model.courseChoices().first(), QStringLiteral("All courses"));
    EXPECT_EQ(model.courseChoices().size(), store->data().courses.size() + 1);
    EXPECT_EQ(model.statusChoices(), (QStringList{QStringLiteral("All statuses"), QStringLiteral("Graded"),
                                                  QStringLiteral("Not yet graded"), QStringLiteral("Missing")}));

    model.setStatusFilter(Status::Missing);
    EXPECT_EQ(model.countText(), QStringLiteral("1 of 38"));
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(text(0, AssignmentRowsModel::TitleRole), QStringLiteral("Workbook p. 24-25"));
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTextRole), QStringLiteral("Past due · Fri 10/10"));
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTintRole), QStringLiteral("red"));
    EXPECT_EQ(text(0, AssignmentRowsModel::ResultRole), QStringLiteral("Marked missing in Genesis"));
    EXPECT_EQ(status(0), StatusBadgeValues::missing());
    EXPECT_EQ(text(0, AssignmentRowsModel::CategoryRole), QStringLiteral("Homework"));
    EXPECT_TRUE(rows().data(rows().index(0), AssignmentRowsModel::LastRole).toBool());

    model.setStatusFilter(Status::AllStatuses);
    model.setSearch(QStringLiteral("biology"));
    EXPECT_EQ(model.countText(), QStringLiteral("6 of 38"));
    // The total counts every assignment, also under a course filter.
    model.setSearch(QString());
    model.setCourseFilter(QStringLiteral("English 9"));
    EXPECT_EQ(model.courseIndex(), model.courseChoices().indexOf(QStringLiteral("English 9")));
    EXPECT_TRUE(model.countText().endsWith(QStringLiteral(" of 38")));
    model.setCourseFilter(QStringLiteral("All courses"));
    model.setSearch(QStringLiteral(" "));
    EXPECT_EQ(model.countText(), QStringLiteral("38 of 38"));
    model.setSearch(QStringLiteral("no such thing"));
    EXPECT_TRUE(model.nothingMatches());
    EXPECT_EQ(model.countText(), QStringLiteral("0 of 38"));
}

TEST_F(AssignmentsModelTest, FilterRules)
{
    const QList<Assignment> all{
        work(QStringLiteral("Quadratics Quiz"), QStringLiteral("Algebra II")),
        work(QStringLiteral("Matrices Test"), QStringLiteral("Algebra II Honors")),
        work(QStringLiteral("Cell Lab"), QStringLiteral("AP Biology"), AssignmentStatus::missing),
        work(QStringLiteral("Essay"), QStringLiteral("English"), AssignmentStatus::notGraded),
    };
    struct Case {
        const char *name;
        QString course;
        std::optional<AssignmentStatus> status;
        QString search;
        QStringList expected;
    };
    const QString all_ = AssignmentsModel::allCourses;
    const QList<Case> cases{
        {"no filter keeps stored order", all_, {}, {}, {"Quadratics Quiz", "Matrices Test", "Cell Lab", "Essay"}},
        {"course names compare exactly", QStringLiteral("Algebra II"), {}, {}, {"Quadratics Quiz"}},
        {"search reads the course name", all_, {}, QStringLiteral("BIOLOGY"), {"Cell Lab"}},
        {"search reads the title", all_, {}, QStringLiteral("test"), {"Matrices Test"}},
        {"all three together", QStringLiteral("AP Biology"), AssignmentStatus::graded, QStringLiteral("lab"), {}},
        {"a blank is searched as typed", all_, {}, QStringLiteral(" "),
         {"Quadratics Quiz", "Matrices Test", "Cell Lab"}},
        {"a course no longer in the data", QStringLiteral("Chemistry"), {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titles(AssignmentsModel::visible(all, c.course, c.status, c.search)), c.expected);
    }
}

TEST_F(AssignmentsModelTest, RowTextsFollowTheAssignment)
{
    Assignment undated = work(QStringLiteral("Reading Log"), QStringLiteral("English"), AssignmentStatus::notGraded);
    Assignment graded = work(QStringLiteral("Quiz 2"), QStringLiteral("English"));
    graded.category = QStringLiteral("Assessments");
    graded.pointsEarned = 9.5;
    graded.pointsPossible = 10;
    graded.due = QStringLiteral("Mon 10/13");
    AppData data = SampleData::make(Clock::now());
    data.assignments = {undated, graded};
    sync(data);
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTextRole), QStringLiteral("No due date in Genesis"));
    EXPECT_EQ(text(0, AssignmentRowsModel::DueTintRole), QString());
    EXPECT_EQ(text(0, AssignmentRowsModel::ResultRole), QStringLiteral("Not yet graded"));
    EXPECT_EQ(status(0), StatusBadgeValues::notGraded());
    EXPECT_FALSE(rows().data(rows().index(0), AssignmentRowsModel::ShowsCategoryRole).toBool());
    EXPECT_FALSE(rows().data(rows().index(0), AssignmentRowsModel::LastRole).toBool());
    EXPECT_EQ(text(1, AssignmentRowsModel::DueTextRole), QStringLiteral("Due Mon 10/13"));
    EXPECT_EQ(text(1, AssignmentRowsModel::ResultRole), QStringLiteral("9.5 / 10"));
    EXPECT_EQ(status(1), StatusBadgeValues::graded());
    EXPECT_TRUE(rows().data(rows().index(1), AssignmentRowsModel::ShowsCategoryRole).toBool());
    EXPECT_TRUE(rows().data(rows().index(1), AssignmentRowsModel::LastRole).toBool());
}

TEST_F(AssignmentsModelTest, SyncsKeepTheFiltersAndShowTheNewWork)
{
    AppData first = SampleData::make(Clock::now());
    first.lastSync = QStringLiteral("Today, 12:00 PM");
    sync(first);
    model.setStatusFilter(Status::Missing);
    model.setCourseFilter(QStringLiteral("Spanish 2"));
    ASSERT_EQ(model.countText(), QStringLiteral("1 of 38"));

    // A second sync within the same minute: same sync text, the missing work handed in.
    AppData second = first;
    for (Assignment &a : second.assignments) {
        if (a.status == AssignmentStatus::missing) {
            a.status = AssignmentStatus::graded;
            a.pointsEarned = 8;
        }
    }
    sync(second);
    EXPECT_EQ(model.statusFilter(), Status::Missing);
    EXPECT_EQ(model.courseFilter(), QStringLiteral("Spanish 2"));
    EXPECT_EQ(model.countText(), QStringLiteral("0 of 38"));
    EXPECT_TRUE(model.nothingMatches());
}

TEST_F(AssignmentsModelTest, SearchFocusRequestIsTakenOnce)
{
    QSignalSpy focus(&model, &AssignmentsModel::focusSearch);
    // Asked before the page shows: taken when it appears.
    navigator.setSearchFocused(true);
    EXPECT_EQ(focus.size(), 0);
    model.appeared();
    EXPECT_EQ(focus.size(), 1);
    EXPECT_FALSE(navigator.searchFocused());
    // Asked again while it shows: taken at once; the flag's own reset does nothing.
    navigator.setSearchFocused(true);
    EXPECT_EQ(focus.size(), 2);
    EXPECT_FALSE(navigator.searchFocused());
}
