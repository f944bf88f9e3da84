/*
 * Pins the navigation state of a window: the current screen, the open course, the simulator
 * request, the homework focus and the search flag. Tests write it through the typed setters or
 * through named properties, then read the getters and count change signals with QSignalSpy. The
 * fields are not fully independent, since a real change of page also clears the open course.
 */
#include "Navigator.h"
#include "settings/AppSettings.h"
#include "support/TestProfile.h"
#include "support/WarningCollector.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Screen = Navigator::Screen;

TEST(NavigatorStart, DashboardOnlyForExactlyThatText)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    // Nothing is stored yet, so both the settings lookup and the default constructor give Today.
    EXPECT_EQ(Navigator::startScreen(appSettings), Screen::Today);
    EXPECT_EQ(Navigator().screen(), Screen::Today);
    const struct {
        QJsonValue stored;
        Screen expected;
    } cases[] = {
        {QStringLiteral("dashboard"), Screen::Dashboard}, {QStringLiteral("Dashboard"), Screen::Today},
        {QStringLiteral("courses"), Screen::Today},       {QStringLiteral("today"), Screen::Today},
        {true, Screen::Today},
    };
    // The comparison is exact and case-sensitive: "courses" names a real screen yet still starts
    // on Today, as does a stored value that is not text.
    for (const auto &c : cases) {
        settings.setValue(AppSettings::Key::startScreen, c.stored);
        EXPECT_EQ(Navigator(Navigator::startScreen(appSettings)).screen(), c.expected)
            << c.stored.toVariant().toString().toStdString();
    }
    // Read once at creation: a later change does not move an open window.
    settings.setValue(AppSettings::Key::startScreen, QStringLiteral("dashboard"));
    Navigator navigator(Navigator::startScreen(appSettings));
    settings.setValue(AppSettings::Key::startScreen, QStringLiteral("today"));
    EXPECT_EQ(navigator.screen(), Screen::Dashboard);
}

TEST(NavigatorScreens, RawValuesTitlesSymbolsShortcuts)
{
    const QList<Screen> all = Navigator::allScreens();
    ASSERT_EQ(all.size(), 11);
    QStringList raw;
    // Each name must lead back to its screen, and raw also keeps the order, so reordering or
    // renaming a screen fails the list check below.
    for (Screen s : all) {
        raw.append(Navigator::toString(s));
        EXPECT_EQ(Navigator::screenFromString(Navigator::toString(s)), s);
    }
    EXPECT_EQ(raw, (QStringList{"today", "dashboard", "courses", "assignments", "homework", "calendar",
                                "simulator", "history", "assistant", "feedback", "settings"}));
    // Lookup is case-sensitive, and unknown or empty text gives nullopt rather than a default
    // screen.
    EXPECT_EQ(Navigator::screenFromString("Today"), std::nullopt);
    EXPECT_EQ(Navigator::screenFromString(""), std::nullopt);
    EXPECT_EQ(Navigator::title(Screen::Simulator), "Grade Simulator");
    EXPECT_EQ(Navigator::title(Screen::Assistant), "Ask Brevant");
    EXPECT_EQ(Navigator::title(Screen::Feedback), "Send Feedback");
    EXPECT_EQ(Navigator::symbol(Screen::Dashboard), "square.grid.2x2.fill");
    EXPECT_EQ(Navigator::symbol(Screen::History), "clock.arrow.circlepath");
    EXPECT_EQ(Navigator::shortcut(Screen::Today), 1);
    EXPECT_EQ(Navigator::shortcut(Screen::Assistant), 9);
    // Some screens have no shortcut, so callers must handle an empty result.
    EXPECT_EQ(Navigator::shortcut(Screen::Feedback), std::nullopt);
    EXPECT_EQ(Navigator::shortcut(Screen::Settings), std::nullopt);
}

// Whoever changes the page (the window, or a menu's shortcut behind the lock
// while the window's view is not built) closes the course page over it; the
// course's listeners already see the new page.
TEST(NavigatorFields, AChangeOfPageClosesTheOpenCourse)
{
    Navigator navigator(Screen::Courses);
    navigator.setOpenCourse(QStringLiteral("Chemistry"));
    std::optional<Screen> screenSeenByCourse;
    // The slot runs inside setScreen, so it records which screen a listener sees at the moment the
    // course is cleared; seeing Assignments proves the screen was stored first.
    QObject::connect(&navigator, &Navigator::openCourseChanged, &navigator,
                     [&] { screenSeenByCourse = navigator.screen(); });

    navigator.setScreen(Screen::Courses);
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("Chemistry")) << "the same page keeps its course";
    navigator.setScreen(Screen::Assignments);
    EXPECT_EQ(navigator.openCourse(), std::nullopt);
    EXPECT_EQ(screenSeenByCourse, Screen::Assignments);
}

