/*
 * Opens the main window as a signed-in student, sets one page up with choices, typed text or a
 * scroll position, lets one event happen, and checks whether the page still reads the same. Each
 * run is a pair of an index into the page table and an event. A table entry supplies two
 * functions, one that makes the choices and one that reads them back as plain values, and the
 * fixture supplies the window and the events. Both sides share the fixture's `portal.fetched`,
 * which a sync brings into the store, so a change to it shows only after a sync. The order is
 * fixed: open, set up, read, event, read again, compare.
 */
#include "AppObjects.h"
#include "data/Credentials.h"
#include "fakes/ScriptedAuthenticator.h"
#include "school/GradeMath.h"
#include "services/Settings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/LargeGradebook.h"
#include "support/ManualWallClock.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using AppRun::shown;

// What happens while a page shows. A page keeps the student's choices, typed
// text and place through a sync, a change of theme and a resize; another
// screen, a course page opened over it or the whole-app lock build it afresh.
enum class Event {
    SyncWithAChangedGrade,
    SyncChangingNothing,
    ThemeChange,
    Resize,
    SwitchAway,
    OpenCourseAndBack,
    Lock
};

// Decides the expected outcome of a run: after these events the state must differ from before,
// after the others it must be equal. A new event that closes or recreates the page has to be added
// here, or the test will expect its choices to be kept.
bool rebuilds(Event event)
{
    return event == Event::SwitchAway || event == Event::OpenCourseAndBack || event == Event::Lock;
}

// The result becomes the second half of a test's name, so each string must be unique and made of
// letters, digits or underscores, as GoogleTest requires of parameter names.
const char *eventName(Event event)
{
    switch (event) {
    case Event::SyncWithAChangedGrade:
        return "SyncWithAChangedGrade";
    case Event::SyncChangingNothing:
        return "SyncChangingNothing";
    case Event::ThemeChange:
        return "ThemeChange";
    case Event::Resize:
        return "ResizeToMinimumAndBack";
    case Event::SwitchAway:
        return "AnotherScreenAndBack";
    case Event::OpenCourseAndBack:
        return "ACourseOpenedAndClosed";
    case Event::Lock:
        return "LockAndUnlock";
    }
    // Reached only with a value outside the enumeration. The switch has no default, so a compiler
    // that checks switches over enums can point out an event without a name.
    return "";
}

