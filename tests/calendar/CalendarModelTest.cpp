/*
 * Drives a CalendarModel through the store and the clock and reads back the rows of its month
 * grid. A test first fills the store, by the demo, by a sync of hand-built courses and
 * assignments, or by setting homework notes, then builds a model over it and looks cells up by
 * date. The chips of a cell come from both assignments and notes, so several tests mix the two to
 * pin order, tint and count. The later tests change the store or the clock while the model lives
 * and expect the rows to follow, which is why cells are looked up again after each change.
 */
#include "support/GradeBuilders.h"
#include "support/GradeStoreTest.h"
#include "views/calendar/CalendarModel.h"
#include "design/ViewTint.h"

#include <QAbstractItemModelTester>

namespace {

// Chemistry work not graded yet, worth `possible` points.
TestData::AssignmentBuilder chemistry(const QString &title, double possible)
{
    // Returns the builder rather than a finished assignment, so a caller can still chain a due
    // date and a category. Without that chained date the work is undated and belongs to no cell.
    // The empty first argument of points() means no score was earned yet.
    return TestData::assignment(title)
        .course(QStringLiteral("Chemistry"))
        .status(AssignmentStatus::notGraded)
        .points({}, possible);
}

class CalendarModelTest : public GradeStoreTest
{
protected:
    // The model gets a raw pointer to the fixture's store and to its navigator, so it must not
    // outlive the fixture. The caller owns the model and has to keep the returned pointer for as
    // long as it uses rows or the detail.
    std::unique_ptr<CalendarModel> calendar()
    {
        auto model = std::make_unique<CalendarModel>();
        model->setStore(store.get());
        model->setNavigator(&navigator);
        return model;
    }

    // Finds the cell by its date, so tests needn't know where a month starts in the grid. The
    // result refers into the row list: read it before the model changes its rows, and look it up
    // again afterwards.
    static const CalendarDayRow &cell(CalendarModel &model, const QDate &date)
    {
        const QList<CalendarDayRow> &rows = model.days()->rows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const CalendarDayRow &row) { return row.date == date; });
        // ASSERT_NE can't be used here, since it returns without a value. The failure is recorded,
        // and the first row stands in so that the end iterator is never dereferenced; this relies
        // on the grid having at least one row.
        EXPECT_NE(found, rows.end()) << date.toString(Qt::ISODate).toStdString();
        return found == rows.end() ? rows.first() : *found;
    }

    // The position is what pick() takes and keyIndex() gives. In the October 2025 grid, which
    // starts on September 28, October 15 is at 17; a date outside the grid gives -1.
    static int indexOf(CalendarModel &model, const QDate &date)
    {
        const QList<CalendarDayRow> &rows = model.days()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].date == date)
                return i;
        }
        return -1;
    }

    static QStringList labels(const CalendarDayRow &row)
    {
        QStringList list;
        for (const CalendarChip &chip : row.chips)
            list.append(chip.label);
        return list;
    }

    // Each note gets a fresh id, so a test that wants to change a note must keep the entry and set
    // it again instead of calling this twice. A due of nullopt makes an undated note.
    static HomeworkEntry note(const QString &course, QStringList bullets, std::optional<QDateTime> due, bool done = false)
    {
        HomeworkEntry entry;
        entry.id = QUuid::createUuid();
        entry.course = course;
        entry.bullets = std::move(bullets);
        entry.due = std::move(due);
        entry.done = done;
        // The day of writing differs from the due days the tests look at, so a chip placed by this
        // date instead of the due date would land in the wrong cell.
        entry.date = TestEnvironment::local(2025, 10, 14);
        entry.created = entry.date;
        return entry;
    }
};

// The Calendar left open past midnight: at the window's next day check the new
// day is the one marked today, and the day picked stays picked.
TEST_F(CalendarModelTest, TodayMovesOnWhenTheStoresDayTurns)
{
    profile.clock().set(TestEnvironment::local(2025, 10, 15, 23, 58));
    auto model = calendar();
    EXPECT_TRUE(cell(*model, QDate(2025, 10, 15)).today);
    EXPECT_TRUE(cell(*model, QDate(2025, 10, 15)).selected);

    // Moving the clock is not enough: checkDay() is the call after which the model must show the
    // new day. It runs on the same model, since a newly built one would simply start on the 16th.
    profile.clock().set(TestEnvironment::local(2025, 10, 16, 0, 1));
    store->checkDay();
    EXPECT_FALSE(cell(*model, QDate(2025, 10, 15)).today);
    EXPECT_TRUE(cell(*model, QDate(2025, 10, 16)).today);
    EXPECT_TRUE(cell(*model, QDate(2025, 10, 15)).selected);
}

