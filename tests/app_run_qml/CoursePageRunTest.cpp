#include "AppObjects.h"
#include "data/Credentials.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "support/SteppedAnimations.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace {

using AppRun::shown;

// The demo student's course pages in the running app, on Wed 2025-10-15 at noon.
class CoursePageRunTest : public ::testing::Test
{
protected:
    CoursePageRunTest() { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    // The program goes down as at its end, window first: the teardown has
    // nothing to warn about either.
    ~CoursePageRunTest() override
    {
        close();
        EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
    }

    void shoot(const QString &name) { EXPECT_TRUE(AppRun::shoot(main, name)) << name.toStdString(); }

    QQuickItem *item(const QString &name) { return shown(main->contentItem(), name); }

    QString text(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
    }

    // Takes the running program down, its window before the objects it shows.
    void close()
    {
        main = nullptr;
        engine.reset();
        program.reset();
    }

    // The program signed in to `portal` with its grades shown, the window at
    // its smallest size; the first sync runs. It replaces one already running.
    AppObjects &openSignedIn()
    {
        close();
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                                 QStringLiteral("secret"));
        program = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        main = AppRun::openMainWindow(*program, *engine, QSize(1000, 680));
        return *program;
    }

    // The demo student's program with its grades revealed, its window open at
    // its usual size.
    AppObjects &openDemo()
    {
        close();
        program = std::make_unique<AppObjects>(AppRun::fakePlatform(AppRun::noPortal()), AppRun::profileOn(wallClock));
        engine = std::make_unique<QQmlApplicationEngine>();
        main = AppRun::openDemoWindow(*program, *engine);
        return *program;
    }

    // The demo student's page of `course`, opened from the page of `screen`,
    // once its item named `shownName` shows; false when it does not come up.
    bool openDemoCourse(Navigator::Screen screen, const QString &course, const QString &shownName)
    {
        AppObjects &objects = openDemo();
        if (!main)
            return false;
        objects.navigator().setScreen(screen);
        objects.navigator().setOpenCourse(course);
        return QTest::qWaitFor([&] { return item(shownName) != nullptr; }, 3000);
    }

