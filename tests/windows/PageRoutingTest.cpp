/*
 * Checks how the window decides what to load. pageFor() turns a screen, an optional open course
 * and the current data into the source of a page, pageIdentity() turns the same three into a short
 * key, and sheetFor() gives the source of a sheet. They are called directly on values, without a
 * window, and the sources are looked up among the resources built into the test.
 */
#include "views/window/WindowRules.h"

#include "support/WarningCollector.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace WindowRules;
using Screen = Navigator::Screen;

namespace {

// Fills in the course names alone and leaves the rest at its defaults, since the name decides
// whether an open course is found.
AppData dataWith(const QStringList &courseNames)
{
    AppData data;
    for (const QString &name : courseNames) {
        Course course;
        course.name = name;
        data.courses.append(course);
    }
    return data;
}

bool routesTo(const QString &source, const QString &path)
{
    // Callers pass the path without its scheme; the full source has to match, not just its end.
    return source == QStringLiteral("qrc:") + path;
}

} // namespace

TEST(PageRoutingTest, CoursePageOnlyWhileTheDataHoldsTheExactName)
{
    const QString coursePage = QStringLiteral("/Brevant/course/CoursePage.qml");
    const QString dashboard = QStringLiteral("/Brevant/dashboard/DashboardPage.qml");
    const AppData with = dataWith({QStringLiteral("English 9")});
    const AppData without = dataWith({QStringLiteral("Biology")});

    EXPECT_TRUE(routesTo(pageFor(Screen::Dashboard, std::nullopt, with), dashboard));
    EXPECT_TRUE(routesTo(pageFor(Screen::Dashboard, QStringLiteral("English 9"), with), coursePage));
    // A sync that dropped the course shows the selected screen again.
    EXPECT_TRUE(routesTo(pageFor(Screen::Dashboard, QStringLiteral("English 9"), without), dashboard));
    // The name is compared with its case, so "english 9" does not find "English 9" and the
    // dashboard stays.
    EXPECT_TRUE(routesTo(pageFor(Screen::Dashboard, QStringLiteral("english 9"), with), dashboard));

    // The key is the screen, a bar, and the course name if the data holds it. A sync that drops
    // the course therefore turns "courses|English 9" into "courses|", in step with the page
    // falling back.
    EXPECT_EQ(pageIdentity(Screen::Courses, std::nullopt, with), QStringLiteral("courses|"));
    EXPECT_EQ(pageIdentity(Screen::Courses, QStringLiteral("English 9"), with), QStringLiteral("courses|English 9"));
    EXPECT_EQ(pageIdentity(Screen::Courses, QStringLiteral("English 9"), without), QStringLiteral("courses|"));
}

TEST(PageRoutingTest, EveryScreenHasAPage)
{
    for (Screen screen : Navigator::allScreens()) {
        const QString source = pageFor(screen, std::nullopt, AppData());
        EXPECT_TRUE(source.startsWith(QStringLiteral("qrc:/Brevant/"))) << source.toStdString();
        // Dropping three characters turns "qrc:/Brevant/..." into ":/Brevant/...", the form in
        // which QFile opens resources.
        EXPECT_TRUE(QFile::exists(source.mid(3))) << source.toStdString();
    }
}

TEST(PageRoutingTest, EverySheetHasAFile)
{
    // This list is written by hand, unlike the screens above, so a new sheet has to be added here
    // to be checked.
    for (Sheet sheet : {Sheet::quickSearch, Sheet::report, Sheet::whatsNew}) {
        const QString source = sheetFor(sheet);
        EXPECT_TRUE(source.startsWith(QStringLiteral("qrc:/Brevant/"))) << source.toStdString();
        EXPECT_TRUE(QFile::exists(source.mid(3))) << source.toStdString();
    }
}

// A value that names no screen or sheet (QML writes enums as plain numbers) is
// logged, and the window gets a defined answer: Today's page, and no sheet.
TEST(PageRoutingTest, ValueNamingNoScreenOrSheetWarns)
{
    WarningCollector warnings;
    EXPECT_EQ(pageFor(Screen(42), std::nullopt, AppData()), pageFor(Screen::Today, std::nullopt, AppData()));
    // The Today call on the line above logs nothing, so one warning is expected from two calls.
    // ASSERT stops the test before first() is used on an empty list.
    ASSERT_EQ(warnings.warnings().size(), 1) << warnings.text();
    EXPECT_TRUE(warnings.warnings().first().contains(QLatin1String("No page for screen 42"))) << warnings.text();

    EXPECT_EQ(sheetFor(Sheet(7)), QString());
    ASSERT_EQ(warnings.warnings().size(), 2) << warnings.text();
    EXPECT_TRUE(warnings.warnings().last().contains(QLatin1String("No file for sheet 7"))) << warnings.text();

    // A known screen logs nothing.
    pageFor(Screen::Calendar, std::nullopt, AppData());
    EXPECT_EQ(warnings.warnings().size(), 2) << warnings.text();
}
