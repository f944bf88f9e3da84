/*
 * Holds what the main window shows and announces changes by signal, with optionals for C++ callers
 * and QVariants for QML. The QVariant setters turn their value into an optional and pass it to the
 * typed setter, so both routes share one comparison and one signal. The names, symbols and
 * shortcut digits come from one table indexed by the enum's value. Changing the screen clears the
 * open course, so a caller who wants a course open over another page must set the screen first.
 */
#include "Navigator.h"

#include "AppLogging.h"

namespace {

struct ScreenInfo {
    Navigator::Screen screen;
    const char *raw;
    const char *title;
    const char *symbol;
    int shortcut; // 0: none
};

// Rows must stand in the enum's order, because info() finds a row by position and allScreens()
// returns them in this order. The first string is what screenFromString() matches, so changing one
// makes text saved with the old spelling unknown.
constexpr ScreenInfo kScreens[] = {
    {Navigator::Screen::Today, "today", "Today", "clock.fill", 1},
    {Navigator::Screen::Dashboard, "dashboard", "Dashboard", "square.grid.2x2.fill", 2},
    {Navigator::Screen::Courses, "courses", "Courses", "books.vertical.fill", 3},
    {Navigator::Screen::Assignments, "assignments", "Assignments", "list.bullet.rectangle.fill", 4},
    {Navigator::Screen::Homework, "homework", "Homework", "checklist", 5},
    {Navigator::Screen::Calendar, "calendar", "Calendar", "calendar", 6},
    {Navigator::Screen::Simulator, "simulator", "Grade Simulator", "slider.horizontal.3", 7},
    {Navigator::Screen::History, "history", "History", "clock.arrow.circlepath", 8},
    {Navigator::Screen::Assistant, "assistant", "Ask Brevant", "sparkles", 9},
    {Navigator::Screen::Feedback, "feedback", "Send Feedback", "paperplane", 0},
    {Navigator::Screen::Settings, "settings", "Settings", "gearshape.fill", 0},
};

// Takes the row at the enum's number: Homework is 4 and reads the fifth row. The number is not
// checked here, so callers must pass a real enumerator.
const ScreenInfo &info(Navigator::Screen screen)
{
    return kScreens[int(screen)];
}

// Stores `value` and notifies only when it differs from what `field` holds.
template<typename T>
void assign(Navigator *navigator, T &field, const T &value, void (Navigator::*changed)())
{
    // Two empty optionals compare equal, so clearing an empty field is silent. So is repeating a
    // request that nobody has cleared since; it must be reset before the same value can notify
    // again.
    if (field == value)
        return;
    // Stored before the signal, so a slot that reads the field back gets the new value.
    field = value;
    Q_EMIT(navigator->*changed)();
}

// QML's undefined arrives as an invalid QVariant and its null as a null one; both mean none.
bool isNone(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

QVariant NavigatorSimulatorRequest::assignmentTitleValue() const
{
    // An absent title becomes an invalid QVariant, while a title that is present but empty still
    // arrives as a string.
    return assignmentTitle ? QVariant(*assignmentTitle) : QVariant();
}

Navigator::Navigator(Screen start, QObject *parent)
    : QObject(parent)
    , m_screen(start)
{
}

Navigator::Screen Navigator::startScreen(const Settings &settings)
{
    // Any setting other than Dashboard opens Today.
    return settings.startScreen() == Settings::StartScreen::Dashboard ? Screen::Dashboard : Screen::Today;
}

QList<Navigator::Screen> Navigator::allScreens()
{
    QList<Screen> screens;
    for (const ScreenInfo &s : kScreens)
        screens.append(s.screen);
    return screens;
}

QString Navigator::toString(Screen screen)
{
    return QString::fromLatin1(info(screen).raw);
}

std::optional<Navigator::Screen> Navigator::screenFromString(const QString &text)
{
    for (const ScreenInfo &s : kScreens) {
        if (text == QLatin1String(s.raw))
            return s.screen;
    }
    return std::nullopt;
}

QString Navigator::title(Screen screen)
{
    return QString::fromLatin1(info(screen).title);
}

QString Navigator::symbol(Screen screen)
{
    return QString::fromLatin1(info(screen).symbol);
}

std::optional<int> Navigator::shortcut(Screen screen)
{
    const int digit = info(screen).shortcut;
    // The table's 0, as for Feedback and Settings, becomes nullopt, so callers never see 0 as a
    // digit.
    return digit ? std::optional<int>(digit) : std::nullopt;
}

void Navigator::setScreen(Screen screen)
{
    // QML hands an enum over as a plain number, so a bad write can name no
    // screen at all: the window stays where it is.
    if (!allScreens().contains(screen)) {
        // Logged as a number, since toString() would look it up outside the table.
        qCWarning(lcUi) << "Ignoring unknown screen" << int(screen);
        return;
    }
    // Choosing the page already shown ends here, so a course open over it stays open.
    if (screen == m_screen)
        return;
    // A new page closes the course page that was open over the old one,
    // whoever changes the page: the window, a menu's shortcut behind the lock.
    // Both change before either is announced, so nobody sees the new page
    // with the old course over it.
    m_screen = screen;
    // Remembered before the reset, so that openCourseChanged is sent only when a course really was
    // open.
    const bool courseClosed = m_openCourse.has_value();
    m_openCourse.reset();
    Q_EMIT screenChanged();
    if (courseClosed)
        Q_EMIT openCourseChanged();
}

void Navigator::setSearchFocused(bool focused)
{
    assign(this, m_searchFocused, focused, &Navigator::searchFocusedChanged);
}

void Navigator::setOpenCourse(const std::optional<QString> &course)
{
    assign(this, m_openCourse, course, &Navigator::openCourseChanged);
}

void Navigator::setSimulatorRequest(const std::optional<SimulatorRequest> &request)
{
    assign(this, m_simulatorRequest, request, &Navigator::simulatorRequestChanged);
}

void Navigator::setShowingSearch(bool showing)
{
    assign(this, m_showingSearch, showing, &Navigator::showingSearchChanged);
}

void Navigator::setShowingReport(bool showing)
{
    assign(this, m_showingReport, showing, &Navigator::showingReportChanged);
}

void Navigator::setShowingWhatsNew(bool showing)
{
    assign(this, m_showingWhatsNew, showing, &Navigator::showingWhatsNewChanged);
}

void Navigator::setGradesRevealed(bool revealed)
{
    if (m_gradesRevealed == revealed)
        return;
    m_gradesRevealed = revealed;
    Q_EMIT gradesRevealedChanged();
}

void Navigator::setHomeworkFocus(const std::optional<QUuid> &id)
{
    assign(this, m_homeworkFocus, id, &Navigator::homeworkFocusChanged);
}

QVariant Navigator::openCourseValue() const
{
    return m_openCourse ? QVariant(*m_openCourse) : QVariant();
}

void Navigator::setOpenCourseValue(const QVariant &value)
{
    setOpenCourse(isNone(value) ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariant Navigator::simulatorRequestValue() const
{
    return m_simulatorRequest ? QVariant::fromValue(*m_simulatorRequest) : QVariant();
}

void Navigator::setSimulatorRequestValue(const QVariant &value)
{
    // A value of some other type clears the pending request instead of leaving the old one in
    // place.
    if (isNone(value) || !value.canConvert<SimulatorRequest>()) {
        setSimulatorRequest(std::nullopt);
        return;
    }
    setSimulatorRequest(value.value<SimulatorRequest>());
}

QVariant Navigator::homeworkFocusValue() const
{
    return m_homeworkFocus ? QVariant::fromValue(*m_homeworkFocus) : QVariant();
}

void Navigator::setHomeworkFocusValue(const QVariant &value)
{
    if (isNone(value)) {
        setHomeworkFocus(std::nullopt);
        return;
    }
    // A variant that holds a QUuid is used as it is; anything else is read as text. fromString()
    // answers unreadable text with a null id, which the check below turns into no focus.
    const QUuid id = value.canConvert<QUuid>() && value.metaType() == QMetaType::fromType<QUuid>()
        ? value.value<QUuid>()
        : QUuid::fromString(value.toString());
    // Text that is no id asks for nothing.
    setHomeworkFocus(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
}