    // Scrolls the page's list to its end, where the assignment table stands.
    void scrollToEnd()
    {
        QQuickItem *list = item(QStringLiteral("courseSections"));
        ASSERT_NE(list, nullptr);
        // Rows that just came in settle their heights first, and the end moves with them.
        for (int i = 0; i < 2; ++i) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTest::qWait(100);
        }
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    // What the signed-in program's portal sends; it outlives the program.
    AppRun::HeldPortal portal;
    std::unique_ptr<AppObjects> program;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(CoursePageRunTest, EnglishNineAndSpanishTwoPagesDrawWithoutQmlWarnings)
{
    AppObjects &objects = openDemo();
    ASSERT_NE(main, nullptr);

    Navigator &nav = objects.navigator();
    nav.setScreen(Navigator::Screen::Dashboard);
    nav.setOpenCourse(QStringLiteral("English 9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")) != nullptr; }, 3000));
    // The sections below the first screenful are built while the window idles.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("assignmentCount")) != nullptr; }, 3000));
    EXPECT_EQ(text(QStringLiteral("backText")), QStringLiteral("Back to Dashboard"));
    EXPECT_EQ(text(QStringLiteral("courseSubtitle")), QStringLiteral("Marchetti, Laura \u00B7 Room 131 \u00B7 5 credits"));
    EXPECT_EQ(text(QStringLiteral("courseLetter")), QStringLiteral("B"));
    EXPECT_EQ(text(QStringLiteral("courseAverage")), QStringLiteral("89.5%"));
    EXPECT_EQ(text(QStringLiteral("assignmentCount")), QStringLiteral("5 assignments"));
    EXPECT_NE(item(QStringLiteral("whatDoINeedCard")), nullptr);
    EXPECT_NE(item(QStringLiteral("courseHomeworkCard")), nullptr);
    shoot(QStringLiteral("course-english-9"));

    scrollToEnd();
    QQuickItem *order = item(QStringLiteral("sortOrder"));
    ASSERT_NE(order, nullptr);
    QMetaObject::invokeMethod(order, "clicked");
    shoot(QStringLiteral("course-english-9-oldest-first"));

    // The picker's "Missing" segment: English 9 has no missing work.
    QQuickItem *filter = item(QStringLiteral("assignmentFilter"));
    ASSERT_NE(filter, nullptr);
    QQuickItem *missing = nullptr;
    QMetaObject::invokeMethod(filter, "itemAt", Q_RETURN_ARG(QQuickItem *, missing), Q_ARG(int, 3));
    ASSERT_NE(missing, nullptr);
    QMetaObject::invokeMethod(missing, "clicked");
    EXPECT_EQ(filter->property("currentIndex").toInt(), 3);
    EXPECT_EQ(text(QStringLiteral("assignmentCount")), QStringLiteral("0 assignments"));
    EXPECT_EQ(item(QStringLiteral("assignmentsEmpty"))->property("title").toString(), QStringLiteral("Nothing here"));
    scrollToEnd();
    shoot(QStringLiteral("course-english-9-no-match"));

    AppSettings::setString(objects.profile().settings(), AppSettings::Key::hiddenSections,
                           QStringLiteral("course.header,course.counts,course.trend,course.need,course.homework,"
                                          "course.assignments"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("whatDoINeedCard")) == nullptr; }, 3000));
    EXPECT_NE(item(QStringLiteral("backButton")), nullptr);
    shoot(QStringLiteral("course-english-9-all-hidden"));
    AppSettings::setString(objects.profile().settings(), AppSettings::Key::hiddenSections, QString());

    // Escape leaves the page for the screen it covered.
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_FALSE(nav.openCourse().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")) == nullptr; }, 3000));

    nav.setScreen(Navigator::Screen::Courses);
    nav.setOpenCourse(QStringLiteral("Spanish 2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")) != nullptr; }, 3000));
    EXPECT_EQ(text(QStringLiteral("backText")), QStringLiteral("Back to Courses"));
    shoot(QStringLiteral("course-spanish-2"));
    scrollToEnd();
    shoot(QStringLiteral("course-spanish-2-assignments"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The "What do I need?" picker is capped narrower than its longest choice: the
// chosen assignment ends in an ellipsis inside the field instead of running
// under the arrow.
TEST_F(CoursePageRunTest, LongChoiceInTheNeedPickerEndsBeforeTheArrow)
{
    ASSERT_TRUE(openDemoCourse(Navigator::Screen::Courses, QStringLiteral("Honors Geometry"),
                               QStringLiteral("needPicker")));

    QQuickItem *picker = item(QStringLiteral("needPicker"));
    const QString choice = picker->property("displayText").toString();
    EXPECT_TRUE(choice.startsWith(QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines"))) << choice.toStdString();
    EXPECT_LE(picker->width(), 360);
    auto *field = picker->property("contentItem").value<QQuickItem *>();
    auto *arrow = picker->property("indicator").value<QQuickItem *>();
    ASSERT_TRUE(field && arrow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->property("text").toString().isEmpty(); }, 3000));
    const QString shownText = field->property("text").toString();
    EXPECT_TRUE(shownText.endsWith(QChar(0x2026))) << shownText.toStdString();
    EXPECT_TRUE(choice.startsWith(shownText.chopped(1).trimmed())) << shownText.toStdString();
    const qreal textEnd = field->x() + field->property("leftPadding").toReal() + field->property("contentWidth").toReal();
    EXPECT_LE(textEnd, field->x() + field->width());
    EXPECT_LT(textEnd, arrow->x()) << "the text ends before the arrow";
    shoot(QStringLiteral("course-honors-geometry-need-picker"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The picker's list is not capped with the box: at the smallest window the long
// choice reads whole there, points possible included, and the list stays inside
// the window.
TEST_F(CoursePageRunTest, LongChoiceReadsWholeInThePickersList)
{
    ASSERT_TRUE(openDemoCourse(Navigator::Screen::Courses, QStringLiteral("Honors Geometry"),
                               QStringLiteral("needPicker")));
    main->resize(1000, 680);
    QTest::qWait(300);

    QQuickItem *picker = item(QStringLiteral("needPicker"));
    ASSERT_NE(picker, nullptr);
    const QString choice = picker->property("displayText").toString();
    ASSERT_TRUE(choice.startsWith(QStringLiteral("Unit 2 Test: Parallel and Perpendicular Lines"))) << choice.toStdString();
    auto *popup = picker->property("popup").value<QObject *>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000));
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(list, nullptr);
    QQuickItem *title = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *t : AppRun::allShown(list, QStringLiteral("menuItemTitle"))) {
            if (t->property("text").toString() == choice)
                title = t;
        }
        return title != nullptr;
    }, 3000));
    EXPECT_FALSE(title->property("truncated").toBool()) << choice.toStdString();
    EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5);
    const QRectF inWindow = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    EXPECT_GE(inWindow.left(), 0);
    EXPECT_LE(inWindow.right(), main->width());
    shoot(QStringLiteral("course-honors-geometry-need-picker-list"));
    QMetaObject::invokeMethod(popup, "close");

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A course as the portal may name it: a long name holding "&" and markup, and a
// long teacher. At the smallest window the page's title in the toolbar and the
// course header show the name as written and end before the buttons and the
// letter, which stay in sight.
TEST_F(CoursePageRunTest, ALongNameWithMarkupStaysPlainAndInsideTheWindow)
{
    const QString name = QStringLiteral("Art & Design: <b>Studio</b> Honors Advanced Portfolio Development "
                                        "and Critique Seminar for Juniors and Seniors");
    portal.fetched.studentName = QStringLiteral("Leo");
    portal.fetched.courses = {TestData::course(name)
                                  .average(95)
                                  .letter(QStringLiteral("A"))
                                  .teacher(QStringLiteral("Vandenberghe-Oppenheimer, Maximiliana Josephine"))
                                  .period(QStringLiteral("FY"))
                                  .credits(1)};
    AppObjects &objects = openSignedIn();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    ASSERT_EQ(objects.store().data().courses.size(), 1);

    objects.navigator().setScreen(Navigator::Screen::Courses);
    objects.navigator().setOpenCourse(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("courseLetter")) != nullptr; }, 3000));
    QTest::qWait(200);
    shoot(QStringLiteral("course-long-marked-up-name"));

    const auto right = [&](QQuickItem *shown) {
        return shown->mapToItem(main->contentItem(), QPointF(shown->width(), 0)).x();
    };
    const auto left = [&](QQuickItem *shown) { return shown->mapToItem(main->contentItem(), QPointF(0, 0)).x(); };
    for (const QString &textName : {QStringLiteral("windowTitle"), QStringLiteral("courseTitle")}) {
        SCOPED_TRACE(textName.toStdString());
        QQuickItem *text = item(textName);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), name);
        // Drawn as the characters the portal sent: "<b>" is no bold.
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    }
    QQuickItem *title = item(QStringLiteral("windowTitle"));
    QQuickItem *search = item(QStringLiteral("searchButton"));
    ASSERT_NE(search, nullptr);
    EXPECT_LE(right(title), left(search) + 0.5);
    EXPECT_LE(left(title) + title->property("contentWidth").toDouble(), left(search) + 0.5);

    QQuickItem *courseTitle = item(QStringLiteral("courseTitle"));
    QQuickItem *letter = item(QStringLiteral("courseLetter"));
    QQuickItem *average = item(QStringLiteral("courseAverage"));
    ASSERT_NE(average, nullptr);
    EXPECT_LE(right(courseTitle), left(letter));
    EXPECT_LE(left(courseTitle) + courseTitle->property("contentWidth").toDouble(), left(letter) + 0.5);
    EXPECT_LE(right(letter), main->width());
    EXPECT_LE(right(average), main->width());

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A short course name on its page at the smallest window keeps to one line:
// the header had room for it, but laid it out a fraction of a pixel narrower
// than the name and broke it before its last word ("Spanish" over "III").
TEST_F(CoursePageRunTest, AShortNameStaysOnOneLineInTheHeader)
{
    const QStringList names = {QStringLiteral("Spanish III"), QStringLiteral("Algebra 2 Honors"),
                               QStringLiteral("US History"), QStringLiteral("Health 10"),
                               QStringLiteral("Economics"), QStringLiteral("Concert Band"),
                               QStringLiteral("Studio Art"), QStringLiteral("Physical Education 10")};
    portal.fetched.studentName = QStringLiteral("Leo");
    for (const QString &name : names)
        portal.fetched.courses.append(TestData::course(name).average(81.4).letter(QStringLiteral("B")).credits(1));
    AppObjects &objects = openSignedIn();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    ASSERT_EQ(objects.store().data().courses.size(), names.size());

    objects.navigator().setScreen(Navigator::Screen::Courses);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        objects.navigator().setOpenCourse(name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("courseTitle")) == name; }, 3000));
        QTest::qWait(100);
        QQuickItem *title = item(QStringLiteral("courseTitle"));
        EXPECT_EQ(title->property("lineCount").toInt(), 1)
            << "laid out " << title->width() << " wide for a name of " << title->implicitWidth();
        EXPECT_FALSE(title->property("truncated").toBool());
        objects.navigator().setOpenCourse(std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")) == nullptr; }, 3000));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A course page that closes, or gives way to another course's page, fades out
// still showing its own course: not an emptied page, nor the next course.
TEST_F(CoursePageRunTest, AClosingCoursePageFadesOutOnItsOwnCourse)
{
    AppObjects &objects = openDemo();
    ASSERT_NE(main, nullptr);
    Navigator &nav = objects.navigator();
    nav.setScreen(Navigator::Screen::Courses);
    const QString english = QStringLiteral("English 9");

    const std::pair<const char *, std::optional<QString>> closings[] = {
        {"back to the screen", std::nullopt},
        {"another course opened", QStringLiteral("Spanish 2")},
    };
    for (const auto &[what, next] : closings) {
        nav.setOpenCourse(english);
        ASSERT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("courseTitle")) == english; }, 3000)) << what;
        QTest::qWait(400);
        QQuickItem *stack = item(QStringLiteral("pageStack"));
        QPointer<QQuickItem> leaving = stack->property("item").value<QQuickItem *>();
        ASSERT_TRUE(leaving) << what;
        {
            // The fade moves one frame per tick, so the page is seen on its way out.
            const SteppedAnimations stepped;
            nav.setOpenCourse(next);
            ASSERT_NE(stack->property("item").value<QQuickItem *>(), leaving.data()) << what;
            for (int frame = 0; frame < 3 && leaving; ++frame)
                QTest::qWait(16);
            ASSERT_TRUE(leaving && leaving->isVisible()) << what;
            QQuickItem *title = shown(leaving, QStringLiteral("courseTitle"));
            EXPECT_EQ((title ? title->property("text").toString() : QString()).toStdString(), english.toStdString()) << what;
            EXPECT_TRUE(QTest::qWaitFor([&] { return leaving.isNull(); }, 3000)) << what;
        }
        nav.setOpenCourse(std::nullopt);
        QTest::qWait(400);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Pages replaced one after the other before the window drew a frame: each
