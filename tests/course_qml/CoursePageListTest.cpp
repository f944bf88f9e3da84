#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/Homework.h"
#include "design/Motion.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "support/QtPrinting.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestData::assignment;
using TestData::course;

const QString kLongTitle = QStringLiteral(
    "Research paper on the causes and lasting effects of the Industrial Revolution in Britain, with annotated "
    "bibliography and an outline");

// A synced student on Wed 2025-10-15 at noon with a whole year of one course
// (2,000 assignments) and a small course whose one title needs two lines.
class CoursePageListTest : public ::testing::Test
{
protected:
    CoursePageListTest()
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0));
        AppData &data = portal.fetched;
        data.studentName = QStringLiteral("Maya");
        data.courses = {course(QStringLiteral("Chemistry")).average(87).weights({{"Tests", 60}, {"Labs", 40}}),
                        course(QStringLiteral("History")).average(91)};
        data.currentPeriod = MarkingPeriodRange{QStringLiteral("Year"), TestEnvironment::local(2025, 9, 1),
                                                TestEnvironment::local(2026, 6, 30)};
        for (int i = 0; i < 2000; ++i) {
            data.assignments.append(assignment(QStringLiteral("Chemistry work %1").arg(i))
                                        .course(QStringLiteral("Chemistry"))
                                        .category(i % 3 ? QStringLiteral("Labs") : QStringLiteral("Tests"))
                                        .graded(6 + i % 5, 10)
                                        .due(QStringLiteral("%1/%2").arg(1 + (8 + i / 28 % 10) % 12).arg(1 + i % 28)));
        }
        data.assignments.append(assignment(kLongTitle).course(QStringLiteral("History")).graded(9, 10).due(QStringLiteral("10/3")));
        data.assignments.append(assignment("Map quiz")
                                    .course(QStringLiteral("History"))
                                    .graded(8, 10)
                                    .due(QStringLiteral("10/2"))
                                    .details(QStringLiteral("Label every river and mountain range. ").repeated(20)));
        data.assignments.append(assignment("Timeline").course(QStringLiteral("History")).graded(10, 10).due(QStringLiteral("10/1")));
    }
    ~CoursePageListTest() override {}

    // The app signed in and synced, at the smallest window, with `course` open.
    void open(const QString &course)
    {
        std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
        AppRun::skipFirstRun(profile->settings());
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        Credentials::saveAccount(profile->settings(), *platform.keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        ASSERT_TRUE(objects->load(engine));
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        ASSERT_NE(main, nullptr);
        main->resize(1000, 680);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 5000));
        objects->navigator().setGradesRevealed(true);
        objects->navigator().setScreen(Navigator::Screen::Courses);
        objects->navigator().setOpenCourse(course);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (list = AppRun::shown(main->contentItem(), QStringLiteral("courseSections"))); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(list, QStringLiteral("assignmentCount")); }, 3000));
        settle();
    }

    // The list's rows that are laid out in or near the viewport, in order.
    QList<QQuickItem *> drawnRows() const
    {
        QList<QQuickItem *> rows;
        const int count = list->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            if (row)
                rows.append(row);
        }
        return rows;
    }

    // The rows of the list that exist at all, drawn or kept for later.
    int existingRows() const
    {
        return int(list->property("contentItem").value<QQuickItem *>()->childItems().size());
    }

    // True when every drawn row starts at or below the end of the one above.
    bool noRowOverlaps() const
    {
        const QList<QQuickItem *> rows = drawnRows();
        for (qsizetype i = 1; i < rows.size(); ++i) {
            if (rows[i]->y() < rows[i - 1]->y() + rows[i - 1]->height() - 0.5) {
                ADD_FAILURE() << "row at " << rows[i]->y() << " starts inside the one at " << rows[i - 1]->y()
                              << " of height " << rows[i - 1]->height();
                return false;
            }
        }
        return true;
    }

    // Waits out the rows' transitions.
    void settle() { QTest::qWait(Motion::standardDuration() + 150); }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    AppRun::HeldPortal portal;
    // The engine goes before the objects its QML reads.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
    QQuickItem *list = nullptr;
};

} // namespace

