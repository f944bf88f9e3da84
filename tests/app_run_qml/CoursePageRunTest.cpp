#include "AppObjects.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;

// The demo student's course pages in the running app, on Wed 2025-10-15 at noon.
class CoursePageRunTest : public ::testing::Test
{
protected:
    CoursePageRunTest() { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    ~CoursePageRunTest() override {}

    void shoot(const QString &name) { EXPECT_TRUE(AppRun::shoot(main, name)) << name.toStdString(); }

    QQuickItem *item(const QString &name) { return shown(main->contentItem(), name); }

    QString text(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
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
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(CoursePageRunTest, EnglishNineAndSpanishTwoPagesDrawWithoutQmlWarnings)
{
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::profileOn(wallClock));
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    objects.navigator().setGradesRevealed(true);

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
