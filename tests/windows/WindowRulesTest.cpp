/*
 * Checks the pure decision functions behind the main window: what content, screens, badge, covers,
 * banner and texts follow from a given state. Each test passes plain values in and compares the
 * returned value, with no fixture or shared state, so the tests can run in any order. Where
 * several conditions hold at once, the expected values fix which one wins. Changing a precedence,
 * a default or a time boundary in the rules therefore has to be matched here.
 */
#include "views/window/WindowRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace WindowRules;
using Screen = Navigator::Screen;
using Scope = AppLock::Scope;

TEST(ContentChoice, FirstMatchingRowWins)
{
    // Rows are filled by position, and the fields follow the argument order of contentFor.
    // Swapping two neighbouring bools would still compile but test a different state.
    struct Case {
        bool locked;
        Scope scope;
        bool demo, onboarded, needsSignIn;
        Content expected;
    };
    const Case cases[] = {
        {true, Scope::App, true, true, false, Content::Locked},       // over the demo too
        {true, Scope::App, false, false, false, Content::Locked},     // over the welcome flow
        {true, Scope::Assistant, false, true, false, Content::Main},  // only the assistant page is covered
        {false, Scope::App, true, false, true, Content::Main},        // the demo needs no account
        {false, Scope::Off, false, true, false, Content::Main},
        {false, Scope::Off, false, true, true, Content::Welcome},     // the store asks for a sign-in
        {false, Scope::Off, false, false, false, Content::Welcome},   // first launch
    };
    // The inputs are streamed into the failure message because the loop reports the same source
    // line for every row.
    for (const Case &c : cases)
        EXPECT_EQ(contentFor(c.locked, c.scope, c.demo, c.onboarded, c.needsSignIn), c.expected)
            << c.locked << int(c.scope) << c.demo << c.onboarded << c.needsSignIn;
}

TEST(VisibleScreens, HiddenScreensSetting)
{
    // Joins the screens in the order they are returned, so the comparisons below check order as
    // well as membership.
    auto names = [](const QString &hidden) {
        QStringList result;
        for (Screen s : visibleScreens(hidden))
            result << Navigator::toString(s);
        return result.join(QLatin1Char(','));
    };
    const QString all = QStringLiteral(
        "today,dashboard,courses,assignments,homework,calendar,simulator,history,assistant,feedback,settings");
    EXPECT_EQ(names({}), all);
    // These three screens stay visible even when the setting lists them.
    EXPECT_EQ(names(QStringLiteral("today,feedback,settings")), all);
    // Entries must match exactly: a leading space or a capital letter makes the name unknown, and
    // unknown or empty entries hide nothing.
    EXPECT_EQ(names(QStringLiteral(" calendar")), all);
    EXPECT_EQ(names(QStringLiteral("Calendar")), all);
    EXPECT_EQ(names(QStringLiteral("nonsense,,")), all);
    // An empty entry in the middle does not stop the parsing: both calendar and history are
    // dropped.
    EXPECT_EQ(names(QStringLiteral("calendar,,history")),
              QStringLiteral("today,dashboard,courses,assignments,homework,simulator,assistant,feedback,settings"));
    EXPECT_EQ(names(QStringLiteral("dashboard,courses,assignments,homework,calendar,simulator,history,assistant")),
              QStringLiteral("today,feedback,settings"));
}

TEST(HomeworkBadge, DueTodayOrOverdueAndNotDone)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    const QDateTime yesterday = now.addDays(-1);
    // Midnight at the start of the next day is the first moment that no longer counts.
    const QDateTime tomorrow = QDateTime(QDate(2026, 3, 11), QTime(0, 0));
    EXPECT_TRUE(homeworkCountsAsDue(yesterday, false, now));
    // Still almost nine hours ahead of now, yet it counts, because the limit is the end of the day
    // and not the current time.
    EXPECT_TRUE(homeworkCountsAsDue(QDateTime(QDate(2026, 3, 10), QTime(23, 59)), false, now));
    EXPECT_FALSE(homeworkCountsAsDue(tomorrow, false, now));
    EXPECT_FALSE(homeworkCountsAsDue(yesterday, true, now));
    EXPECT_FALSE(homeworkCountsAsDue(std::nullopt, false, now));
}

