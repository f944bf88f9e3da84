#include "AppObjects.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The Homework page of the demo student, as main() builds the program, on
// Wednesday 15 October 2025 at 11:00.
class HomeworkListRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 11));
        std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
        AppRun::skipFirstRun(profile->settings());
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), std::move(profile));
        ASSERT_TRUE(objects->openDemoWithoutAccount());
        engine = std::make_unique<QQmlApplicationEngine>();
        // The smallest window the app allows.
        ASSERT_NE(main = AppRun::openMainWindow(*objects, *engine, QSize(1000, 680)), nullptr);
        objects->navigator().setScreen(Navigator::Screen::Homework);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(main->contentItem(), QStringLiteral("homeworkPage"))); }, 3000));
        form = page->findChild<QObject *>(QStringLiteral("homeworkForm"));
        list = page->findChild<QObject *>(QStringLiteral("homeworkList"));
        ASSERT_TRUE(form && list);
        rowsModel = list->property("rows").value<QAbstractItemModel *>();
        ASSERT_NE(rowsModel, nullptr);
    }
    void TearDown() override
    {
        engine.reset();
        objects.reset();
    }

    // Keys as a student types them (QTest::keyClicks takes widgets only).
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(main, c.toLatin1());
    }

    // The note rows the list holds now, top to bottom.
    QList<QQuickItem *> rowItems() const { return AppRun::listRows(page, "index"); }

    // Waits until no row has moved, grown or faded for a while (a transition
    // runs a few hundred milliseconds).
    void settle()
    {
        auto positions = [&] {
            QList<double> seen;
            for (QQuickItem *row : rowItems())
                seen << row->y() << row->height() << row->opacity();
            return seen;
        };
        QList<double> before = positions();
        for (int quiet = 0, waited = 0; quiet < 3 && waited < 5000; waited += 100) {
            QTest::qWait(100);
            const QList<double> now = positions();
            quiet = now == before ? quiet + 1 : 0;
            before = now;
        }
    }

    void expectNoOverlap() { AppRun::expectRowsApart(rowItems(), QStringLiteral("bulletsColumn")); }

    QQuickItem *rowShowing(const QString &bulletStart) const
    {
        for (QQuickItem *row : rowItems()) {
            const QVariant model = row->property("model");
            const QStringList bullets = model.value<QObject *>() ? model.value<QObject *>()->property("bullets").toStringList()
                                                                   : QStringList();
            if (!bullets.isEmpty() && bullets.first().startsWith(bulletStart))
                return row;
        }
        return nullptr;
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    std::unique_ptr<AppObjects> objects;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
    QQuickItem *page = nullptr;
    QObject *form = nullptr;
    QObject *list = nullptr;
    QAbstractItemModel *rowsModel = nullptr;
};

} // namespace

// A new 3,000-character note once kept a one-line row and drew over the rows
// below until the page was built again.
TEST_F(HomeworkListRunTest, ALongNoteWrapsAndPushesTheRowsBelowDown)
{
    settle();
    QString note;
    while (note.size() < 3000)
        note += QStringLiteral("read the chapter and take notes on every section ");
    note.truncate(3000);
    QQuickItem *field = AppRun::shown(main->contentItem(), QStringLiteral("noteField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    field->setProperty("text", note);
    // Due the day after tomorrow: the new row lands between the demo's notes.
    QMetaObject::invokeMethod(form, "enterDue", Q_ARG(QString, QStringLiteral("10/17/2025")));
    QTest::keyClick(main, Qt::Key_Return, Qt::ControlModifier);
    QQuickItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = rowShowing(QStringLiteral("Read the chapter"))); }, 3000));
    settle();
    ASSERT_NE(rowShowing(QStringLiteral("Read the chapter")), nullptr);
    row = rowShowing(QStringLiteral("Read the chapter"));
    EXPECT_GT(row->height(), 200) << "a 3,000-character note takes many lines";
    expectNoOverlap();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("homework-long-note")));

    // Cut short in the form, the same row shrinks back to one line.
    const double tall = row->height();
    QPointer<QQuickItem> same(row);
    QMetaObject::invokeMethod(list, "edit", Q_ARG(int, row->property("index").toInt()));
    ASSERT_TRUE(form->property("editing").toBool());
    form->setProperty("text", QStringLiteral("read the chapter"));
    QMetaObject::invokeMethod(form, "save");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->property("editing").toBool(); }, 3000));
    settle();
    ASSERT_FALSE(same.isNull()) << "the row was built again instead of changing";
    EXPECT_LT(same->height(), tall / 5);
    expectNoOverlap();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Ticking a note off moves its row behind the open ones: the same row item