// The members are public because the lambdas in the page table are not members of the fixture, yet
// use its objects, portal and helpers through a reference.
class ViewStateRunTest : public ::testing::TestWithParam<std::tuple<int, Event>>
{
public:
    ViewStateRunTest()
    {
        // The clock is set first, since the gradebook is built around its "now". Noon also fits
        // the "12:01 PM" that a later changed sync writes.
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0));
        portal.fetched = TestData::largeGradebook(wallClock.now(), 400);
    }
    ~ViewStateRunTest() override { }

    // A signed-in student's main window (400 assignments in 12 courses) at
    // 1300x860 once the first sync is in; null when it did not open.
    QQuickWindow *open()
    {
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        Credentials::saveAccount(profile->settings(), *platform.keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        // Taken before `platform` is moved into the objects on the next line; the authenticator
        // itself stays where it is, so the pointer remains good while `objects` lives. The
        // unchecked cast relies on the fake platform holding a ScriptedAuthenticator.
        authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        main = AppRun::openMainWindow(*objects, engine, QSize(1300, 860));
        if (!main)
            return nullptr;
        // Both conditions are needed: "not syncing" alone does not tell whether a sync has ever
        // come in.
        if (!QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 5000))
            return nullptr;
        return main;
    }

    // Finds the item anew on each call and gives null when it is not shown. Read state through
    // this and not through a pointer kept from the set-up, because an event may have destroyed the
    // old page and built another.
    QQuickItem *item(const QString &name) { return shown(main->contentItem(), name); }

    // The view model of class `className` that the item `name` holds.
    QObject *model(const QString &name, const char *className)
    {
        QQuickItem *holder = AppRun::find(main->contentItem(), name);
        if (!holder)
            return nullptr;
        // The search goes through all descendants and the first match wins. Comparing the class by
        // its name spares the test the headers of the view models. Null means that either the item
        // or the model was not found.
        for (QObject *child : holder->findChildren<QObject *>())
            if (child->inherits(className))
                return child;
        return nullptr;
    }

    // Shows `screen` and waits for the item `name` on it.
    QQuickItem *show(Navigator::Screen screen, const QString &name)
    {
        objects->navigator().setScreen(screen);
        QQuickItem *found = nullptr;
        // The assignment inside the condition is intended: it keeps the item that ended the wait.
        // On a timeout the failure is recorded without stopping the test and null is returned. The
        // wait after it gives the new page time to settle before anyone scrolls or types.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = item(name)); }, 3000));
        QTest::qWait(400);
        return found;
    }

    // Carries the event through to its end, so that the same page is showing again when it returns
    // and the two readings can be compared. The ASSERT macros leave only this function, which is
    // why the caller must check HasFatalFailure() afterwards.
    void happen(Event event)
    {
        switch (event) {
        case Event::SyncChangingNothing:
        case Event::SyncWithAChangedGrade: {
            // One graded assignment of the first course in the current marking
            // period (work the Grade Simulator counts) gets another score, its
            // course another average, and the sync is a minute later; or the
            // same grades again within the minute.
            QUuid changed;
            // Takes the first assignment that has both points earned and points possible, as the
            // new score is worked out from the two. Its id is still valid for the search below,
            // because new ids are given out only after the grade has changed.
            for (const Assignment &item : GradeMath::items(portal.fetched.courses.first(), portal.fetched.assignments,
                                                           portal.fetched.currentPeriod, wallClock.now())) {
                if (item.pointsEarned && item.pointsPossible) {
                    changed = item.id;
                    break;
                }
            }
            for (Assignment &assignment : portal.fetched.assignments) {
                // With the same grades wanted, the loop ends at its first assignment and neither a
                // score nor an average is touched.
                if (event == Event::SyncChangingNothing)
                    break;
                if (assignment.id == changed) {
                    // With 18 of 20 points the new score is 20 - 9 = 11. For a score between zero
                    // and the points possible, the result lies between half the points possible
                    // and all of them.
                    assignment.pointsEarned = *assignment.pointsPossible - *assignment.pointsEarned / 2;
                    // The average moves by 3 towards the middle, 95 to 92 or 40 to 43, so it
                    // always changes and never leaves the range of 0 to 100.
                    for (Course &course : portal.fetched.courses)
                        if (course.name == assignment.course)
                            course.average = course.average > 50 ? course.average - 3 : course.average + 3;
                    break;
                }
            }
            // The portal client makes every assignment anew, with a new id, on each sync.
            for (Assignment &assignment : portal.fetched.assignments)
                assignment.id = QUuid::createUuid();
            if (event == Event::SyncWithAChangedGrade) {
                // Moves the clock from 12:00 to 12:01, in step with the sync text below. The sync
                // that changes nothing leaves the clock where it is.
                wallClock.set(wallClock.now().addSecs(60));
                portal.fetched.lastSync = QStringLiteral("Today, 12:01 PM");
                // The feed gains the change above the earlier ones.
                portal.fetched.changes.prepend({QUuid::createUuid(), QStringLiteral("New Genesis grade: a changed one"),
                                                QStringLiteral("Oct 15, 12:01 PM"), QStringLiteral("star.fill")});
            }
            // Held before the sync is asked for, so that the sync is sure to be seen running: with
            // an immediate answer it could be over before the wait below looks. The pause then
            // leaves the page on screen in its syncing state for a while before the data comes in.
            portal.hold();
            QMetaObject::invokeMethod(&objects->store(), "syncNow");
            ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isSyncing(); }, 3000));
            QTest::qWait(300);
            portal.release();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 5000));
            break;
        }
        case Event::ThemeChange:
            objects->settings().setTheme(Settings::Theme::Dark);
            QTest::qWait(200);
            objects->settings().setTheme(Settings::Theme::Light);
            break;
        // The window returns to the size that open() gave it. Scroll positions are compared in
        // pixels, so they can only be equal at the same size.
        case Event::Resize:
            main->resize(1000, 680);
            QTest::qWait(300);
            main->resize(1300, 860);
            break;
        case Event::SwitchAway: {
            const Navigator::Screen screen = objects->navigator().screen();
            // The other screen is Feedback, except when Feedback is the page under test; then it
            // is Today. Setting the screen already showing would not leave the page at all.
            objects->navigator().setScreen(screen == Navigator::Screen::Feedback ? Navigator::Screen::Today
                                                                                 : Navigator::Screen::Feedback);
            QTest::qWait(500);
            objects->navigator().setScreen(screen);
            break;
        }
        case Event::OpenCourseAndBack:
            // Opens the course over the current screen and closes it again by clearing the open
            // course. For the course page itself that would end with no course open, so
            // pagesAndEvents() leaves that pair out.
            objects->navigator().setOpenCourse(QStringLiteral("Algebra II"));
            QTest::qWait(500);
            objects->navigator().setOpenCourse(std::nullopt);
            break;
        case Event::Lock:
            // The scope is set to the whole app before locking, so that the page is replaced by
            // the locked view, which the wait below looks for.
            objects->settings().setLockScope(Settings::LockScope::App);
            objects->lock().scopeChanged();
            objects->lock().lockNow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("lockedView")); }, 3000));
            QTest::qWait(300);
            objects->lock().submitPassword(QStringLiteral("hunter2"));
            // The password is only judged once the scripted authenticator is told to answer. The
            // next line checks the lock without waiting, so the unlocking has to be complete when
            // answer() returns.
            authenticator->answer();
            ASSERT_FALSE(objects->lock().locked());
            break;
        }
        // Shared by all events: the page gets time to be rebuilt, laid out and filled before its
        // state is read.
        QTest::qWait(600);
    }

    // The clock and the portal are declared before `objects`, which uses both. Members are
    // destroyed in reverse order, so the two outlive it.
    ManualWallClock wallClock;
    // Its `fetched` is what the next sync delivers. Page set-ups and happen() edit it in place,
    // and a sync has to follow before the store knows of the edit.
    AppRun::HeldPortal portal;
    // Not owned; null until open() has built the platform.
    ScriptedAuthenticator *authenticator = nullptr;
    // The window goes before the objects it shows, as at the program's end.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
};

