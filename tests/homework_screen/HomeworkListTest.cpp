#include "HomeworkScreenFixture.h"

#include <QAbstractItemModelTester>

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
    EXPECT_EQ(order, (QStringList{"E", "F", "G", "C", "D", "A", "B"}));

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
    EXPECT_EQ(list->rows()->count(), 1);
    list->setFilter(Filter::todo);
    list->pickClass(int(list->classChoices().indexOf(QStringLiteral("Biology Honors"))));
    EXPECT_EQ(list->courseFilter(), QStringLiteral("Biology Honors"));
    ASSERT_EQ(list->rows()->count(), 1) << "Biology is not under Biology Honors";
    EXPECT_EQ(list->rows()->entries().first().course, QStringLiteral("Biology Honors"));
    EXPECT_EQ(list->todoText(), QStringLiteral("To do (2)")) << "counts ignore the class filter";
    EXPECT_EQ(list->doneText(), QStringLiteral("Done (1)"));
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
    form->startEdit(second.id);
    list->remove(0);
    EXPECT_EQ(Homework::load(), QList<HomeworkEntry>{second});
    EXPECT_EQ(form->editing(), second.id) << "deleting another note leaves the form";
    list->remove(0);
    EXPECT_TRUE(Homework::load().isEmpty());
    EXPECT_FALSE(form->isEditing());
    EXPECT_TRUE(form->text().isEmpty());

    store.startDemo();
    const int demoNotes = int(store.homeworkStore().entries().size());
    Homework::save({first});
    list->setFilter(Filter::all);
    list->remove(0);
    EXPECT_EQ(store.homeworkStore().entries().size(), demoNotes - 1);
    EXPECT_EQ(Homework::load(), QList<HomeworkEntry>{first}) << "demo notes change in memory only";
}