// goes, and only the page on screen stays. The one replaced before it had
// begun to fade in stayed alive, unseen, for good.
TEST_F(CoursePageRunTest, APageReplacedBeforeItFadesInGoes)
{
    Navigator &nav = openDemo().navigator();
    ASSERT_NE(main, nullptr);
    nav.setScreen(Navigator::Screen::Courses);
    QTest::qWait(400);

    // The course pages in the window, on screen or on their way out.
    const auto pages = [&] {
        int count = 0;
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            count += item->objectName() == QStringLiteral("coursePage");
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(main->contentItem());
        return count;
    };
    nav.setOpenCourse(QStringLiteral("English 9"));
    nav.setOpenCourse(QStringLiteral("Spanish 2"));
    nav.setOpenCourse(QStringLiteral("Honors Geometry"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("courseTitle")) == QStringLiteral("Honors Geometry"); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages() == 1; }, 3000)) << pages() << " course pages";

    nav.setOpenCourse(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages() == 0; }, 3000)) << pages() << " course pages";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A sync that drops the course whose page is open (a schedule change, a course
// renamed) shows the screen under it again, and the window then goes by that
// screen: its title, the lock of Ask Brevant, the grade cover.
TEST_F(CoursePageRunTest, ACourseASyncDropsLeavesTheWindowToTheScreenUnderIt)
{
    struct Case {
        const char *name;
        Navigator::Screen screen;
        Settings::LockScope lockScope;
        bool hideGrades;
        const char *shownAfter;
        const char *hiddenAfter;
    };
    const Case cases[] = {
        {"Ask Brevant stays locked", Navigator::Screen::Assistant, Settings::LockScope::Assistant, false, "lockedView",
         "assistantPage"},
        {"Today is not covered", Navigator::Screen::Today, Settings::LockScope::Off, true, "todayPage", "gradeCover"},
    };
    const QString dropped = QStringLiteral("US History");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        portal.fetched.studentName = QStringLiteral("Leo");
        portal.fetched.courses = {TestData::course(QStringLiteral("Algebra 2 Honors")).average(91.2),
                                  TestData::course(dropped).average(80)};
        AppObjects &objects = openSignedIn();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));

        objects.navigator().setScreen(c.screen);
        QTest::qWait(500);
        objects.settings().setHideGrades(c.hideGrades);
        objects.settings().setLockScope(c.lockScope);
        objects.lock().scopeChanged();
        if (c.lockScope != Settings::LockScope::Off)
            objects.lock().lockNow();
        QTest::qWait(500);
        objects.navigator().setOpenCourse(dropped);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")); }, 3000));
        QTest::qWait(500);

        portal.fetched.courses.removeLast();
        QMetaObject::invokeMethod(&objects.store(), "syncNow");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !objects.store().data().course(dropped); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return item(QLatin1String(c.shownAfter)) && !item(QLatin1String(c.hiddenAfter))
                && !item(QStringLiteral("coursePage"));
        }, 3000)) << "shown: " << c.shownAfter << " " << bool(item(QLatin1String(c.shownAfter)))
                  << ", " << c.hiddenAfter << " " << bool(item(QLatin1String(c.hiddenAfter)))
                  << ", coursePage " << bool(item(QStringLiteral("coursePage")));
        EXPECT_EQ(text(QStringLiteral("windowTitle")), Navigator::title(c.screen));
        EXPECT_EQ(objects.navigator().openCourse(), std::optional<QString>(dropped))
            << "the open course stays, should it come back";
        EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
    }
}