// One row of the page table. `state` must return values that compare equal across a sync, so it
// uses texts, row numbers and positions but no assignment ids, which are new after each sync.
struct PageCase {
    // Becomes the first half of the test's name, so it must be unique and hold no spaces.
    // pagesAndEvents() also recognises the course page by it.
    const char *name;
    // Shows the page and makes the student's choices on it.
    std::function<void(ViewStateRunTest &)> setUp;
    // What the student set up, as it reads now.
    std::function<QVariantList(ViewStateRunTest &)> state;
    // Besides a rebuild, what starts the page's choices over.
    std::optional<Event> alsoStartsOver = std::nullopt;
    // What the student typed comes back after the whole-app lock, though the
    // page is built afresh.
    bool typedSurvivesLock = false;
};

// How far a flickable is scrolled from its top (a list's top moves with its header).
double contentY(QQuickItem *flickable)
{
    // With an origin of -120 and a contentY of 380 the result is 500. The top margin is not added:
    // a list resting at its top with a margin of 20 reads -20. A missing item reads -1.
    return flickable ? flickable->property("contentY").toDouble() - flickable->property("originY").toDouble() : -1;
}

// The first row of a list that reaches into its view, and where it stands in the view.
QVariantList topRow(QQuickItem *list)
{
    if (!list)
        return {};
    const int count = list->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *row = nullptr;
        // A list creates items only for rows in or near its view and gives null for the others, so
        // those are skipped instead of ending the search.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
        if (!row)
            continue;
        const double y = row->mapToItem(list, QPointF(0, 0)).y();
        // A row 48 high that starts 30 above the view ends at 18, so it counts as the top one and
        // gives its index and -30. Rounding keeps fractions of a pixel from looking like a move.
        if (y + row->height() > 0)
            return {i, qRound(y)};
    }
    return {};
}