TEST(NavigatorFields, NotifyOnlyOnChange)
{
    Navigator navigator;
    QSignalSpy screen(&navigator, &Navigator::screenChanged);
    QSignalSpy course(&navigator, &Navigator::openCourseChanged);
    QSignalSpy request(&navigator, &Navigator::simulatorRequestChanged);
    QSignalSpy homework(&navigator, &Navigator::homeworkFocusChanged);
    QSignalSpy search(&navigator, &Navigator::showingSearchChanged);

    // A new navigator is already on Today, so this sets the same value and must stay silent.
    navigator.setScreen(Screen::Today);
    EXPECT_EQ(screen.count(), 0);
    navigator.setScreen(Screen::Courses);
    navigator.setScreen(Screen::Courses);
    EXPECT_EQ(screen.count(), 1);

    navigator.setOpenCourse(QStringLiteral("Chemistry"));
    navigator.setOpenCourse(QStringLiteral("Chemistry"));
    navigator.setOpenCourse(QStringLiteral(""));
    navigator.setOpenCourse(std::nullopt);
    navigator.setOpenCourse(std::nullopt);
    // The three changes are none to Chemistry, Chemistry to the empty string, and empty to none:
    // an empty name is a value of its own, distinct from no course.
    EXPECT_EQ(course.count(), 3);

    const Navigator::SimulatorRequest ask{"Chemistry", QStringLiteral("Test 3"), "Tests", 100, 94};
    navigator.setSimulatorRequest(ask);
    navigator.setSimulatorRequest(ask);
    // The copy differs in assignmentTitle alone, so the comparison must include that optional
    // field for a second signal to fire.
    Navigator::SimulatorRequest other = ask;
    other.assignmentTitle.reset();
    navigator.setSimulatorRequest(other);
    EXPECT_EQ(request.count(), 2);

    const QUuid id = QUuid::createUuid();
    navigator.setHomeworkFocus(id);
    navigator.setHomeworkFocus(id);
    navigator.setHomeworkFocus(std::nullopt);
    EXPECT_EQ(homework.count(), 2);

    // The flag starts false, so of these three calls just the second is a change.
    navigator.setShowingSearch(false);
    navigator.setShowingSearch(true);
    navigator.setShowingSearch(true);
    EXPECT_EQ(search.count(), 1);
}

TEST(NavigatorFields, PropertiesForViewsUseNullForNone)
{
    Navigator navigator;
    QSignalSpy course(&navigator, &Navigator::openCourseChanged);
    EXPECT_FALSE(navigator.property("openCourse").isValid());
    navigator.setProperty("openCourse", QStringLiteral("Biology"));
    EXPECT_EQ(navigator.openCourse(), QStringLiteral("Biology"));
    // A null variant clears the field. Together with the write of Biology that makes two signals.
    navigator.setProperty("openCourse", QVariant::fromValue(nullptr));
    EXPECT_EQ(navigator.openCourse(), std::nullopt);
    EXPECT_EQ(course.count(), 2);

    const QUuid id = QUuid::createUuid();
    // The property accepts the id as text and converts it to a QUuid.
    navigator.setProperty("homeworkFocus", id.toString());
    EXPECT_EQ(navigator.homeworkFocus(), id);
    navigator.setProperty("homeworkFocus", QVariant::fromValue(id));
    EXPECT_EQ(navigator.homeworkFocus(), id);

    navigator.setProperty("screen", QVariant::fromValue(Screen::History));
    EXPECT_EQ(navigator.screen(), Screen::History);
}

// QML writes the screen as a plain number: one that names no screen is logged
// and refused, so the window stays on the screen it shows.
TEST(NavigatorFields, ScreenNamingNoScreenIsRefused)
{
    Navigator navigator;
    navigator.setScreen(Screen::Calendar);
    QSignalSpy changed(&navigator, &Navigator::screenChanged);
    WarningCollector warnings;

    // 11 equals the number of screens, so it is one past the last when counting from 0.
    // setProperty still returns true, since its result does not report the setter's refusal; that
    // shows in the unchanged screen, the silent spy and the warnings.
    for (int raw : {-1, 11, 42})
        EXPECT_TRUE(navigator.setProperty("screen", raw)) << raw;
    EXPECT_EQ(navigator.screen(), Screen::Calendar);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(warnings.warnings().size(), 3) << warnings.text();
    EXPECT_TRUE(warnings.warnings().first().contains(QLatin1String("Ignoring unknown screen -1"))) << warnings.text();

    // A number that does name a screen goes through and brings the first signal.
    EXPECT_TRUE(navigator.setProperty("screen", int(Screen::History)));
    EXPECT_EQ(navigator.screen(), Screen::History);
    EXPECT_EQ(changed.count(), 1);
}