// Ctrl+4 pressed behind the whole-window lock, over an open course page: once
// the lock opens, the window shows the page asked for. The course page stayed,
// as the main view that closes it on a change of page is not built while the
// lock screen stands in for it.
TEST_F(CoursePageRunTest, APageChosenBehindTheWholeWindowLockShowsOnceItOpens)
{
    AppObjects &demo = openDemo();
    ASSERT_NE(main, nullptr);
    Navigator &nav = demo.navigator();
    nav.setScreen(Navigator::Screen::Courses);
    nav.setOpenCourse(QStringLiteral("English 9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("coursePage")); }, 3000));

    demo.settings().setLockScope(Settings::LockScope::App);
    demo.lock().scopeChanged();
    // The main view goes with its window model once the lock screen is up.
    const QPointer<QObject> windowModel = item(QStringLiteral("pageStack"))->property("model").value<QObject *>();
    ASSERT_NE(windowModel, nullptr);
    demo.lock().lockNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("lockedView")) && !windowModel; }, 3000));
    QTest::keyClick(main, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(nav.screen(), Navigator::Screen::Assignments);

    demo.settings().setLockScope(Settings::LockScope::Off);
    demo.lock().scopeChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("assignmentsPage")) && !item(QStringLiteral("coursePage")); }, 3000))
        << "course page shown: " << bool(item(QStringLiteral("coursePage")));
    EXPECT_EQ(text(QStringLiteral("windowTitle")).toStdString(), Navigator::title(Navigator::Screen::Assignments).toStdString());
    EXPECT_FALSE(nav.openCourse().has_value()) << nav.openCourse()->toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A course card double-clicked out of habit opens its course; the second
