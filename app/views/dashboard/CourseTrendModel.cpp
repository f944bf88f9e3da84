/*
 * Keeps one course's trend card up to date: tint, goal, status, change line and chart. Changes of
 * the course, the goals setting or the day, and the history's callback, lead to refresh(), which
 * builds a fresh State and swaps it in whole. The chart and m_chartCourse live outside that State,
 * and together they decide what stays visible while the history is still being read.
 */
#include "views/dashboard/CourseTrendModel.h"

#include "data/Goals.h"
#include "settings/Profile.h"
#include "store/BrevantStore.h"
#include "data/History.h"
#include "views/dashboard/SyncHistory.h"
#include "util/CFormat.h"

#include <QTimeZone>

CourseTrendModel::Change CourseTrendModel::changeFor(const QList<TrendPoint> &points)
{
    if (points.size() < 2)
        return {};
    const double change = points.last().value - points.first().value;
    // Only the plus needs adding, as a negative number brings its own minus: 90.3 to 92.2 gives
    // "+1.9", 92.2 to 90.3 gives "-1.9".
    const QString sign = change >= 0 ? QStringLiteral("+") : QString();
    return {sign + CFormat::format("%.1f", change) + QStringLiteral(" since ")
                + TrendChartModel::dateLabel(points.first().date.toLocalTime().date()),
            change >= 0 ? ViewTint::Green : ViewTint::Red};
}

CourseTrendModel::CourseTrendModel(QObject *parent)
    : ViewModel(parent)
    , m_history(this, [this] { refresh(); })
{
    // The goals are stored as a setting; a goal set in the other window shows here at once.
    follow({&Settings::goalsChanged, &Settings::unsavedChanged});
    // The current average is the point of today: past midnight it is a new day's point.
    followDay();
}

void CourseTrendModel::setCourse(const QString &course)
{
    if (course == m_course)
        return;
    m_course = course;
    Q_EMIT courseChanged();
    refresh();
}

QString CourseTrendModel::goalMenuTitle() const
{
    return GoalMenu::title(m_state.goal.isEmpty() ? std::nullopt : std::optional<QString>(m_state.goal));
}

QString CourseTrendModel::goalMenuHelp() const
{
    return GoalMenu::help(m_course);
}

QStringList CourseTrendModel::goalChoices()
{
    return GoalMenu::choices();
}

QStringList CourseTrendModel::goalLetters()
{
    return GoalMenu::letters();
}

QString CourseTrendModel::waitingText()
{
    return QStringLiteral("The line appears after a few syncs on different days.");
}

void CourseTrendModel::refresh()
{
    if (!store())
        return;
    const BrevantStore &s = *store();
    const std::optional<Course> course = s.data().course(m_course);
    const double average = course ? course->average : 0;
    const std::optional<QList<Snapshot>> snapshots = m_history.snapshots();
    // No value means the history is still being read; an empty list is a finished read with
    // nothing in it.
    setLoading(!snapshots);

    State state;
    state.tint = course ? ViewTint::of(course->tint) : ViewTint::Gray;
    const std::optional<QString> goal = Goals::goal(s.profile().settings(), m_course);
    state.goal = goal.value_or(QString());
    const std::optional<double> cutoff = Goals::cutoff(goal);
    // An average of 0 stands for no grade or an unknown course, so the goal then shows without a
    // status.
    if (cutoff && average > 0)
        state.status = GoalStatus::of(average, *cutoff);
    if (snapshots) {
        const QList<TrendPoint> points =
            History::courseTrend(m_course, *snapshots, average, now(), QTimeZone::systemTimeZone());
        state.hasChart = points.size() >= 2;
        state.change = changeFor(points);
        m_chart.setSeries(points, cutoff);
        m_chartCourse = m_course;
    } else if (m_chartCourse == m_course) {
        // The chart still holds this course's line, so the new State takes over the two fields
        // that belong to it; otherwise their defaults would hide the chart during each reload.
        state.hasChart = m_state.hasChart;
        state.change = m_state.change;
    } else {
        // Another course's line is not shown meanwhile.
        m_chart.setSeries({}, cutoff);
        // Marks the emptied chart as this course's, so further refreshes during the same read take
        // the branch above and keep it empty.
        m_chartCourse = m_course;
    }
    // The chart is already updated here, so a handler of changed() sees line and texts that belong
    // together.
    assign(m_state, state, &CourseTrendModel::changed);
    // The goal menu shows a goal the next start will not have.
    setErrorMessage(settings() && settings()->isUnsaved({"goals"}) ? GoalMenu::notSavedMessage : QString());
}

void CourseTrendModel::setGoal(const QString &letter)
{
    if (m_course.isEmpty() || !store())
        return;
    // An empty letter becomes no value, which clears the goal. m_state is left alone here: the
    // card picks the goal up through goalsChanged and refresh().
    Goals::set(store()->profile().settings(), letter.isEmpty() ? std::nullopt : std::optional<QString>(letter),
               m_course);
    Q_EMIT goalWritten();
}
