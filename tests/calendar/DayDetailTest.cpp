/*
 * Checks what the calendar tells about one picked day: its title, letter, assignments and notes,
 * and where opening a row leads. pickDay() builds a calendar over the fixture's store and picks
 * the date, and the tests then read the detail model that the calendar hands out, with its two
 * lists. The store has to be filled before that call in these tests, and the calendar kept alive
 * while its detail is in use. Navigation is checked through the navigator that the fixture shares
 * with the model.
 */
#include "support/DefaultLocale.h"
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "views/calendar/CalendarModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

class DayDetailTest : public GradeStoreTest
{
protected:
    // pick() takes a position in the grid, so the date is searched for first. Only dates in the
    // grid of the month a new calendar opens on can be reached; for another date nothing is picked
    // and the check on picked() fails.
    std::unique_ptr<CalendarModel> pickDay(const QDate &day)
    {
        auto model = std::make_unique<CalendarModel>();
        model->setStore(store.get());
        model->setNavigator(&navigator);
        const QList<CalendarDayRow> &rows = model->days()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].date == day)
                model->pick(i);
        }
        EXPECT_EQ(model->picked(), day);
        return model;
    }
    // Roles without a value read as an empty string here. Roles that hold a type of their own,
    // such as the status or the tint, can't go through this and are read with value<>() instead.
    static QString role(QAbstractItemModel *model, int row, int role)
    {
        return model->index(row, 0).data(role).toString();
    }
};