TEST_F(CalendarModelTest, GridIsSixWeeksFromTheSundayOnOrBeforeTheFirst)
{
    // The month is given by some day in it, here the 14th, the 30th and the 1st, because grid()
    // must not depend on which one it gets. For November 2025 the 1st is a Saturday, so the grid
    // goes back six days to October 26, and 41 days later it ends on December 6.
    const struct {
        QDate month;
        QDate first;
        QDate last;
    } cases[] = {
        {QDate(2026, 2, 14), QDate(2026, 2, 1), QDate(2026, 3, 14)},  // 28 days from a Sunday: four rows plus two of March
        {QDate(2025, 11, 30), QDate(2025, 10, 26), QDate(2025, 12, 6)}, // the 1st is a Saturday
        {QDate(2025, 10, 1), QDate(2025, 9, 28), QDate(2025, 11, 8)},
    };
    for (const auto &c : cases) {
        const QList<QDate> days = CalendarDays::grid(c.month);
        // Six weeks of seven days. This stops the test on a wrong size, as first() and last()
        // below need a list that isn't empty.
        ASSERT_EQ(days.size(), 42) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(days.first(), c.first);
        EXPECT_EQ(days.last(), c.last);
        EXPECT_EQ(days.first().dayOfWeek(), Qt::Sunday);
    }
}

