/*
 * Holds the main window's decisions as functions without state: which content, screens, titles,
 * banner, cover and QML files follow from the values passed in. ContentChooser and WindowModel
 * collect those values from the live objects and ask here. Where several conditions hold at once,
 * the order of the tests decides. The page and its identity share showsCoursePage(), so they agree
 * when an open course has vanished from the data.
 */
#include "views/window/WindowRules.h"

#include "AppLogging.h"

#include <QSet>
#include <QTimeZone>

namespace WindowRules {

using Screen = Navigator::Screen;

Content contentFor(bool locked, AppLock::Scope scope, bool isDemo, bool hasOnboarded, bool needsSignIn)
{
    // The app lock goes before everything, the demo included. A lock of any other scope falls
    // through, and the content is chosen as if it were open.
    if (locked && scope == AppLock::Scope::App)
        return Content::Locked;
    if (isDemo)
        return Content::Main;
    // An onboarded student who needs to sign in again goes back to the welcome flow.
    if (hasOnboarded && !needsSignIn)
        return Content::Main;
    return Content::Welcome;
}

QList<Screen> visibleScreens(const QString &hiddenScreens)
{
    // An empty setting gives no pieces and hides nothing. Names must match Navigator::toString()
    // exactly, as pieces are not trimmed.
    const QStringList pieces = hiddenScreens.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QSet<QString> hidden(pieces.begin(), pieces.end());
    QList<Screen> result;
    // Walking allScreens() keeps the display order, whatever order the setting lists the names in.
    for (Screen screen : Navigator::allScreens()) {
        const bool alwaysShown =
            screen == Screen::Today || screen == Screen::Feedback || screen == Screen::Settings;
        if (alwaysShown || !hidden.contains(Navigator::toString(screen)))
            result.append(screen);
    }
    return result;
}

bool homeworkCountsAsDue(const std::optional<QDateTime> &due, bool done, const QDateTime &now)
{
    if (done || !due)
        return false;
    const QDateTime local = now.toLocalTime();
    const QDateTime startOfToday = local.date().startOfDay();
    // Exactly one day of seconds, also across a clock change.
    const QDateTime cutOff = startOfToday.addSecs(86400);
    // There is no lower bound, so overdue work counts too. At 15:00 on 10 March the cut-off is
    // normally midnight starting 11 March: due at 23:59 on the 10th counts, due at 00:00 on the
    // 11th does not. On a 23-hour day the cut-off falls at 01:00 the next day.
    return *due < cutOff;
}

bool showsGrades(Screen screen, bool courseOpen)
{
    if (courseOpen)
        return true;
    switch (screen) {
    case Screen::Dashboard:
    case Screen::Courses:
    case Screen::Assignments:
    case Screen::Calendar:
    case Screen::Simulator:
    case Screen::History:
        return true;
    default:
        return false;
    }
}

bool gradesCovered(bool hideGrades, bool gradesRevealed, bool pageShowsGrades)
{
    return hideGrades && !gradesRevealed && pageShowsGrades;
}

bool assistantLocked(Screen screen, bool courseOpen, bool locked, AppLock::Scope scope)
{
    // Any scope but Off locks the assistant. A course open over it shows the course page instead,
    // which this lock does not concern.
    return screen == Screen::Assistant && !courseOpen && locked && scope != AppLock::Scope::Off;
}

Banner bannerFor(bool isDemo, bool genesisDown)
{
    if (isDemo)
        return Banner::Demo;
    if (genesisDown)
        return Banner::PortalDown;
    return Banner::NoBanner;
}

QString windowSubtitle(bool isDemo, bool isLive)
{
    if (isDemo)
        return QStringLiteral("Sample data");
    if (isLive)
        return QStringLiteral("Genesis");
    return QStringLiteral("Not signed in");
}

QString windowTitle(Screen screen, const std::optional<QString> &openCourse)
{
    return openCourse ? *openCourse : Navigator::title(screen);
}

bool showsCoursePage(const std::optional<QString> &openCourse, const AppData &data)
{
    return openCourse && data.course(*openCourse).has_value();
}

namespace {

// The page of each screen; empty for a value that names no screen.
QString pagePath(Screen screen)
{
    // Without a default case, compilers can warn when a new screen has no page here. The return
    // below the switch catches numbers outside the enum.
    switch (screen) {
    case Screen::Today: return QStringLiteral("/Brevant/today/TodayPage.qml");
    case Screen::Dashboard: return QStringLiteral("/Brevant/dashboard/DashboardPage.qml");
    case Screen::Courses: return QStringLiteral("/Brevant/courses/CoursesPage.qml");
    case Screen::Assignments: return QStringLiteral("/Brevant/assignments/AssignmentsPage.qml");
    case Screen::Homework: return QStringLiteral("/Brevant/homework/HomeworkPage.qml");
    case Screen::Calendar: return QStringLiteral("/Brevant/calendar/CalendarPage.qml");
    case Screen::Simulator: return QStringLiteral("/Brevant/simulator/SimulatorPage.qml");
    case Screen::History: return QStringLiteral("/Brevant/history/HistoryPage.qml");
    case Screen::Assistant: return QStringLiteral("/Brevant/assistant/AssistantPage.qml");
    case Screen::Feedback: return QStringLiteral("/Brevant/feedback/FeedbackPage.qml");
    case Screen::Settings: return QStringLiteral("/Brevant/settings/SettingsPage.qml");
    }
    return {};
}

} // namespace

QString pageFor(Screen screen, const std::optional<QString> &openCourse, const AppData &data)
{
    // An open course replaces the screen's page only while the data still has it; otherwise the
    // screen's own page comes back.
    if (showsCoursePage(openCourse, data))
        return QStringLiteral("qrc:/Brevant/course/CoursePage.qml");
    QString path = pagePath(screen);
    if (path.isEmpty()) {
        // Only a bad write can get here (QML hands enums over as plain numbers);
        // the student sees the start page rather than an empty window.
        qCWarning(lcUi) << "No page for screen" << int(screen) << "- showing Today";
        path = pagePath(Screen::Today);
    }
    return QStringLiteral("qrc:") + path;
}

QString pageIdentity(Screen screen, const std::optional<QString> &openCourse, const AppData &data)
{
    // Course pages all share one QML file, so the path cannot tell them apart, but this key can:
    // moving from "Biology" to "Art" changes the part after the bar. With no course shown, the key
    // ends at the bar.
    return Navigator::toString(screen) + QLatin1Char('|')
        + (showsCoursePage(openCourse, data) ? *openCourse : QString());
}

QString sheetFor(Sheet sheet)
{
    switch (sheet) {
    case Sheet::quickSearch: return QStringLiteral("qrc:/Brevant/search/QuickSearchSheet.qml");
    case Sheet::report: return QStringLiteral("qrc:/Brevant/report/ReportSheet.qml");
    case Sheet::whatsNew: return QStringLiteral("qrc:/Brevant/whatsnew/WhatsNewSheet.qml");
    }
    // Unlike pageFor() there is no page to fall back on, so the caller gets an empty string.
    qCWarning(lcUi) << "No file for sheet" << int(sheet);
    return {};
}

QString normalizedHost(const QString &address)
{
    QString result = address;
    // The test ignores case, and an address that already starts with http keeps its scheme, so
    // plain http is not turned into https.
    if (!result.toLower().startsWith(QLatin1String("http")))
        result.prepend(QLatin1String("https://"));
    // Drops one trailing slash, so that an address typed with or without it gives the same result.
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

} // namespace WindowRules
