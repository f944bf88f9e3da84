/*
 * Checks the homework card of a course page: which notes it picks from the homework store, how it
 * orders and limits them, and when it reports itself empty. A card is attached to the store, given
 * a course name, and then follows each replacement of the store's entries without being rebuilt.
 * Adding homework goes the other way and acts on the navigator.
 */
#include "support/GradeStoreTest.h"

#include "data/SampleData.h"
#include "views/course/CourseHomeworkModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

class CourseHomeworkModelTest : public GradeStoreTest
{
protected:
    std::unique_ptr<CourseHomeworkModel> card(const QString &name)
    {
        auto model = std::make_unique<CourseHomeworkModel>();
        attach(*model);
        model->setCourseName(name);
        return model;
    }

    // Notes differ only in what a test passes in. Date and creation time are the same for each
    // one, so they cannot decide the order, and equal due dates fall back to the order of the
    // list.
    static HomeworkEntry note(const QString &course, const QString &raw, std::optional<int> dueDay, bool done = false,
                              QStringList bullets = {})
    {
        HomeworkEntry entry;
        entry.id = QUuid::createUuid();
        entry.course = course;
        entry.raw = raw;
        entry.bullets = std::move(bullets);
        entry.done = done;
        // Without a day the due date stays unset, which is the undated case; otherwise the day is
        // taken in October 2025.
        if (dueDay)
            entry.due = TestEnvironment::local(2025, 10, *dueDay, 7, 20);
        entry.date = TestEnvironment::local(2025, 10, 14);
        entry.created = entry.date;
        return entry;
    }

    // The notes listed, by what was typed.
    static QStringList lines(CourseHomeworkModel &model)
    {
        QStringList list;
        for (const HomeworkEntry &entry : model.rows()->entries())
            list.append(entry.raw);
        return list;
    }
};

TEST_F(CourseHomeworkModelTest, DemoNotesShowOnTheirClassCard)
{
    store->startDemo();
    auto english = card(QStringLiteral("English 9"));
    QAbstractItemModelTester tester(english->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(english->empty());
    ASSERT_EQ(english->rows()->rowCount(), 1);
    const QModelIndex first = english->rows()->index(0);
    // Asking for element 0 by value gives an empty string if there are no bullets, so a failure
    // shows as a mismatch rather than a crash.
    EXPECT_EQ(first.data(HomeworkRowsModel::BulletsRole).toStringList().value(0),
              QStringLiteral("Read The Most Dangerous Game, pages 40\u201355"));

    auto history = card(QStringLiteral("World History"));
    EXPECT_TRUE(history->empty());
    EXPECT_EQ(history->rows()->rowCount(), 0);
    EXPECT_EQ(history->emptyText(), QStringLiteral("No homework written down for this class."));
}

TEST_F(CourseHomeworkModelTest, OpenNotesFirstByDueDateUndatedLastAtMostSix)
{
    const QString c = QStringLiteral("Chemistry");
    // Eight of the nine notes belong to the class. The spelling with capitals, extra blanks and a
    // section name still matches, and the Biology note does not.
    store->homeworkStore().setEntries({
        note(c, "done early", 16, true),
        note(c, "open undated", std::nullopt),
        note(c, "open 20", 20),
        note(QStringLiteral("Biology"), "other class", 16),
        note(c, "open 17 first", 17),
        note(QStringLiteral("  CHEMISTRY  honors"), "loosely named", 18),
        note(c, "open 17 second", 17),
        note(c, "open 19", 19),
        note(c, "done late", 30, true),
    });
    auto model = card(c);
    QAbstractItemModelTester tester(model->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The six open notes fill the card exactly, so both finished ones are left out, although one
    // of them is due on the 16th, before the rest.
    EXPECT_EQ(lines(*model), QStringList({"open 17 first", "open 17 second", "loosely named", "open 19", "open 20",
                                          "open undated"}));

    // Ticking notes off moves them behind the open ones.
    QSignalSpy empty(model.get(), &CourseHomeworkModel::emptyChanged);
    // Works on a copy of the list; the card sees the change once the copy is handed back to the
    // store.
    QList<HomeworkEntry> all = store->homeworkStore().entries();
    for (HomeworkEntry &entry : all) {
        // The prefix matches the two notes due on the 17th and the one on the 19th, but not "open
        // 20" or "open undated".
        if (entry.raw.startsWith(QStringLiteral("open 1")))
            entry.done = true;
    }
    store->homeworkStore().setEntries(all);
    // Three open notes leave three places for finished ones, which are sorted by due date too: the
    // 16th, then both from the 17th. Those of the 19th and the 30th no longer fit.
    EXPECT_EQ(lines(*model), QStringList({"loosely named", "open 20", "open undated", "done early", "open 17 first",
                                          "open 17 second"}));
    // The rows changed but the card was filled before and after, so the empty state must not be
    // announced.
    EXPECT_EQ(empty.count(), 0);

    store->homeworkStore().setEntries({});
    EXPECT_TRUE(model->empty());
    EXPECT_EQ(empty.count(), 1);
}

TEST_F(CourseHomeworkModelTest, AddHomeworkLeavesTheCourseForTheHomeworkPage)
{
    navigator.setScreen(Navigator::Screen::Dashboard);
    navigator.setOpenCourse(QStringLiteral("English 9"));
    auto model = card(QStringLiteral("English 9"));
    model->addHomework();
    // Both parts of the navigator's state have to change: the course is closed and the screen
    // moves from Dashboard to Homework.
    EXPECT_FALSE(navigator.openCourse().has_value());
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Homework);
}

} // namespace