// Scrolls `flickable` `by` down from its top, short of its end.
void scrollTo(QQuickItem *flickable, double by)
{
    // The greatest distance the content can scroll. With content of 2000, margins of 20 and 20 and
    // a height of 800 it is 1240, so a wish for 1500 becomes 1220. Content that fits its view
    // gives a negative room, and the outer max then leaves it at the top.
    const double room = flickable->property("contentHeight").toDouble() + flickable->property("topMargin").toDouble()
        + flickable->property("bottomMargin").toDouble() - flickable->height();
    flickable->setProperty("contentY",
                           flickable->property("originY").toDouble() - flickable->property("topMargin").toDouble()
                               + std::max(0.0, std::min(by, room - 20)));
}

// The title of the first History entry that reaches into its view, and where it stands.
QVariantList topEntry(QQuickItem *list)
{
    // Finds the row by its position but reports its title. A sync that adds an entry above moves
    // the same row from, say, index 12 to 13, so an index would differ although the student's
    // place was kept.
    const QVariantList top = topRow(list);
    if (top.isEmpty())
        return {};
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, top.at(0).toInt()));
    const QQuickItem *title = row ? AppRun::find(row, QStringLiteral("historyTitle")) : nullptr;
    return {title ? title->property("text") : QVariant(), top.at(1)};
}