// slides there, and the list is never reset.
TEST_F(HomeworkListRunTest, ATickedNoteMovesInsteadOfResettingTheList)
{
    list->setProperty("filter", 2); // All
    // The rows start below the form: scroll them into the window.
    QMetaObject::invokeMethod(page, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 0 /* Beginning */));
    settle();
    const QList<QQuickItem *> before = rowItems();
    ASSERT_GE(before.size(), 3);
    QPointer<QQuickItem> first(before.first());
    const QList<QPointer<QQuickItem>> others(before.begin() + 1, before.end());
    QSignalSpy resets(rowsModel, &QAbstractItemModel::modelReset);
    QSignalSpy moves(rowsModel, &QAbstractItemModel::rowsMoved);
    QSignalSpy removals(rowsModel, &QAbstractItemModel::rowsRemoved);

    QQuickItem *box = AppRun::find(first, QStringLiteral("checkBox"));
    ASSERT_NE(box, nullptr);
    AppRun::click(main, box);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !moves.isEmpty(); }, 2000));
    settle();
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removals.size(), 0);
    ASSERT_FALSE(first.isNull()) << "the ticked row's item went away";
    EXPECT_GT(first->y(), before.at(1)->y());
    for (const QPointer<QQuickItem> &other : others)
        EXPECT_FALSE(other.isNull()) << "a row that stayed was built again";
    EXPECT_TRUE(first->property("model").value<QObject *>()->property("done").toBool());
    expectNoOverlap();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A whole year of notes: only the rows near the window exist, and the last
