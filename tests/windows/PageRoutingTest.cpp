#include "views/window/WindowRules.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace WindowRules;
using Screen = Navigator::Screen;

namespace {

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

// A page not built yet is the placeholder; one that is built is its own file.
bool routesTo(const QString &source, const QString &path)
{
    const bool built = QFile::exists(QLatin1Char(':') + path);
    return source == (built ? QStringLiteral("qrc:") + path : QStringLiteral("qrc:/Brevant/window/PlaceholderPage.qml"));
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
    EXPECT_TRUE(routesTo(pageFor(Screen::Dashboard, QStringLiteral("english 9"), with), dashboard));

    EXPECT_EQ(pageIdentity(Screen::Courses, std::nullopt, with), QStringLiteral("courses|"));
    EXPECT_EQ(pageIdentity(Screen::Courses, QStringLiteral("English 9"), with), QStringLiteral("courses|English 9"));
    EXPECT_EQ(pageIdentity(Screen::Courses, QStringLiteral("English 9"), without), QStringLiteral("courses|"));
}

TEST(PageRoutingTest, EveryScreenHasAPage)
{
    for (Screen screen : Navigator::allScreens()) {
        const QString source = pageFor(screen, std::nullopt, AppData());
        EXPECT_TRUE(source.startsWith(QStringLiteral("qrc:/Brevant/"))) << source.toStdString();
        EXPECT_TRUE(QFile::exists(source.mid(3))) << source.toStdString();
    }
}