// A static local is built on the first call, so the table is ready whenever the parameter list is
// made. Tests refer to an entry by its index, and the references handed out stay valid because the
// list is constant.
const QList<PageCase> &pageCases()
{
    static const QList<PageCase> cases{
        {"assignments",
         [](ViewStateRunTest &t) {
             t.show(Navigator::Screen::Assignments, QStringLiteral("assignmentsTable"));
             // The search text goes in first and gets time to take effect; the scroll position is
             // then measured in the list that the search leaves.
             t.item(QStringLiteral("searchField"))->setProperty("text", QStringLiteral("e"));
             QTest::qWait(300);
             scrollTo(t.item(QStringLiteral("assignmentsTable")), 1500);
         },
         [](ViewStateRunTest &t) {
             return QVariantList{t.item(QStringLiteral("searchField"))->property("text"),
                                        topRow(t.item(QStringLiteral("assignmentsTable")))};
         }},
        {"courses",
         [](ViewStateRunTest &t) {
             QQuickItem *grid = t.show(Navigator::Screen::Courses, QStringLiteral("courseGrid"));
             QQuickItem *flick = grid;
             // Climbs from the grid, starting with the grid itself, to the nearest Flickable,
             // which is the item that scrolls.
             while (flick && !flick->inherits("QQuickFlickable"))
                 flick = flick->parentItem();
             scrollTo(flick, 600);
         },
         [](ViewStateRunTest &t) {
             QQuickItem *flick = t.item(QStringLiteral("courseGrid"));
             // The climb is repeated here, since the Flickable found during the set-up may be gone
             // after a rebuild. If none is found, contentY() reads -1.
             while (flick && !flick->inherits("QQuickFlickable"))
                 flick = flick->parentItem();
             return QVariantList{contentY(flick)};
         }},
        {"coursePage",
         [](ViewStateRunTest &t) {
             // Two quizzes still to come to plan for.
             for (const QString &due : {QStringLiteral("Mon 10/20"), QStringLiteral("Mon 10/27")}) {
                 Assignment quiz = TestData::assignment(
                     QStringLiteral("Quiz ") + due)
                         .course(QStringLiteral("Algebra II")).status(AssignmentStatus::notGraded).due(due);
                 quiz.pointsPossible = 20;
                 quiz.category = t.portal.fetched.assignments.first().category;
                 t.portal.fetched.assignments.append(quiz);
             }
             // Every assignment of the course has details to open.
             for (Assignment &assignment : t.portal.fetched.assignments)
                 if (assignment.course == QLatin1String("Algebra II"))
                     assignment.details = QStringLiteral("Teacher's note");
             // The quizzes and details were added to the portal's data only; this sync carries
             // them into the store before the course is opened.
             QMetaObject::invokeMethod(&t.objects->store(), "syncNow");
             EXPECT_TRUE(QTest::qWaitFor([&] { return !t.objects->store().isSyncing(); }, 5000));
             t.show(Navigator::Screen::Courses, QStringLiteral("courseGrid"));
             t.objects->navigator().setOpenCourse(QStringLiteral("Algebra II"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return t.item(QStringLiteral("coursePage")); }, 3000));
             QTest::qWait(400);
             QObject *table = t.model(QStringLiteral("coursePage"), "CourseAssignmentsModel");
             auto *rows = table->property("rows").value<QAbstractItemModel *>();
             // The role number is looked up by its name, so the test does not depend on how the
             // model numbers its roles.
             const int idRole = rows->roleNames().key("assignmentId");
             // The model wants an assignment id, so the id of the second row is read just before
             // it is used; after the next sync that row has another one.
             QMetaObject::invokeMethod(table, "toggle",
                                       Q_ARG(QString, rows->data(rows->index(1, 0), idRole).toString()));
             QMetaObject::invokeMethod(t.model(QStringLiteral("whatDoINeedCard"), "WhatDoINeedModel"), "choose",
                                               Q_ARG(int, 1));
             QQuickItem *sections = t.item(QStringLiteral("courseSections"));
             // Rows that come in settle their heights first, and the end moves with them.
             for (int i = 0; i < 2; ++i) {
                 QMetaObject::invokeMethod(sections, "positionViewAtEnd");
                 QTest::qWait(200);
             }
         },
         [](ViewStateRunTest &t) {
             auto *rows = t.model(QStringLiteral("coursePage"), "CourseAssignmentsModel")
                                      ->property("rows")
                                      .value<QAbstractItemModel *>();
             const int expandedRole = rows->roleNames().key("expanded");
             // Collects the numbers of the opened rows. Their ids could not be compared, as a sync
             // replaces them all.
             QVariantList open;
             for (int i = 0; i < rows->rowCount(); ++i)
                 if (rows->data(rows->index(i, 0), expandedRole).toBool())
                     open.append(i);
             QObject *need = t.model(QStringLiteral("whatDoINeedCard"), "WhatDoINeedModel");
             // Compares the label of the picked quiz and not just its index. An index out of range
             // gives an empty string instead of failing.
             return QVariantList{QVariant(open),
                                 need->property("pickLabels").toStringList().value(need->property("pickIndex").toInt()),
                                 contentY(t.item(QStringLiteral("courseSections")))};
         }},
        {"simulatorCourse",
         [](ViewStateRunTest &t) {
             t.show(Navigator::Screen::Simulator, QStringLiteral("simulatorPage"));
             t.model(QStringLiteral("simulatorPage"), "SimulatorModel")
                         ->setProperty("courseName", QStringLiteral("Spanish 3"));
         },
         [](ViewStateRunTest &t) {
             return QVariantList{t.model(QStringLiteral("simulatorPage"), "SimulatorModel")->property("courseName")};
         }},
        // New grades start the what-if over from them; the same grades again keep it.
        {"simulatorWhatIf",
         [](ViewStateRunTest &t) {
             t.show(Navigator::Screen::Simulator, QStringLiteral("simulatorPage"));
             QObject *simulator = t.model(QStringLiteral("simulatorPage"), "SimulatorModel");
             // Opens the form for a made-up assignment and adds it as the form stands, which gives
             // the page a what-if to keep or to lose.
             QMetaObject::invokeMethod(simulator, "openAdd");
             QMetaObject::invokeMethod(simulator, "add");
         },
         [](ViewStateRunTest &t) {
             QObject *simulator = t.model(QStringLiteral("simulatorPage"), "SimulatorModel");
             return QVariantList{simulator->property("hypotheticalText"), simulator->property("resetAllEnabled")};
         },
         Event::SyncWithAChangedGrade},
        {"calendar",
         [](ViewStateRunTest &t) {
             QQuickItem *page = t.show(Navigator::Screen::Calendar, QStringLiteral("calendarPage"));
             QObject *model = page->findChild<QObject *>(QStringLiteral("calendarModel"));
             QMetaObject::invokeMethod(model, "move", Q_ARG(int, 1));
             QMetaObject::invokeMethod(model, "pick", Q_ARG(int, 17));
         },
         [](ViewStateRunTest &t) {
             QObject *model =
                 t.item(QStringLiteral("calendarPage"))->findChild<QObject *>(QStringLiteral("calendarModel"));
             QObject *detail = model->property("detail").value<QObject *>();
             // Without a detail the second value is an empty QVariant, so the list still has two
             // entries and differs from one with a title.
             return QVariantList{model->property("monthTitle"), detail ? detail->property("title") : QVariant()};
         }},
        {"today",
         [](ViewStateRunTest &t) {
             QQuickItem *page = t.show(Navigator::Screen::Today, QStringLiteral("todayPage"));
             QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("todayModel")), "step", Q_ARG(int, 2));
         },
         [](ViewStateRunTest &t) {
             return QVariantList{t.item(QStringLiteral("todayPage"))
                                            ->findChild<QObject *>(QStringLiteral("todayModel"))->property("selected")};
         }},
        {"homework",
         [](ViewStateRunTest &t) {
             t.show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
             // Typed text that outlives the lock: the entry ends with `true` for that, after a
             // nullopt that fills the field before it. Another screen or an opened course must
             // still clear it.
             t.item(QStringLiteral("noteField"))->setProperty("text", QStringLiteral("read ch 4"));
         },
         [](ViewStateRunTest &t) { return QVariantList{t.item(QStringLiteral("noteField"))->property("text")}; },
         std::nullopt, true},
        {"feedback",
         [](ViewStateRunTest &t) {
             QQuickItem *page = t.show(Navigator::Screen::Feedback, QStringLiteral("feedbackPage"));
             QObject *model = page->findChild<QObject *>(QStringLiteral("feedbackModel"));
             model->setProperty("kindIndex", 0);
             t.item(QStringLiteral("feedbackMessage"))->setProperty("text", QStringLiteral("The chart is blank"));
             t.item(QStringLiteral("feedbackContact"))->setProperty("text", QStringLiteral("sam@example.org"));
         },
         [](ViewStateRunTest &t) {
             QObject *model = t.item(QStringLiteral("feedbackPage"))->findChild<QObject *>(QStringLiteral("feedbackModel"));
             // The three values are compared as one list. After a lock all three must have come
             // back, while after a change of screen a single difference is enough.
             return QVariantList{model->property("kindIndex"), t.item(QStringLiteral("feedbackMessage"))->property("text"),
                                 t.item(QStringLiteral("feedbackContact"))->property("text")};
         },
         std::nullopt, true},
        // A sync that adds entries above keeps the student's place in the feed.
        {"history",
         [](ViewStateRunTest &t) {
             // Earlier syncs left a long feed.
             for (int i = 0; i < 60; ++i)
                 t.portal.fetched.changes.append({QUuid::createUuid(), QStringLiteral("Earlier change %1").arg(i),
                                                  QStringLiteral("Oct 1, 9:00 AM"), QStringLiteral("star.fill")});
             // The older entries are appended below the existing ones and need a sync to reach the
             // page; without them the feed could be too short to scroll this far.
             QMetaObject::invokeMethod(&t.objects->store(), "syncNow");
             EXPECT_TRUE(QTest::qWaitFor([&] { return !t.objects->store().isSyncing(); }, 5000));
             scrollTo(t.show(Navigator::Screen::History, QStringLiteral("historyPage")), 900);
         },
         [](ViewStateRunTest &t) { return topEntry(t.item(QStringLiteral("historyPage"))); }},
        {"dashboard",
         [](ViewStateRunTest &t) {
             scrollTo(t.show(Navigator::Screen::Dashboard, QStringLiteral("dashboardSections")), 500);
         },
         [](ViewStateRunTest &t) { return QVariantList{contentY(t.item(QStringLiteral("dashboardSections")))}; }},
        {"settings",
         [](ViewStateRunTest &t) {
             t.show(Navigator::Screen::Settings,
                    QStringLiteral("settingsPage"))->setProperty("pane", QStringLiteral("appearance"));
         },
         [](ViewStateRunTest &t) { return QVariantList{t.item(QStringLiteral("settingsPage"))->property("pane")}; }},
    };
    return cases;
}

} // namespace

