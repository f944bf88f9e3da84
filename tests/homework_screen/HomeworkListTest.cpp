/*
 * Checks which notes the list shows and in what order, and what a removal does to the store, the
 * notes' file and the open form. Some tests call the static filter or build a rows model directly
 * and need no page; the others put notes in the store, open the page and read the outcome through
 * the list and the form. The rows model is also watched through its signals, since a correct end
 * state does not tell how it was reached.
 */
#include "HomeworkScreenFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using Filter = HomeworkListModel::Filter;

class HomeworkListTest : public HomeworkScreenFixture
{
};

TEST_F(HomeworkListTest, OpenFirstThenDueDayUndatedLastNewerFirst)
{
    const QDateTime early = TestEnvironment::local(2025, 10, 13, 9);
    const QDateTime late = TestEnvironment::local(2025, 10, 14, 9);
    const QList<HomeworkEntry> notes{
        note(QStringLiteral("A undated old"), std::nullopt, false, early),
        note(QStringLiteral("B done soon"), day(10, 16), true),
        note(QStringLiteral("C friday old"), day(10, 17), false, early),
        note(QStringLiteral("D undated new"), std::nullopt, false, late),
        note(QStringLiteral("E thursday"), day(10, 16)),
        note(QStringLiteral("F friday new"), day(10, 17), false, late),
        note(QStringLiteral("G friday new twin"), day(10, 17), false, late),
    };
    QStringList order;
    for (const HomeworkEntry &e : HomeworkListModel::visible(notes, Filter::all, QStringLiteral("all")))
        order << e.course.left(1);
    // E is due on the 16th; F, G and C on the 17th, with C behind for its earlier time; D and A
    // have no due day and follow, the newer first. B is due as early as E but is done, so it comes
    // last. F and G tie on day and time and keep their input order.
    EXPECT_EQ(order, (QStringList{"E", "F", "G", "C", "D", "A", "B"}));

    // Six of the seven notes are open, as B alone is done. The word all lets every class through,
    // while the last case shows that a class must match by its whole name: E finds nothing
    // although a note is called E thursday.
    const struct {
        Filter filter;
        const char *course;
        int count;
    } cases[] = {{Filter::todo, "all", 6}, {Filter::done, "all", 1}, {Filter::todo, "E thursday", 1},
                 {Filter::done, "E thursday", 0}, {Filter::all, "E", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(HomeworkListModel::visible(notes, c.filter, QString::fromUtf8(c.course)).size(), c.count)
            << c.course;

    EXPECT_EQ(HomeworkListModel::filterFromString(QStringLiteral("Done")), Filter::done);
    EXPECT_EQ(HomeworkListModel::filterFromString(QStringLiteral("done")), std::nullopt);
}

TEST_F(HomeworkListTest, CountsEmptyTextsAndTheExactClassFilter)
{
    store.startDemo();
    // The demo brings notes of its own, so they are cleared after it starts, not before.
    store.homeworkStore().setEntries({});
    openPage();
    QAbstractItemModelTester tester(list->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(list->emptyText(), QStringLiteral("No homework yet. Add what you got in class above."));
    list->setFilter(Filter::done);
    EXPECT_EQ(list->emptyText(), QStringLiteral("No homework yet. Add what you got in class above."));

    store.homeworkStore().setEntries({note(QStringLiteral("Biology"), day(10, 16)),
                                      note(QStringLiteral("Biology Honors"), day(10, 17)),
                                      note(QStringLiteral("Biology Honors"), std::nullopt, true)});
    EXPECT_EQ(list->emptyText(), QString());
    // The filter is still done from above, so only the third note shows.
    EXPECT_EQ(list->rows()->count(), 1);
    list->setFilter(Filter::todo);
    list->pickClass(int(list->classChoices().indexOf(QStringLiteral("Biology Honors"))));
    EXPECT_EQ(list->courseFilter(), QStringLiteral("Biology Honors"));
    ASSERT_EQ(list->rows()->count(), 1) << "Biology is not under Biology Honors";
    EXPECT_EQ(list->rows()->entries().first().course, QStringLiteral("Biology Honors"));
    EXPECT_EQ(list->todoText(), QStringLiteral("To do (2)")) << "counts ignore the class filter";
    EXPECT_EQ(list->doneText(), QStringLiteral("Done (1)"));
    // None of the three notes is for Spanish 2. Here the filters leave the list empty, which gets
    // a different text than a store without notes.
    list->pickClass(int(list->classChoices().indexOf(QStringLiteral("Spanish 2"))));
    EXPECT_EQ(list->emptyText(), QStringLiteral("Nothing here."));
    EXPECT_EQ(list->classChoices().first(), QStringLiteral("All classes"));
}

TEST_F(HomeworkListTest, DeletingSavesOutsideTheDemoAndLeavesTheOpenNote)
{
    const HomeworkEntry first = note(QStringLiteral("English 9"), day(10, 16));
    const HomeworkEntry second = note(QStringLiteral("Spanish 2"), day(10, 17));
    store.homeworkStore().setEntries({first, second});
    openPage();
    // The later note is opened so that the first removal hits another note, and the second, with
    // the open note now at row 0, hits that one.
    form->startEdit(second.id);
    list->remove(0);
    EXPECT_EQ(files().load(), QList<HomeworkEntry>{second});
    EXPECT_EQ(form->editing(), second.id) << "deleting another note leaves the form";
    list->remove(0);
    EXPECT_TRUE(files().load().isEmpty());
    EXPECT_FALSE(form->isEditing());
    EXPECT_TRUE(form->text().isEmpty());

    store.startDemo();
    const int demoNotes = int(store.homeworkStore().entries().size());
    // Puts one known note in the file while the demo runs; a removal that wrote the demo's notes
    // would replace it.
    files().save({first}, profile.clock().now());
    list->setFilter(Filter::all);
    list->remove(0);
    EXPECT_EQ(store.homeworkStore().entries().size(), demoNotes - 1);
    EXPECT_EQ(files().load(), QList<HomeworkEntry>{first}) << "demo notes change in memory only";
}

// The rows change one by one, never with a reset, so the list can animate each
// note that comes, goes or moves; whatever the change, they end as asked.
// The done mark and the row's menu offer the state the note is not in.
TEST_F(HomeworkListTest, DoneMarkOffersTheOtherState)
{
    HomeworkRowsModel rows;
    rows.setEntries({note(QStringLiteral("A open"), day(10, 16)), note(QStringLiteral("B done"), day(10, 16), true)},
                    TestEnvironment::local(2025, 10, 15, 11));
    const auto text = [&](int row, int role) { return rows.data(rows.index(row), role).toString(); };
    EXPECT_EQ(text(0, HomeworkRowsModel::ToggleTipRole), QStringLiteral("Mark done"));
    EXPECT_EQ(text(0, HomeworkRowsModel::ToggleTitleRole), QStringLiteral("Mark Done"));
    EXPECT_EQ(text(1, HomeworkRowsModel::ToggleTipRole), QStringLiteral("Mark not done"));
    EXPECT_EQ(text(1, HomeworkRowsModel::ToggleTitleRole), QStringLiteral("Mark Not Done"));
}

TEST_F(HomeworkListTest, RowsFollowEveryChangeWithoutAReset)
{
    QList<HomeworkEntry> n;
    for (const char *course : {"A", "B", "C", "D"})
        n << note(QString::fromUtf8(course), day(10, 16));
    // The copy keeps its id, so this is the same note with other bullets: the rows must report a
    // change, not one note gone and another added.
    HomeworkEntry edited = n[1];
    edited.bullets = {QStringLiteral("B edited")};
    // The three numbers count signals, one for each row that comes, goes or moves. Reversing A B C
    // D can be done in three moves: D to the front, C to second, B to third, which leaves A last.
    // In the mixed case B goes, C moves before A and D comes between them. With A listed twice,
    // one A goes and B moves to the front.
    const struct {
        const char *name;
        QList<HomeworkEntry> before, after;
        int inserted, removed, moved;
    } cases[] = {
        {"from empty", {}, {n[0], n[1], n[2]}, 3, 0, 0},
        {"to empty", {n[0], n[1], n[2]}, {}, 0, 3, 0},
        {"added in front", {n[0], n[1]}, {n[3], n[0], n[1]}, 1, 0, 0},
        {"removed between", {n[0], n[1], n[2]}, {n[0], n[2]}, 0, 1, 0},
        {"last moved first", {n[0], n[1], n[2]}, {n[2], n[0], n[1]}, 0, 0, 1},
        {"reversed", {n[0], n[1], n[2], n[3]}, {n[3], n[2], n[1], n[0]}, 0, 0, 3},
        {"edited in place", {n[0], n[1]}, {n[0], edited}, 0, 0, 0},
        {"one gone, one new, one moved", {n[0], n[1], n[2]}, {n[2], n[3], n[0]}, 1, 1, 1},
        {"listed twice", {n[0], n[0], n[1]}, {n[1], n[0]}, 0, 1, 1},
    };
    const QDateTime now = TestEnvironment::local(2025, 10, 15, 11);
    for (const auto &c : cases) {
        HomeworkRowsModel rows;
        rows.setEntries(c.before, now);
        // Tester and spies are attached after the first fill, so the counts cover only the step
        // from before to after.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        rows.setEntries(c.after, now);
        EXPECT_EQ(rows.entries(), c.after) << c.name;
        EXPECT_EQ(resets.count(), 0) << c.name;
        EXPECT_EQ(inserted.count(), c.inserted) << c.name;
        EXPECT_EQ(removed.count(), c.removed) << c.name;
        EXPECT_EQ(moved.count(), c.moved) << c.name;
        if (QLatin1String(c.name) == QLatin1String("edited in place")) {
            // Ends the test if the signal did not come exactly once, since first() below needs
            // one. Its first argument is the top left index of the change.
            ASSERT_EQ(changed.count(), 1);
            EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
            EXPECT_EQ(rows.data(rows.index(1), HomeworkRowsModel::BulletsRole).toStringList(),
                      QStringList{QStringLiteral("B edited")});
        }
    }
}