// one is reached by scrolling the page.
TEST_F(HomeworkListRunTest, OnlyTheRowsNearTheWindowExist)
{
    QList<HomeworkEntry> notes = objects->store().homeworkStore().entries();
    for (int i = 0; i < 400; ++i) {
        HomeworkEntry entry = notes.first();
        entry.id = QUuid::createUuid();
        entry.done = false;
        entry.due = TestEnvironment::local(2025, 10, 20).addDays(i);
        entry.bullets = {QStringLiteral("Worksheet %1").arg(i + 1)};
        notes.append(entry);
    }
    objects->store().homeworkStore().setEntries(notes);
    settle();
    EXPECT_GT(rowsModel->rowCount(), 400);
    EXPECT_LT(rowItems().size(), 40);

    QMetaObject::invokeMethod(page, "positionViewAtEnd");
    settle();
    EXPECT_LT(rowItems().size(), 40);
    ASSERT_NE(rowShowing(QStringLiteral("Worksheet 400")), nullptr);
    expectNoOverlap();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("homework-many-notes-end")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The Given and Due fields take a typed day, say so when it is none and go
// back to the day they held, and still step a day with the arrows.
TEST_F(HomeworkListRunTest, DateFieldsTakeTypedDays)
{
    QQuickItem *given = AppRun::find(AppRun::shown(main->contentItem(), QStringLiteral("givenField")),
                                     QStringLiteral("dateInput"));
    ASSERT_NE(given, nullptr);
    // The page opens at its top, and a message in the form pushes what is below
    // it down rather than the form up.
    QQuickItem *formCard = AppRun::shown(main->contentItem(), QStringLiteral("homeworkFormCard"));
    ASSERT_NE(formCard, nullptr);
    const auto topOf = [&](QQuickItem *item) { return item->mapToItem(page, QPointF(0, 0)).y(); };
    EXPECT_NEAR(topOf(formCard), page->property("topMargin").toDouble(), 0.5);
    AppRun::click(main, given);
    ASSERT_TRUE(given->hasActiveFocus()) << "a click puts the cursor in the field";

    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10/9/2025"));
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_EQ(form->property("given").toDateTime(), TestEnvironment::local(2025, 10, 9));
    EXPECT_EQ(given->property("text").toString(), QStringLiteral("10/9/2025"));

    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10/45"));
    QTest::keyClick(main, Qt::Key_Return);
    QQuickItem *error = AppRun::shown(main->contentItem(), QStringLiteral("dateError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->property("text").toString(),
              QStringLiteral("\u201C10/45\u201D is not a date. Type it as month/day/year, like 10/15/2025."));
    EXPECT_EQ(given->property("text").toString(), QStringLiteral("10/9/2025"));
    EXPECT_EQ(form->property("given").toDateTime(), TestEnvironment::local(2025, 10, 9));
    QTest::qWait(50);
    EXPECT_NEAR(topOf(formCard), page->property("topMargin").toDouble(), 0.5);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("homework-date-error")));

    QTest::keyClick(main, Qt::Key_Up);
    EXPECT_EQ(given->property("text").toString(), QStringLiteral("10/10/2025"));
    EXPECT_EQ(AppRun::shown(main->contentItem(), QStringLiteral("dateError")), nullptr);
    QTest::qWait(50);
    EXPECT_NEAR(topOf(formCard), page->property("topMargin").toDouble(), 0.5);
    AppRun::click(main, AppRun::find(given, QStringLiteral("stepDown")));
    AppRun::click(main, AppRun::find(given, QStringLiteral("stepDown")));
    EXPECT_EQ(given->property("text").toString(), QStringLiteral("10/8/2025"));

    // Leaving the field reads it too; Escape drops what was typed.
    QQuickItem *due = AppRun::find(AppRun::shown(main->contentItem(), QStringLiteral("dueField")),
                                   QStringLiteral("dateInput"));
    ASSERT_NE(due, nullptr);
    AppRun::click(main, given);
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10/7"));
    AppRun::click(main, due);
    EXPECT_TRUE(due->hasActiveFocus());
    EXPECT_EQ(form->property("given").toDateTime(), TestEnvironment::local(2025, 10, 7));
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("1/1"));
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_EQ(due->property("text").toString(), form->property("dueText").toString());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Ctrl+Return while a day is still being typed in the Due field saves the
// note under that day, as leaving the field first would; it once went under
// the day the field held before, with the typed day still showing. A typed
// day that is no date keeps the note in the form and says why.
TEST_F(HomeworkListRunTest, CtrlReturnSavesWithTheDayBeingTyped)
{
    QQuickItem *note = AppRun::shown(main->contentItem(), QStringLiteral("noteField"));
    QQuickItem *due = AppRun::find(AppRun::shown(main->contentItem(), QStringLiteral("dueField")),
                                   QStringLiteral("dateInput"));
    ASSERT_TRUE(note && due);
    const qsizetype before = objects->store().homeworkStore().entries().size();

    AppRun::click(main, note);
    type(QStringLiteral("read ch 4"));
    AppRun::click(main, due);
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10/45"));
    QTest::keyClick(main, Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_EQ(objects->store().homeworkStore().entries().size(), before) << "no note under a day that is none";
    QQuickItem *error = AppRun::shown(main->contentItem(), QStringLiteral("dateError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->property("text").toString().startsWith(QStringLiteral("\u201C10/45\u201D is not a date")));
    EXPECT_EQ(form->property("text").toString(), QStringLiteral("read ch 4"));

    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("10/24"));
    QTest::keyClick(main, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return objects->store().homeworkStore().entries().size() == before + 1; }, 3000));
    const HomeworkEntry saved = objects->store().homeworkStore().entries().last();
    EXPECT_EQ(saved.raw, QStringLiteral("read ch 4"));
    EXPECT_EQ(saved.due, TestEnvironment::local(2025, 10, 24));
    EXPECT_EQ(due->property("text").toString(), form->property("dueText").toString())
        << "the field shows the day proposed for the next note";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
