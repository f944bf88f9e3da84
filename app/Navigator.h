#pragma once

#include "services/Settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <optional>

// Navigator::SimulatorRequest: asks the Grade Simulator to open prefilled with
// one hypothetical assignment. (moc cannot read a gadget nested in a QObject.)
struct NavigatorSimulatorRequest {
    Q_GADGET
    Q_PROPERTY(QString course MEMBER course)
    Q_PROPERTY(QVariant assignmentTitle READ assignmentTitleValue)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(double possible MEMBER possible)
    Q_PROPERTY(double earned MEMBER earned)
public:
    QString course;
    std::optional<QString> assignmentTitle;
    QString category;
    double possible = 0;
    double earned = 0;

    QVariant assignmentTitleValue() const;
    bool operator==(const NavigatorSimulatorRequest &) const = default;
};

// What the main window shows: the selected page, a course page over it, the
// three app-wide sheets and three one-shot requests one page hands to another.
// Every part of the program moves between pages only by writing here. A write
// of the value a field already holds notifies nobody.
class Navigator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Screen screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged)
    // A course name, or null for none.
    Q_PROPERTY(QVariant openCourse READ openCourseValue WRITE setOpenCourseValue NOTIFY openCourseChanged)
    // A SimulatorRequest, or null for none.
    Q_PROPERTY(QVariant simulatorRequest READ simulatorRequestValue WRITE setSimulatorRequestValue
                   NOTIFY simulatorRequestChanged)
    Q_PROPERTY(bool showingSearch READ showingSearch WRITE setShowingSearch NOTIFY showingSearchChanged)
    Q_PROPERTY(bool showingReport READ showingReport WRITE setShowingReport NOTIFY showingReportChanged)
    Q_PROPERTY(bool showingWhatsNew READ showingWhatsNew WRITE setShowingWhatsNew NOTIFY showingWhatsNewChanged)
    // A homework note id (text or QUuid), or null for none.
    Q_PROPERTY(QVariant homeworkFocus READ homeworkFocusValue WRITE setHomeworkFocusValue
                   NOTIFY homeworkFocusChanged)
    // Hidden grades uncovered for now ("Show Grades"); covered again when the
    // student turns to another application.
    Q_PROPERTY(bool gradesRevealed READ gradesRevealed WRITE setGradesRevealed NOTIFY gradesRevealedChanged)

public:
    // The main window's pages, in sidebar, "Go" menu and shortcut order.
    enum class Screen { Today, Dashboard, Courses, Assignments, Homework, Calendar, Simulator, History,
                        Assistant, Feedback, Settings };
    Q_ENUM(Screen)

    // Asks the Grade Simulator to open prefilled with one hypothetical assignment.
    using SimulatorRequest = NavigatorSimulatorRequest;

    // Starts on `start`; every other field starts empty.
    explicit Navigator(Screen start = Screen::Today, QObject *parent = nullptr);

    // The screen a launch opens on: Dashboard or Today, as the start-screen setting says.
    static Screen startScreen(const Settings &settings);

    static QList<Screen> allScreens();
    // The raw value ("today", ...) stored by the hidden-screens setting.
    static QString toString(Screen screen);
    // Exactly the eleven raw values, case-sensitive; nullopt for any other text.
    static std::optional<Screen> screenFromString(const QString &text);
    static QString title(Screen screen);
    // The symbol name shown beside the title.
    static QString symbol(Screen screen);
    // The digit of the Ctrl shortcut: 1 to 9 for Today to Ask Brevant, none after.
    static std::optional<int> shortcut(Screen screen);

    Screen screen() const { return m_screen; }
    bool searchFocused() const { return m_searchFocused; }
    const std::optional<QString> &openCourse() const { return m_openCourse; }
    const std::optional<SimulatorRequest> &simulatorRequest() const { return m_simulatorRequest; }
    bool showingSearch() const { return m_showingSearch; }
    bool showingReport() const { return m_showingReport; }
    bool showingWhatsNew() const { return m_showingWhatsNew; }
    const std::optional<QUuid> &homeworkFocus() const { return m_homeworkFocus; }
    bool gradesRevealed() const { return m_gradesRevealed; }

    // A change of page also closes the open course; the page is new when that
    // is announced.
    void setScreen(Screen screen);
    void setSearchFocused(bool focused);
    void setOpenCourse(const std::optional<QString> &course);
    void setSimulatorRequest(const std::optional<SimulatorRequest> &request);
    void setShowingSearch(bool showing);
    void setShowingReport(bool showing);
    void setShowingWhatsNew(bool showing);
    void setHomeworkFocus(const std::optional<QUuid> &id);
    void setGradesRevealed(bool revealed);

    QVariant openCourseValue() const;
    void setOpenCourseValue(const QVariant &value);
    QVariant simulatorRequestValue() const;
    void setSimulatorRequestValue(const QVariant &value);
    QVariant homeworkFocusValue() const;
    void setHomeworkFocusValue(const QVariant &value);

Q_SIGNALS:
    void screenChanged();
    void searchFocusedChanged();
    void openCourseChanged();
    void simulatorRequestChanged();
    void showingSearchChanged();
    void showingReportChanged();
    void showingWhatsNewChanged();
    void homeworkFocusChanged();
    void gradesRevealedChanged();

private:
    Screen m_screen;
    bool m_searchFocused = false;
    std::optional<QString> m_openCourse;
    std::optional<SimulatorRequest> m_simulatorRequest;
    bool m_showingSearch = false;
    bool m_showingReport = false;
    bool m_showingWhatsNew = false;
    std::optional<QUuid> m_homeworkFocus;
    bool m_gradesRevealed = false;
};