// click, which lands on the course page where the first one was, goes
// nowhere: here it lands on the goal button, and no goal menu opens. A click
// of its own after the double-click reaches the page as before.
TEST_F(CoursePageRunTest, TheSecondClickOfADoubleClickThatOpensACourseGoesNowhere)
{
    ASSERT_TRUE(openDemoCourse(Navigator::Screen::Courses, QStringLiteral("English 9"), QStringLiteral("goalMenu")));
    Navigator &nav = program->navigator();
    QTest::qWait(500); // the page's rise into place
    const QPoint goal = AppRun::centre(item(QStringLiteral("goalMenu")));

    // The courses, scrolled until a card lies under the goal button's place.
    nav.setOpenCourse(std::nullopt);
    QQuickItem *courses = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (courses = item(QStringLiteral("coursesPage"))) != nullptr; }, 3000));
    const auto cardUnderGoal = [&] {
        for (QQuickItem *card : AppRun::allShown(courses, QStringLiteral("courseCard"))) {
            if (card->contains(card->mapFromScene(goal)))
                return true;
        }
        return false;
    };
    for (int y = 0; y < 600 && !cardUnderGoal(); y += 20)
        courses->setProperty("contentY", y);
    ASSERT_TRUE(cardUnderGoal());

    // The second click comes once the new page is laid out, with its goal
    // button under the pointer, as in a double-click's time it is.
    QTest::mouseClick(main, Qt::LeftButton, {}, goal);
    QQuickItem *goalButton = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        goalButton = item(QStringLiteral("goalMenu"));
        return goalButton && goalButton->contains(goalButton->mapFromScene(goal));
    }, 3000));
    QTest::mouseClick(main, Qt::LeftButton, {}, goal);
    const auto menuOpen = [&] {
        for (QQuickItem *part : goalButton->childItems()) {
            if (auto *menu = part->property("built").value<QObject *>())
                return menu->property("visible").toBool();
        }
        return false;
    };
    EXPECT_FALSE(menuOpen()) << "the second click opened the goal menu";

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QTest::mouseClick(main, Qt::LeftButton, {}, goal);
    EXPECT_TRUE(menuOpen()) << "a click of its own went nowhere";
    QTest::keyClick(main, Qt::Key_Escape);
}