TEST(HomeworkBadge, CutOffIsOneDayOfSecondsAcrossClockChange)
{
    // 2026-03-08 is 23 hours long in New York: the cut-off lands at 01:00 on the 9th.
    const QDateTime now(QDate(2026, 3, 8), QTime(12, 0));
    // Midnight on the 8th plus 86400 seconds gives 01:00 on the 9th, so 00:30 still counts and
    // 01:00 itself does not. The times are in the process's local zone; without a clock change
    // that day the limit would be 00:00 and this line would fail.
    EXPECT_TRUE(homeworkCountsAsDue(QDateTime(QDate(2026, 3, 9), QTime(0, 30)), false, now));
    EXPECT_FALSE(homeworkCountsAsDue(QDateTime(QDate(2026, 3, 9), QTime(1, 0)), false, now));
}

TEST(GradeCover, GradePagesOnlyWhileHiddenAndNotRevealed)
{
    for (Screen s : Navigator::allScreens()) {
        // A newly added screen is expected to show no grades until it is listed here.
        const bool grades = s == Screen::Dashboard || s == Screen::Courses || s == Screen::Assignments
                            || s == Screen::Calendar || s == Screen::Simulator || s == Screen::History;
        EXPECT_EQ(showsGrades(s, false), grades) << Navigator::toString(s).toStdString();
        EXPECT_TRUE(showsGrades(s, true)) << "a course page always shows grades";
    }
    // The one covered combination here; each line below flips a single argument of it.
    EXPECT_TRUE(gradesCovered(true, false, true));
    EXPECT_FALSE(gradesCovered(true, true, true));
    EXPECT_FALSE(gradesCovered(false, false, true));
    EXPECT_FALSE(gradesCovered(true, false, false));
}

TEST(AssistantLock, OnlyTheAssistantPageWithoutCourse)
{
    // contentFor still returns Main for a lock with Scope::Assistant, so this check is what covers
    // the page. The last four lines each change one argument of this call.
    EXPECT_TRUE(assistantLocked(Screen::Assistant, false, true, Scope::Assistant));
    EXPECT_TRUE(assistantLocked(Screen::Assistant, false, true, Scope::App));
    EXPECT_FALSE(assistantLocked(Screen::Assistant, false, true, Scope::Off));
    EXPECT_FALSE(assistantLocked(Screen::Assistant, true, true, Scope::Assistant));
    EXPECT_FALSE(assistantLocked(Screen::Today, false, true, Scope::Assistant));
    EXPECT_FALSE(assistantLocked(Screen::Assistant, false, false, Scope::Assistant));
}

TEST(Banners, DemoWinsOverPortalDown)
{
    EXPECT_EQ(bannerFor(true, true), Banner::Demo);
    EXPECT_EQ(bannerFor(false, true), Banner::PortalDown);
    EXPECT_EQ(bannerFor(false, false), Banner::NoBanner);
}

TEST(WindowTexts, TitleSubtitleAndIdentity)
{
    EXPECT_EQ(windowSubtitle(true, true), QStringLiteral("Sample data"));
    EXPECT_EQ(windowSubtitle(false, true), QStringLiteral("Genesis"));
    EXPECT_EQ(windowSubtitle(false, false), QStringLiteral("Not signed in"));
    EXPECT_EQ(windowTitle(Screen::Simulator, std::nullopt), QStringLiteral("Grade Simulator"));
    // A given course name replaces the screen's title and is used as it stands.
    EXPECT_EQ(windowTitle(Screen::Today, QStringLiteral("No Such Course")), QStringLiteral("No Such Course"));
}

TEST(PortalAddress, Normalised)
{
    const std::pair<const char *, const char *> cases[] = {
        {"portal.example.org/", "https://portal.example.org"},
        {"portal.example.org//", "https://portal.example.org/"},
        {"HTTP://portal.example.org", "HTTP://portal.example.org"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://portal.example.org", "https://portal.example.org"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(normalizedHost(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