// Reads the state twice through the same function, with the event in between, so the expected
// values are never written out. A page whose set-up changed nothing would fail on the rebuilding
// events, because the state would read the same afterwards.
TEST_P(ViewStateRunTest, APageKeepsTheStudentsChoicesUnlessItIsBuiltAfresh)
{
    const auto [index, event] = GetParam();
    const PageCase &page = pageCases().at(index);
    ASSERT_NE(open(), nullptr);
    page.setUp(*this);
    QTest::qWait(400);
    const QVariantList before = page.state(*this);
    happen(event);
    ASSERT_FALSE(HasFatalFailure());
    const QVariantList after = page.state(*this);
    const bool kept = event == Event::Lock && page.typedSurvivesLock;
    // Homework with a lock is a rebuild but keeps its text, so equality is expected; homework with
    // another screen must differ. The what-if with a changed grade differs without a rebuild. An
    // empty `alsoStartsOver` equals no event, so the other pages are unaffected.
    if ((rebuilds(event) && !kept) || page.alsoStartsOver == event)
        EXPECT_NE(after, before) << "kept: " << QDebug::toString(after).toStdString();
    else
        EXPECT_EQ(after, before) << QDebug::toString(before).toStdString() << " became "
                                 << QDebug::toString(after).toStdString();
}

