#include "views/WindowRules.h"

#include <QSet>
#include <QTimeZone>

namespace WindowRules {

using Screen = Navigator::Screen;

Content contentFor(bool locked, AppLock::Scope scope, bool isDemo, bool hasOnboarded, bool needsSignIn)
{
    if (locked && scope == AppLock::Scope::app)
        return Content::locked;
    if (isDemo)
        return Content::main;
    if (hasOnboarded && !needsSignIn)
        return Content::main;
    return Content::welcome;
}

QList<Screen> visibleScreens(const QString &hiddenScreens)
{
    const QStringList pieces = hiddenScreens.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QSet<QString> hidden(pieces.begin(), pieces.end());
    QList<Screen> result;
    for (Screen screen : Navigator::allScreens()) {
        const bool alwaysShown =
            screen == Screen::today || screen == Screen::feedback || screen == Screen::settings;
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
    return *due < cutOff;
}

bool showsGrades(Screen screen, bool courseOpen)
{
    if (courseOpen)
        return true;
    switch (screen) {
    case Screen::dashboard:
    case Screen::courses:
    case Screen::assignments:
    case Screen::calendar:
    case Screen::simulator:
    case Screen::history:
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
    return screen == Screen::assistant && !courseOpen && locked && scope != AppLock::Scope::off;
}

Banner bannerFor(bool isDemo, bool genesisDown)
{
    if (isDemo)
        return Banner::demo;
    if (genesisDown)
        return Banner::portalDown;
    return Banner::none;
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

QString pageIdentity(Screen screen, const std::optional<QString> &openCourse)
{
    return Navigator::toString(screen) + QLatin1Char('|') + openCourse.value_or(QString());
}

QString normalizedHost(const QString &address)
{
    QString result = address;
    if (!result.toLower().startsWith(QLatin1String("http")))
        result.prepend(QLatin1String("https://"));
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

} // namespace WindowRules
