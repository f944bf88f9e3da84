#pragma once

#include "Navigator.h"
#include "models/Models.h"
#include "views/window/ContentChooser.h"
#include "views/window/WindowModel.h"
#include "services/AppLock.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The decisions of the main window that do not draw anything: which content
// fills the window, which screens the sidebar offers, when grades are
// covered, which banner shows. Pure functions, so every rule is tested here
// and the QML only binds to their results.
namespace WindowRules {

using Content = ContentChooser::Content;

// Lock screen when the whole app is locked; the main window in the demo or
// once onboarded with no sign-in asked for; else the welcome flow.
// `scope` is only consulted while `locked` is true.
Content contentFor(bool locked, AppLock::Scope scope, bool isDemo, bool hasOnboarded, bool needsSignIn);

// Every screen in order less those named in `hiddenScreens` (raw values joined
// by ","; empty pieces dropped, no trimming, exact case). Today, Send Feedback
// and Settings always stay.
QList<Navigator::Screen> visibleScreens(const QString &hiddenScreens);

// A homework entry counts towards the Homework badge when it is not done and
// falls due before the start of today plus exactly 86,400 seconds.
bool homeworkCountsAsDue(const std::optional<QDateTime> &due, bool done, const QDateTime &now);

// The page shows grades: any open course page, or one of the grade screens.
bool showsGrades(Navigator::Screen screen, bool courseOpen);

// The grade cover hides the page: grades hidden by the setting, not revealed
// for now, and a page that shows grades.
bool gradesCovered(bool hideGrades, bool gradesRevealed, bool pageShowsGrades);

// The Ask Brevant page is replaced by the lock screen.
bool assistantLocked(Navigator::Screen screen, bool courseOpen, bool locked, AppLock::Scope scope);

using Banner = WindowModel::Banner;
// The demo banner wins over the portal-down banner.
Banner bannerFor(bool isDemo, bool genesisDown);

// "Sample data", "Genesis" or "Not signed in".
QString windowSubtitle(bool isDemo, bool isLive);

// The course name when one is open, else the screen's title.
QString windowTitle(Navigator::Screen screen, const std::optional<QString> &openCourse);

// The course page shows only while the open course is in the data under
// exactly that name: a sync that drops it shows the selected screen again,
// and the open course stays as it was.
bool showsCoursePage(const std::optional<QString> &openCourse, const AppData &data);

// The QML file of the page the main window shows: the course page while
// showsCoursePage(), else the selected screen's page, each at
// qrc:/Brevant/<folder>/<Name>Page.qml. A value that names no screen logs a
// warning and gets Today's page.
QString pageFor(Navigator::Screen screen, const std::optional<QString> &openCourse, const AppData &data);

// "<raw screen>|<course>" while the course page shows, "<raw screen>|" else:
// a page starts afresh when it changes.
QString pageIdentity(Navigator::Screen screen, const std::optional<QString> &openCourse, const AppData &data);

// The app-wide sheets, each at qrc:/Brevant/<folder>/<Name>Sheet.qml. A value
// that names no sheet logs a warning and gets an empty text (no sheet opens).
enum class Sheet { quickSearch, report, whatsNew };
QString sheetFor(Sheet sheet);

// The portal address as saved: "https://" in front unless it begins with
// "http" in any case, and one trailing "/" removed. The caller trims.
QString normalizedHost(const QString &address);

} // namespace WindowRules
