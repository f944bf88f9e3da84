#pragma once

#include "design/ViewTint.h"
#include "views/ViewModel.h"
#include "views/dashboard/SyncHistory.h"
#include "views/dashboard/GoalsModel.h"
#include "views/dashboard/TrendChartModel.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The course page's trend card: one course's average per day from the sync
// history (the demo's made-up history in the demo), its goal with the goal
// menu and status, and the change since the first day shown. While a large
// history file is read (`loading`) the chart stays as it was for the same course;
// the card follows the goals setting at once. `errorMessage` is
// GoalMenu::notSavedMessage while the settings file lacks the latest goals.
class CourseTrendModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The course's exact name, as the course page has it.
    Q_PROPERTY(QString course READ course WRITE setCourse NOTIFY courseChanged)
    // The course colour's name.
    Q_PROPERTY(ViewTint::Value tint READ tint NOTIFY changed)
    Q_PROPERTY(QString goal READ goal NOTIFY changed)
    Q_PROPERTY(QString goalMenuTitle READ goalMenuTitle NOTIFY changed)
    Q_PROPERTY(QString goalMenuHelp READ goalMenuHelp NOTIFY changed)
    Q_PROPERTY(QStringList goalChoices READ goalChoices CONSTANT)
    Q_PROPERTY(QStringList goalLetters READ goalLetters CONSTANT)
    // A status shows with a goal that has a cutoff and an average above 0.
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    Q_PROPERTY(bool onTrack READ onTrack NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // Two points or more: the chart and the change line; else the waiting text.
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
    // "+1.9 since Sep 10"
    Q_PROPERTY(QString changeText READ changeText NOTIFY changed)
    // "green" for no change or a rise, "red" for a fall.
    Q_PROPERTY(ViewTint::Value changeTint READ changeTint NOTIFY changed)
    Q_PROPERTY(TrendChartModel *chart READ chart CONSTANT)

public:
    struct Change {
        QString text;
        ViewTint::Value tint = ViewTint::Gray;
        bool operator==(const Change &) const = default;
    };
    // The last point's value less the first's, signed with one decimal, and the first date.
    static Change changeFor(const QList<TrendPoint> &points);

    struct State {
        ViewTint::Value tint = ViewTint::Gray;
        QString goal;
        std::optional<GoalStatus> status;
        bool hasChart = false;
        Change change;
        bool operator==(const State &) const = default;
    };

    explicit CourseTrendModel(QObject *parent = nullptr);

    const QString &course() const { return m_course; }
    void setCourse(const QString &course);
    ViewTint::Value tint() const { return m_state.tint; }
    const QString &goal() const { return m_state.goal; }
    QString goalMenuTitle() const;
    QString goalMenuHelp() const;
    static QStringList goalChoices();
    static QStringList goalLetters();
    bool hasStatus() const { return m_state.status.has_value(); }
    bool onTrack() const { return m_state.status && m_state.status->onTrack; }
    QString statusText() const { return m_state.status ? m_state.status->text : QString(); }
    bool hasChart() const { return m_state.hasChart; }
    static QString waitingText();
    const QString &changeText() const { return m_state.change.text; }
    ViewTint::Value changeTint() const { return m_state.change.tint; }
    TrendChartModel *chart() { return &m_chart; }

    // Stores `letter` as this course's goal; the empty text clears it. The card
    // shows the new goal when `goalWritten` follows.
    Q_INVOKABLE void setGoal(const QString &letter);

Q_SIGNALS:
    void courseChanged();
    void changed();
    // The student picked a goal here; the status and the goal line spring to it.
    void goalWritten();

protected:
    void refresh() override;

private:
    QString m_course;
    State m_state;
    TrendChartModel m_chart;
    // The course the chart was drawn for.
    QString m_chartCourse;
    SyncHistory m_history;
};