TEST_F(DayDetailTest, DemoMondayHasItsLetterAssignmentsThenNotes)
{
    store->startDemo();
    auto model = pickDay(QDate(2025, 10, 20));
    DayDetailModel *day = model->detail();
    QAbstractItemModelTester tester(day->assignments(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(day->title(), QStringLiteral("Monday, October 20"));
    {
        // The locale object lives only in this block, and a second calendar is built inside it so
        // that its title is made in German, with the day before the month. The first calendar
        // keeps serving the checks below.
        const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(pickDay(QDate(2025, 10, 20))->detail()->title(), QStringLiteral("Montag, 20. Oktober"));
    }
    EXPECT_EQ(day->letterLine(), QStringLiteral("B Day"));
    EXPECT_FALSE(day->empty());
    // Five rows, so four dividers.
    EXPECT_EQ(day->rowCount(), 5);
    // All five rows are assignments, so the day has no notes. It is the same day whose calendar
    // cell shows three chips and "+2 more".
    EXPECT_EQ(day->assignmentCount(), 5);
    EXPECT_EQ(role(day->assignments(), 0, DayAssignmentList::TitleRole), QStringLiteral("HW 3.1 Triangle Sums"));
    EXPECT_EQ(role(day->assignments(), 0, DayAssignmentList::SubtitleRole),
              QStringLiteral("Honors Geometry \u00B7 Homework \u00B7 10 pts"));
    EXPECT_EQ(day->assignments()->index(0).data(DayAssignmentList::StatusRole).value<BrevantStatus>().label,
              QStringLiteral("Not yet graded"));
}

TEST_F(DayDetailTest, EmptyDaysSayNothingIsDueWithTheLetterWhenKnown)
{
    store->startDemo();
    auto schoolDay = pickDay(QDate(2025, 10, 14));
    // Whatever is due on that Tuesday, a school day of the demo has a letter.
    EXPECT_FALSE(schoolDay->detail()->letterLine().isEmpty());

    // A weekend day of the demo has neither a letter nor work, so both the letter line and the
    // list are empty and the text for an empty day is read.
    auto saturday = pickDay(QDate(2025, 10, 18));
    EXPECT_TRUE(saturday->detail()->letterLine().isEmpty());
    EXPECT_TRUE(saturday->detail()->empty());
    EXPECT_EQ(saturday->detail()->emptyText(), QStringLiteral("Nothing due this day."));
}

TEST_F(DayDetailTest, SubtitleLeavesOutEmptyPartsAndOnlyGradedShowTheirResult)
{
    // Each part is joined by a middle dot only when it is there, so no dot is left over at either
    // end or doubled. Whole points print without decimals, while 9.5 keeps its own.
    const struct {
        QString category;
        std::optional<double> possible;
        const char *subtitle;
    } cases[] = {
        {QString(), std::nullopt, "Biology"},
        {QStringLiteral("Quiz"), 10, "Biology \u00B7 Quiz \u00B7 10 pts"},
        {QString(), 9.5, "Biology \u00B7 9.5 pts"},
    };
    for (const auto &c : cases) {
        // The earned point given here must not appear in the subtitle, which speaks only of what
        // the work is worth.
        Assignment a =
            TestData::assignment(QStringLiteral("x")).course(QStringLiteral("Biology")).graded(1, c.possible).category(c.category);
        EXPECT_EQ(DayDetailModel::subtitle(a), QString::fromUtf8(c.subtitle));
    }

    // " biology " differs from the course name in case, outer spaces and the missing second word,
    // and still has to find "Biology Honors". The missing work has possible points but no score.
    AppData data;
    data.courses = {TestData::course(QStringLiteral("Biology Honors")).average(90)};
    data.assignments = {
        TestData::assignment(QStringLiteral("Graded")).course(QStringLiteral(" biology ")).graded(9, 10).due(
            QStringLiteral("10/20")),
        TestData::assignment(QStringLiteral("Missing"))
            .course(QStringLiteral("Biology Honors"))
            .status(AssignmentStatus::missing)
            .points({}, 10)
            .due(QStringLiteral("10/20")),
    };
    sync(data);
    auto model = pickDay(QDate(2025, 10, 20));
    DayAssignmentList *rows = model->detail()->assignments();
    // Both rows are read by index below, so the test stops here if one is absent.
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(role(rows, 0, DayAssignmentList::ResultRole), QStringLiteral("9 / 10"));
    EXPECT_EQ(role(rows, 1, DayAssignmentList::ResultRole), QString());
    // The expected tint is taken from the store's own course, because the test sets none itself.
    EXPECT_EQ(rows->data(rows->index(0), DayAssignmentList::TintRole).value<ViewTint::Value>(),
              ViewTint::of(store->data().courses[0].tint));

    // A loosely matching class opens the synced course under its own name.
    model->detail()->openCourse(0);
    EXPECT_EQ(navigator.openCourse(), std::optional<QString>(QStringLiteral("Biology Honors")));
}

TEST_F(DayDetailTest, ABusyDayCountsEveryRowWhileItsListFills)
{
    // Thirty rows are enough that the list is still filling right after the pick. The titles are
    // numbered so that the final order can be checked one by one.
    AppData data;
    for (int i = 0; i < 30; ++i)
        data.assignments.append(TestData::assignment(QStringLiteral("Work %1").arg(i))
                                    .course(QStringLiteral("Biology"))
                                    .status(AssignmentStatus::notGraded)
                                    .due(QStringLiteral("10/20")));
    sync(data);
    auto model = pickDay(QDate(2025, 10, 20));
    DayDetailModel *day = model->detail();
    QAbstractItemModelTester tester(day->assignments(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The counts the dividers and the empty state read are the whole day's from the start.
    ASSERT_TRUE(day->assignments()->filling());
    // While the list grows, its own rowCount() lags behind, whereas the two counts of the day
    // already give 30. Code that needs the day's total must therefore ask the day, not the list.
    EXPECT_LT(day->assignments()->rowCount(), 30);
    EXPECT_EQ(day->assignmentCount(), 30);
    EXPECT_EQ(day->rowCount(), 30);
    EXPECT_FALSE(day->empty());
    // qWaitFor() keeps events running until the condition holds or five seconds pass; a plain loop
    // would block the very events that the filling may wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !day->assignments()->filling(); }, 5000));
    ASSERT_EQ(day->assignments()->rowCount(), 30);
    // The order is the one the work was synced in, not that of the text: sorted as strings, "Work
    // 10" would come before "Work 2".
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(role(day->assignments(), i, DayAssignmentList::TitleRole), QStringLiteral("Work %1").arg(i));
}

TEST_F(DayDetailTest, EditingANoteOpensItOnTheHomeworkPage)
{
    // Written on the 14th but due on the 16th, the note must be found on its due day.
    HomeworkEntry entry;
    entry.id = QUuid::createUuid();
    entry.course = QStringLiteral("Chemistry");
    entry.bullets = {QStringLiteral("Read ch 5")};
    entry.date = TestEnvironment::local(2025, 10, 14);
    entry.due = TestEnvironment::local(2025, 10, 16, 7, 30);
    entry.created = entry.date;
    store->homeworkStore().setEntries({entry});
    auto model = pickDay(QDate(2025, 10, 16));
    ASSERT_EQ(model->detail()->homework()->count(), 1);
    // Set first, so that the change to the Homework page below can only come from editNote().
    navigator.setScreen(Navigator::Screen::Calendar);
    model->detail()->editNote(0);
    EXPECT_EQ(navigator.homeworkFocus(), std::optional<QUuid>(entry.id));
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Homework);

    // Ticking it off takes it off the calendar.
    model->detail()->homework()->toggle(0);
    EXPECT_EQ(model->detail()->homework()->count(), 0);
}

} // namespace
