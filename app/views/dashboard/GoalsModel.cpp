/*
 * Builds the goals card and stores the goals picked on it. rowsFor() joins graded courses with
 * stored letters by course name, and GoalStatus compares an average with the letter's cutoff.
 * setGoal() doesn't touch the rows: it writes the setting, whose change signal leads to refresh(),
 * and that reads the goals back and rebuilds the rows. The stored setting thus stays the single
 * source for what the card shows.
 */
#include "views/dashboard/GoalsModel.h"

#include "data/Goals.h"
#include "settings/Profile.h"
#include "store/BrevantStore.h"
#include "util/CFormat.h"

// An average equal to the cutoff is already on track. Below it the gap is given to one decimal:
// 87.6 against 90 gives "2.4 to go".
GoalStatus GoalStatus::of(double average, double cutoff)
{
    if (average >= cutoff)
        return {true, QStringLiteral("On track")};
    return {false, CFormat::format("%.1f to go", cutoff - average)};
}

namespace GoalMenu {

QString title(const std::optional<QString> &goal)
{
    return goal ? QStringLiteral("Goal: ") + *goal : QStringLiteral("Set goal");
}

QString help(const QString &course)
{
    return QStringLiteral("Goal for ") + course;
}

QStringList choices()
{
    QStringList items;
    for (const Goals::GoalLetter &g : Goals::letters())
        items.append(g.letter + QStringLiteral(" (") + QString::number(qint64(g.cutoff)) + QStringLiteral("%+)"));
    return items;
}

// Walks the same list in the same order as choices(), so one index finds both the menu text and
// the letter to store. Sorting or filtering one of them alone would store the wrong goal.
QStringList letters()
{
    QStringList items;
    for (const Goals::GoalLetter &g : Goals::letters())
        items.append(g.letter);
    return items;
}

const QString notSavedMessage = QStringLiteral(
    "Couldn't save your goal in Brevant's settings file, so it is lost when Brevant quits. Try again.");

} // namespace GoalMenu

QHash<int, QByteArray> GoalRowList::roleNames() const
{
    return {{NameRole, "name"},           {TintRole, "tint"},           {GoalRole, "goal"},
            {HasStatusRole, "hasStatus"}, {OnTrackRole, "onTrack"},     {StatusTextRole, "statusText"},
            {MenuTitleRole, "menuTitle"}, {MenuHelpRole, "menuHelp"},   {DividerRole, "divider"}};
}

QVariant GoalRowList::value(const GoalRow &row, int role) const
{
    switch (role) {
    case NameRole: return row.name;
    case TintRole: return QVariant::fromValue(row.tint);
    case GoalRole: return row.goal;
    case HasStatusRole: return row.status.has_value();
    // Without a status this is false and the text is empty, so hasStatus is needed to tell a
    // missed goal from no goal.
    case OnTrackRole: return row.status && row.status->onTrack;
    case StatusTextRole: return row.status ? row.status->text : QString();
    case MenuTitleRole:
        // The row marks "no goal" with an empty string, title() with nullopt. Passed on unchanged,
        // the empty string would give "Goal: " with nothing after it.
        return GoalMenu::title(row.goal.isEmpty() ? std::nullopt : std::optional<QString>(row.goal));
    case MenuHelpRole: return GoalMenu::help(row.name);
    case DividerRole: return row.divider;
    default: return {};
    }
}

QList<GoalRow> GoalsModel::rowsFor(const QList<Course> &courses, const QMap<QString, QString> &goals)
{
    // Ungraded courses are dropped before the rows are built, because the divider depends on which
    // graded course comes last. Averages of 91, 0 and 84 give two rows, the first with a divider
    // and the second without.
    QList<Course> graded;
    for (const Course &c : courses) {
        if (c.average > 0)
            graded.append(c);
    }
    QList<GoalRow> rows;
    for (qsizetype i = 0; i < graded.size(); ++i) {
        const Course &c = graded.at(i);
        GoalRow row{c.name, ViewTint::of(c.tint), goals.value(c.name), std::nullopt, i + 1 < graded.size()};
        const auto it = goals.constFind(c.name);
        if (it != goals.constEnd()) {
            // A stored letter without a cutoff still appears in the row's menu title, but the row
            // gets no status.
            if (const auto cutoff = Goals::cutoff(*it))
                row.status = GoalStatus::of(c.average, *cutoff);
        }
        rows.append(row);
    }
    return rows;
}

GoalsModel::GoalsModel(QObject *parent)
    : ViewModel(parent)
{
    // The goals are stored as a setting; a goal set in the other window shows here at once.
    follow({&Settings::goalsChanged, &Settings::unsavedChanged});
}

QString GoalsModel::hint()
{
    return QStringLiteral("Pick a goal for any class and Brevant shows how close you are.");
}

void GoalsModel::refresh()
{
    if (!store())
        return;
    const QMap<QString, QString> goals = Goals::all(store()->profile().settings());
    const QList<GoalRow> rows = rowsFor(store()->data().courses, goals);
    // Without a graded course there is no row, also when goals are stored (last year's
    // courses, in the first days of a school year): the hint keeps the card from
    // showing its title alone.
    assign(m_showsHint, goals.isEmpty() || rows.isEmpty(), &GoalsModel::showsHintChanged);
    m_rows.setRows(rows);
    // The rows show goals the next start will not have.
    setErrorMessage(settings() && settings()->isUnsaved({"goals"}) ? GoalMenu::notSavedMessage : QString());
}

void GoalsModel::setGoal(const QString &course, const QString &letter)
{
    if (!store())
        return;
    Goals::set(store()->profile().settings(), letter.isEmpty() ? std::nullopt : std::optional<QString>(letter), course);
    // Comes after the write, so that a listener finds the new goal in the row. It is also emitted
    // when a goal is cleared or the same letter is picked again.
    Q_EMIT goalWritten(course);
}

void GoalsModel::openCourse(const QString &name)
{
    if (navigator())
        navigator()->setOpenCourse(name);
}