TEST_F(CalendarModelTest, DemoMonthShowsThreeChipsAndHowManyMore)
{
    store->startDemo();
    auto model = calendar();
    // Attached before the rows are read, it checks the list against the rules of Qt's item models,
    // and in fatal mode a broken rule ends the run.
    QAbstractItemModelTester tester(model->days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model->monthTitle(), QStringLiteral("October 2025"));
    EXPECT_EQ(model->days()->rowCount(), 42);

    // Five things are due on this day: three get a chip and the other two are only counted, as "+2
    // more".
    const CalendarDayRow &monday = cell(*model, QDate(2025, 10, 20));
    EXPECT_EQ(labels(monday), QStringList({"HW 3.1 Triangle Sums", "Cell Structure Quiz", "Literary Analysis Paragraph"}));
    EXPECT_FALSE(monday.chips[0].big);
    EXPECT_TRUE(monday.chips[1].big);
    EXPECT_EQ(monday.more, QStringLiteral("+2 more"));

    // Exactly three entries fill the cell, so nothing is left to count and the text stays empty.
    // The assignment comes ahead of the two notes.
    const CalendarDayRow &friday = cell(*model, QDate(2025, 10, 17));
    ASSERT_EQ(friday.chips.size(), 3);
    EXPECT_EQ(friday.chips[0].label, QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines"));
    EXPECT_TRUE(friday.chips[0].big);
    EXPECT_FALSE(friday.chips[0].homework);
    EXPECT_TRUE(friday.chips[1].homework);
    EXPECT_TRUE(friday.chips[2].homework);
    EXPECT_TRUE(friday.more.isEmpty());

    const CalendarDayRow &today = cell(*model, QDate(2025, 10, 15));
    EXPECT_TRUE(today.today);
    EXPECT_TRUE(today.selected);
    EXPECT_TRUE(cell(*model, QDate(2025, 9, 30)).other);
}

TEST_F(CalendarModelTest, ChipsAreBoldForTestWordsAndNotesReadAsTheirFirstBullet)
{
    AppData data;
    data.courses = {TestData::course(QStringLiteral("Chemistry")).average(90),
                    TestData::course(QStringLiteral("Biology Honors")).average(90)};
    // Set before the sync, so the chip's tint can be compared with a known one.
    data.courses[0].tint = Tint::teal;
    // The bold chips come from a test word in either the category, as with "Lab Report", or the
    // title, as with "Contest entry", whose category is plain classwork.
    data.assignments = {
        chemistry(QStringLiteral("Density"), 20).due(QStringLiteral("10/20")).category(QStringLiteral("Lab Report")),
        chemistry(QStringLiteral("Contest entry"), 5).due(QStringLiteral("10/20")).category(QStringLiteral("Classwork")),
        chemistry(QStringLiteral("Worksheet 3"), 5).due(QStringLiteral("10/20")).category(QStringLiteral("Classwork")),
        chemistry(QStringLiteral("No date"), 5),
    };
    sync(data);
    const QDateTime monday = TestEnvironment::local(2025, 10, 21, 7, 30);
    // The first note has no bullets, so its chip falls back to "Homework". The other two must not
    // show: one is done, the other has no due date.
    store->homeworkStore().setEntries({
        note(QStringLiteral("Geology"), {}, monday),
        note(QStringLiteral("Chemistry"), {"Finish lab"}, monday, true),
        note(QStringLiteral("Chemistry"), {"Undated"}, std::nullopt),
    });
    auto model = calendar();

    const CalendarDayRow &day = cell(*model, QDate(2025, 10, 20));
    EXPECT_EQ(labels(day), QStringList({"Density", "Contest entry", "Worksheet 3"}));
    EXPECT_TRUE(day.chips[0].big) << "Lab Report";
    EXPECT_TRUE(day.chips[1].big) << "contest holds test";
    EXPECT_FALSE(day.chips[2].big);
    EXPECT_EQ(day.chips[0].tint, ViewTint::Teal);

    // Done and undated notes are on no day; a class no course matches is gray.
    const CalendarDayRow &next = cell(*model, QDate(2025, 10, 21));
    ASSERT_EQ(next.chips.size(), 1);
    EXPECT_EQ(next.chips[0].label, QStringLiteral("Homework"));
    EXPECT_EQ(next.chips[0].tint, ViewTint::Gray);
    // Three dated assignments and the Geology note make four. Both days stay within the three
    // chips a cell can show, so nothing hides behind a "more" text and the sum covers all that was
    // placed.
    int onSomeDay = 0;
    for (const CalendarDayRow &row : model->days()->rows())
        onSomeDay += int(row.chips.size());
    EXPECT_EQ(onSomeDay, 4);
}

TEST_F(CalendarModelTest, MovingMonthsKeepsThePickedDayAndTodayReturns)
{
    store->startDemo();
    auto model = calendar();
    EXPECT_EQ(model->keyIndex(), indexOf(*model, QDate(2025, 10, 15)));
    // Four months on from October crosses the end of the year. Only the month shown moves; the
    // pick and its detail stay in October.
    model->move(4);
    EXPECT_EQ(model->monthTitle(), QStringLiteral("February 2026"));
    EXPECT_EQ(model->picked(), QDate(2025, 10, 15));
    EXPECT_EQ(model->detail()->title(), QStringLiteral("Wednesday, October 15"));
    // The picked day is out of the grid: the keyboard stops on the first of the month.
    EXPECT_EQ(model->keyIndex(), indexOf(*model, QDate(2026, 2, 1)));

    // A day of the neighbouring month is picked without moving the month.
    model->pick(indexOf(*model, QDate(2026, 3, 5)));
    EXPECT_EQ(model->picked(), QDate(2026, 3, 5));
    EXPECT_EQ(model->monthTitle(), QStringLiteral("February 2026"));
    EXPECT_EQ(model->detail()->title(), QStringLiteral("Thursday, March 5"));
    EXPECT_TRUE(cell(*model, QDate(2026, 3, 5)).other);
    EXPECT_TRUE(cell(*model, QDate(2026, 3, 5)).selected);
    EXPECT_EQ(model->keyIndex(), indexOf(*model, QDate(2026, 3, 5)));

    // Both the month and the pick are away from today here, so this proves that one call brings
    // back the two together.
    model->goToday();
    EXPECT_EQ(model->monthTitle(), QStringLiteral("October 2025"));
    EXPECT_EQ(model->picked(), QDate(2025, 10, 15));
}

// Months are stepped without building the days again; what the grid shows
// still follows every later change of the work, the notes and the school year.
TEST_F(CalendarModelTest, StepsKeepFollowingTheWorkTheNotesAndTheSchoolYear)
{
    AppData data;
    data.courses = {TestData::course(QStringLiteral("Chemistry")).average(90)};
    data.assignments = {chemistry(QStringLiteral("Density"), 20).due(QStringLiteral("10/20"))};
    sync(data);
    auto model = calendar();
    // The assignments carry only "10/20"; the year comes from the school year, which here makes it
    // 2025.
    const QDate day(2025, 10, 20);
    EXPECT_EQ(labels(cell(*model, day)), QStringList({"Density"}));
    model->move(1);
    model->move(-1);
    EXPECT_EQ(labels(cell(*model, day)), QStringList({"Density"}));

    data.assignments.append(chemistry(QStringLiteral("Titration"), 20).due(QStringLiteral("10/20")));
    sync(data);
    EXPECT_EQ(labels(cell(*model, day)), QStringList({"Density", "Titration"}));

    // The entry is kept in a variable so that the second setEntries() hands over the same id, now
    // marked done, instead of a new note.
    HomeworkEntry reading = note(QStringLiteral("Chemistry"), {"Read 4.2"}, TestEnvironment::local(2025, 10, 20, 8, 0));
    store->homeworkStore().setEntries({reading});
    EXPECT_EQ(labels(cell(*model, day)), QStringList({"Density", "Titration", "Read 4.2"}));
    reading.done = true;
    store->homeworkStore().setEntries({reading});
    model->move(1);
    model->move(-1);
    EXPECT_EQ(labels(cell(*model, day)), QStringList({"Density", "Titration"}));

    // A new school year dates the same "10/20" a year later.
    profile.clock().set(TestEnvironment::local(2026, 9, 1, 12, 0));
    // From October 2025, 13 months lead to November 2026, one back to October 2026, and 12 more
    // back to October 2025. The first stop lies past the month to be checked, so that month is
    // reached by a step as well.
    model->move(13);
    EXPECT_EQ(model->monthTitle(), QStringLiteral("November 2026"));
    model->move(-1);
    EXPECT_EQ(labels(cell(*model, QDate(2026, 10, 20))), QStringList({"Density", "Titration"}));
    model->move(-12);
    // The assignments have moved to 2026 and the note is done, so the old date has nothing left to
    // show.
    EXPECT_TRUE(cell(*model, day).chips.isEmpty());
}

} // namespace