TEST_F(CoursePageListTest, AWholeYearOfRowsKeepsOnlyTheRowsInViewAndScrollsAsOnePage)
{
    open(QStringLiteral("Chemistry"));
    EXPECT_EQ(AppRun::shown(list, QStringLiteral("assignmentCount"))->property("text").toString(),
              QStringLiteral("2000 assignments"));
    EXPECT_LT(existingRows(), 60) << "every row exists at once ";
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-large-top")));

    // The sections scroll away with the rows: the list is the page.
    QPointer<QQuickItem> need = AppRun::find(list, QStringLiteral("whatDoINeedCard"));
    ASSERT_NE(need, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    EXPECT_LT(existingRows(), 60);
    EXPECT_NE(AppRun::shown(list, QStringLiteral("assignmentTitle")), nullptr);
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-large-end")));

    // Back at the top the card is the one the student left, with what they chose in it.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    settle();
    EXPECT_EQ(AppRun::shown(list, QStringLiteral("whatDoINeedCard")), need.data());
    EXPECT_TRUE(noRowOverlaps());

    // While a sync runs the page stays drawn, its figures as placeholders.
    portal.hold();
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isSyncing(); }, 3000));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-large-syncing"), 600));
    portal.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 5000));
    EXPECT_EQ(AppRun::shown(list, QStringLiteral("whatDoINeedCard")), need.data()) << "a sync rebuilt the page";

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A sync brings every assignment with a new id, as the portal's pages are
// read afresh: the student scrolled down the table keeps reading the same rows,
// after a sync with nothing new and after one that posts a new grade on top.
TEST_F(CoursePageListTest, ASyncKeepsTheRowsOfAPageScrolledDown)
{
    open(QStringLiteral("Chemistry"));
    list->setProperty("contentY", 6000);
    settle();
    // The title of the row at the top of the viewport, and where it is drawn.
    const auto topRow = [&]() -> std::pair<QString, qreal> {
        const qreal x = list->width() / 2;
        const qreal y = list->property("contentY").toReal() + 1;
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAt", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(qreal, x), Q_ARG(qreal, y));
        QQuickItem *title = row ? AppRun::shown(row, QStringLiteral("assignmentTitle")) : nullptr;
        return {title ? title->property("text").toString() : QString(),
                row ? row->y() - list->property("contentY").toReal() : 0};
    };
    const auto before = topRow();
    ASSERT_TRUE(before.first.startsWith(QStringLiteral("Chemistry work"))) << before.first.toStdString();

    const auto syncWith = [&](const AppData &data) {
        portal.fetched = data;
        for (Assignment &a : portal.fetched.assignments)
            a.id = QUuid::createUuid();
        QMetaObject::invokeMethod(&objects->store(), "syncNow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 5000));
        settle();
    };
    const AppData first = portal.fetched;
    syncWith(first);
    EXPECT_EQ(topRow(), before) << "a sync with nothing new moved the page";

    AppData posted = first;
    posted.assignments.prepend(
        assignment("Chemistry final").course(QStringLiteral("Chemistry")).graded(9, 10).due(QStringLiteral("6/20")));
    syncWith(posted);
    EXPECT_EQ(topRow().first, before.first) << "a new grade on top moved the page";
    EXPECT_EQ(AppRun::shown(list, QStringLiteral("assignmentCount"))->property("text").toString(),
              QStringLiteral("2001 assignments"));
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-large-synced-scrolled")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(CoursePageListTest, ARowIsAsTallAsItsTwoLineTitle)
{
    open(QStringLiteral("History"));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    QHash<QString, QQuickItem *> titles;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == QStringLiteral("assignmentTitle"))
            titles.insert(item->property("text").toString(), item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(list);
    QQuickItem *longTitle = titles.value(kLongTitle);
    QQuickItem *shortTitle = titles.value(QStringLiteral("Map quiz"));
    ASSERT_NE(longTitle, nullptr);
    ASSERT_NE(shortTitle, nullptr);
    EXPECT_EQ(longTitle->property("lineCount").toInt(), 2);
    EXPECT_EQ(shortTitle->property("lineCount").toInt(), 1);

    // The row holding the title: the list's delegate under it.
    const auto rowOf = [&](QQuickItem *item) {
        QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
        while (item->parentItem() != content)
            item = item->parentItem();
        return item;
    };
    // The row grows by what the second line needs, and holds the whole title.
    EXPECT_GT(longTitle->height(), shortTitle->height() + 10);
    EXPECT_GT(rowOf(longTitle)->height(), rowOf(shortTitle)->height() + 5);
    const QPointF titleInRow = longTitle->mapToItem(rowOf(longTitle), QPointF(0, longTitle->height()));
    EXPECT_LE(titleInRow.y(), rowOf(longTitle)->height() - 9);
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-two-line-title")));

    // Opened, a row with long details grows by them and the row below moves down.
    QQuickItem *quizRow = rowOf(shortTitle);
    const qreal closedHeight = quizRow->height();
    AppRun::click(main, shortTitle);
    settle();
    QQuickItem *details = AppRun::shown(quizRow, QStringLiteral("assignmentDetails"));
    ASSERT_NE(details, nullptr);
    EXPECT_GT(details->height(), 60) << "the details wrap over several lines";
    EXPECT_NEAR(quizRow->height(), closedHeight + 6 + details->height(), 1);
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-details-open")));

    // A filter that leaves nothing: the card holds the empty state, and the
    // rows leave without anything drawing over it.
    QQuickItem *filter = AppRun::shown(list, QStringLiteral("assignmentFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setProperty("currentIndex", 3);
    QMetaObject::invokeMethod(filter, "activated", Q_ARG(int, 3));
    settle();
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    EXPECT_EQ(AppRun::find(list, QStringLiteral("assignmentTitle")), nullptr);
    EXPECT_NE(AppRun::shown(list, QStringLiteral("assignmentsEmpty")), nullptr);
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-filter-empty")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Moving and hiding sections moves their rows: the cards that stay are the
// same items, not rebuilt, and nothing draws over anything else meanwhile.
// The assignment list is one Tab stop: Up and Down walk its rows, Return
// opens or closes the details of the row the keyboard is on as a click does,
// and the next Tab leaves the list.
TEST_F(CoursePageListTest, TheRowsAreOneTabStopThatTheArrowsWalk)
{
    open(QStringLiteral("History"));
    auto *rows = list->property("listModel").value<QAbstractItemModel *>();
    ASSERT_TRUE(rows && rows->rowCount() == 3);
    const auto titleAt = [&](int row) {
        return rows->data(rows->index(row, 0), rows->roleNames().key("title")).toString();
    };
    const auto focusedTitle = [&]() -> QString {
        QQuickItem *focused = main->activeFocusItem();
        if (!focused || focused->objectName() != QStringLiteral("listRow"))
            return {};
        QQuickItem *title = AppRun::find(focused, QStringLiteral("assignmentTitle"));
        return title ? title->property("text").toString() : QString();
    };
    // The keyboard in the page builds the sections down to the list first.
    QTest::keyClick(main, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::find(list, QStringLiteral("listRow")) != nullptr; }, 3000));
    int presses = 0;
    while (focusedTitle().isEmpty() && ++presses < 60)
        QTest::keyClick(main, Qt::Key_Tab);
    ASSERT_EQ(focusedTitle(), titleAt(0)) << "Tab does not enter the list on its first row";
    QQuickItem *first = main->activeFocusItem();
    const QPointer<QQuickItem> ring = AppRun::find(first, QStringLiteral("rowFocusRing"));
    EXPECT_TRUE(ring && ring->isVisible()) << "the focused row shows no outline";

    QTest::keyClick(main, Qt::Key_Down);
    QTest::keyClick(main, Qt::Key_Down);
    EXPECT_EQ(focusedTitle(), titleAt(2)) << "Down twice is not on the third row";
    EXPECT_FALSE(ring && ring->isVisible()) << "the row left behind keeps its outline";
    QTest::keyClick(main, Qt::Key_Down);
    EXPECT_EQ(focusedTitle(), titleAt(2)) << "Down goes past the last row";
    QTest::keyClick(main, Qt::Key_Up);
    ASSERT_EQ(focusedTitle(), QStringLiteral("Map quiz"));
    QQuickItem *quiz = main->activeFocusItem();
    const auto open = [&] {
        QQuickItem *details = AppRun::find(quiz, QStringLiteral("assignmentDetails"));
        return details && details->isVisible();
    };
    ASSERT_FALSE(open());
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(open, 1000)) << "Return did not open the row's details";
    settle();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-row-keyboard")));
    QTest::keyClick(main, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open(); }, 1000)) << "Space did not close the row's details";

    QTest::keyClick(main, Qt::Key_Tab);
    ASSERT_TRUE(main->activeFocusItem());
    EXPECT_NE(main->activeFocusItem()->objectName(), QStringLiteral("listRow")) << "Tab stays in the list";
    // Back into the list, the keyboard comes to the row it left.
    presses = 0;
    while (focusedTitle().isEmpty() && ++presses < 60)
        QTest::keyClick(main, Qt::Key_Tab);
    EXPECT_EQ(focusedTitle(), QStringLiteral("Map quiz")) << "Tab comes back to another row";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(CoursePageListTest, SectionsMoveAndHideInPlace)
{
    open(QStringLiteral("History"));
    QPointer<QQuickItem> need = AppRun::find(list, QStringLiteral("whatDoINeedCard"));
    QPointer<QQuickItem> count = AppRun::find(list, QStringLiteral("assignmentCount"));
    ASSERT_NE(need, nullptr);
    ASSERT_NE(count, nullptr);
    const auto yOf = [&](QQuickItem *item) { return item->mapToItem(list, QPointF()).y(); };
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_LT(yOf(need), yOf(count));

    AppSettings::setString(objects->profile().settings(), AppSettings::Key::sectionOrder,
                           QStringLiteral("course:header,counts,assignments,trend,need,homework"));
    settle();
    EXPECT_EQ(AppRun::find(list, QStringLiteral("whatDoINeedCard")), need.data());
    EXPECT_EQ(AppRun::find(list, QStringLiteral("assignmentCount")), count.data());
    EXPECT_GT(yOf(need), yOf(count)) << "the card moved below the table";
    EXPECT_TRUE(noRowOverlaps());

    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-table-moved-up")));

    AppSettings::setString(objects->profile().settings(), AppSettings::Key::hiddenSections,
                           QStringLiteral("course.need"));
    settle();
    EXPECT_EQ(need, nullptr);
    EXPECT_EQ(AppRun::find(list, QStringLiteral("assignmentCount")), count.data());
    EXPECT_TRUE(noRowOverlaps());

    AppSettings::setString(objects->profile().settings(), AppSettings::Key::hiddenSections,
                           QStringLiteral("course.assignments"));
    settle();
    EXPECT_EQ(AppRun::find(list, QStringLiteral("assignmentTitle")), nullptr);
    EXPECT_NE(AppRun::find(list, QStringLiteral("whatDoINeedCard")), nullptr);
    EXPECT_TRUE(noRowOverlaps());

    // Shown again, the table comes back where it stood, and so do its rows.
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::hiddenSections, QString());
    settle();
    EXPECT_NE(AppRun::find(list, QStringLiteral("assignmentTitle")), nullptr);
    EXPECT_TRUE(noRowOverlaps());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-table-shown-again")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// On the Courses page a card with fewer lines (no weights) stands as tall as
// its neighbour in the grid row.
TEST_F(CoursePageListTest, CourseCardsOfOneGridRowAreEquallyTall)
{
    open(QStringLiteral("History"));
    objects->navigator().setOpenCourse(std::nullopt);
    QQuickItem *grid = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (grid = AppRun::shown(main->contentItem(), QStringLiteral("courseGrid"))); }, 3000));
    settle();
    QList<QQuickItem *> cards;
    for (QQuickItem *child : grid->childItems()) {
        if (child->isVisible() && child->height() > 0)
            cards.append(child);
    }
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->y(), cards[1]->y()) << "both cards share the first row";
    EXPECT_EQ(cards[0]->height(), cards[1]->height());
    EXPECT_NE(cards[0]->implicitHeight(), cards[1]->implicitHeight()) << "the fixture no longer tells the fault";
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("courses-equal-cards")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The homework card lists its notes one under the other: a note with two
// bullets, or one whose long words wrap over many lines, pushes the next note
// and the card's button down instead of drawing over them.
TEST_F(CoursePageListTest, HomeworkCardRowsGrowWithTheirBullets)
{
    open(QStringLiteral("Chemistry"));
    ASSERT_FALSE(HasFatalFailure());
    const QDateTime day = TestEnvironment::local(2025, 10, 15);
    auto note = [&](QStringList bullets) {
        return HomeworkEntry{QUuid::createUuid(), QStringLiteral("History"), day, day.addDays(2),
                             bullets.join(QLatin1Char(' ')), bullets, false, day};
    };
    objects->store().homeworkStore().setEntries(
        {note({QStringLiteral("Finish page 112, problems 1-15 odd, and show your work"),
               QStringLiteral("Study for the Unit 2 test on Friday")}),
         note({QStringLiteral("Check https://classroom.example.edu/courses/1234567890/assignments/"
                              "abcdefghijklmnopqrstuvwxyz0123456789/submissions/very-long-path-segment-without-any-"
                              "breaks-at-all and learn Pneumonoultramicroscopicsilicovolcanoconiosis plus "
                              "Antidisestablishmentarianismantidisestablishmentarianism")}),
         note({QStringLiteral("Read chapter 4")})});
    // The History page is built with the notes already there.
    objects->navigator().setOpenCourse(QStringLiteral("History"));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = AppRun::shown(main->contentItem(), QStringLiteral("courseSections"));
        return list != nullptr;
    }, 3000));

    QQuickItem *card = nullptr;
    for (int step = 0; step < 40 && !(card = AppRun::shown(list, QStringLiteral("courseHomeworkCard"))); ++step) {
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -800));
        QTest::qWait(50);
    }
    ASSERT_TRUE(card) << "the homework card never showed";
    settle();

    QList<QQuickItem *> rows;
    for (QQuickItem *bullets : AppRun::allShown(card, QStringLiteral("bulletsColumn")))
        rows.append(bullets->parentItem()->parentItem()->parentItem()); // columns, holder, row
    ASSERT_EQ(rows.size(), 3);
    std::sort(rows.begin(), rows.end(), [&](QQuickItem *a, QQuickItem *b) {
        return a->mapToItem(card, QPointF()).y() < b->mapToItem(card, QPointF()).y();
    });
    qreal previousEnd = -1;
    for (QQuickItem *row : rows) {
        QQuickItem *bullets = AppRun::find(row, QStringLiteral("bulletsColumn"));
        const qreal top = row->mapToItem(card, QPointF()).y();
        EXPECT_GE(top, previousEnd - 0.5) << "a note starts inside the one above";
        EXPECT_GE(row->height() + 0.5, bullets->height()) << "the row is shorter than its bullets";
        previousEnd = top + row->height();
    }
    QQuickItem *button = AppRun::find(card, QStringLiteral("addHomework"));
    ASSERT_TRUE(button);
    EXPECT_GE(button->mapToItem(card, QPointF()).y(), previousEnd - 0.5) << "the button sits over the last note";
    EXPECT_LE(button->mapToItem(card, QPointF(0, button->height())).y(), card->height() + 0.5)
        << "the button hangs out of the card";
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("course-homework-card")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