// Every page with every event, but for the course page, which another screen
// or another course closes.
static std::vector<std::tuple<int, Event>> pagesAndEvents()
{
    std::vector<std::tuple<int, Event>> all;
    for (int page = 0; page < pageCases().size(); ++page) {
        for (Event event : {Event::SyncWithAChangedGrade, Event::SyncChangingNothing, Event::ThemeChange, Event::Resize,
                            Event::SwitchAway, Event::OpenCourseAndBack, Event::Lock}) {
            const bool closesIt = event == Event::SwitchAway || event == Event::OpenCourseAndBack;
            // The name is wrapped in a QByteArray so that the characters are compared; two plain
            // char pointers would compare addresses. With 12 pages and 7 events, leaving out these
            // 2 pairs gives 82 runs.
            if (!(closesIt && QByteArray(pageCases().at(page).name) == "coursePage"))
                all.emplace_back(page, event);
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Pages, ViewStateRunTest, ::testing::ValuesIn(pagesAndEvents()),
                         [](const ::testing::TestParamInfo<std::tuple<int, Event>> &info) {
                             // Builds names such as `coursePage_LockAndUnlock`, so that a failure
                             // tells the page and the event instead of a bare number.
                             return std::string(pageCases().at(std::get<0>(info.param)).name) + "_"
                                 + eventName(std::get<1>(info.param));
                         });
