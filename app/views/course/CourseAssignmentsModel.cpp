/*
 * Builds the assignment table of one course in two stages. The refresh stage reads the store and
 * works out, per assignment, a finished row, its status and its due day; the rebuild stage filters
 * and sorts these by index, marks the open rows and hands the result to the rows model. A new
 * course name needs both stages, while filter, order and opening a row need the second alone. The
 * static helpers do the wording, colouring and sorting and touch no state of the model.
 */
#include "views/course/CourseAssignmentsModel.h"

#include "design/StatusBadgeValues.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "store/BrevantStore.h"
#include "util/CFormat.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// This text is both the row's id and the key under which an open row is remembered, so toggle can
// compare the two directly.
QString idText(const Assignment &assignment)
{
    return assignment.id.toString(QUuid::WithoutBraces);
}

// D and F share red. The return after the switch covers a value outside the listed letters.
ViewTint::Value gradeTint(double percent)
{
    switch (CVRGrading::letter(percent)) {
    case CVRGrading::Letter::a:
        return ViewTint::Green;
    case CVRGrading::Letter::b:
        return ViewTint::Blue;
    case CVRGrading::Letter::c:
        return ViewTint::Orange;
    case CVRGrading::Letter::d:
    case CVRGrading::Letter::f:
        return ViewTint::Red;
    }
    return ViewTint::SecondaryLabel;
}

} // namespace

CourseAssignmentsModel::CourseAssignmentsModel(QObject *parent)
    : ViewModel(parent)
{
}

QString CourseAssignmentsModel::filterName(Filter filter)
{
    switch (filter) {
    case Filter::all:
        return QStringLiteral("All");
    case Filter::graded:
        return QStringLiteral("Graded");
    case Filter::notGraded:
        return QStringLiteral("Not graded");
    case Filter::missing:
        return QStringLiteral("Missing");
    }
    return {};
}

// Decides by status alone; a value outside the listed filters keeps nothing.
bool CourseAssignmentsModel::keeps(Filter filter, AssignmentStatus status)
{
    switch (filter) {
    case Filter::all:
        return true;
    case Filter::graded:
        return status == AssignmentStatus::graded;
    case Filter::notGraded:
        return status == AssignmentStatus::notGraded;
    case Filter::missing:
        return status == AssignmentStatus::missing;
    }
    return false;
}

// Gives the due date as a day number, which sorts as a plain integer. A missing text, an
// unreadable one and a day that doesn't exist in its year all end as nullopt, so the callers have
// one case to handle. The text has no year of its own; schoolYearStart supplies it.
std::optional<qint64> CourseAssignmentsModel::dueDay(const Assignment &assignment, int schoolYearStart)
{
    if (!assignment.due)
        return std::nullopt;
    const std::optional<DueDay> parts = DueDay::read(*assignment.due);
    if (!parts)
        return std::nullopt;
    const QDate date = parts->date(schoolYearStart);
    if (!date.isValid())
        return std::nullopt;
    return date.toJulianDay();
}

// Sorts indexes into days and leaves days itself alone. Descending order swaps the comparison
// instead of reversing the list, so equal days keep their given order both ways. For days 20,
// none, 10, 20, newest first gives the indexes 0, 3, 2, 1 and oldest first 1, 2, 0, 3: undated
// work comes last in one and first in the other. Each index in order must be valid in days.
void CourseAssignmentsModel::sortByDue(QList<qsizetype> &order, const QList<std::optional<qint64>> &days,
                                       bool newestFirst)
{
    // nullopt orders before every day, like the distant past.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return newestFirst ? days.at(y) < days.at(x) : days.at(x) < days.at(y);
    });
}

// The same order as the table's, for a plain list: the due days are read once up front rather than
// in each comparison.
QList<Assignment> CourseAssignmentsModel::sorted(QList<Assignment> assignments, bool newestFirst,
                                                 const QDateTime &now)
{
    const int schoolYear = DueDay::schoolYearStart(now);
    QList<std::optional<qint64>> days;
    QList<qsizetype> order;
    for (qsizetype i = 0; i < assignments.size(); ++i) {
        days.append(dueDay(assignments.at(i), schoolYear));
        order.append(i);
    }
    sortByDue(order, days, newestFirst);
    QList<Assignment> list;
    for (const qsizetype i : order)
        list.append(assignments.at(i));
    return list;
}

QHash<QUuid, double> CourseAssignmentsModel::impacts(const Course &course, const AppData &data,
                                                     const QDateTime &now)
{
    // One pass over the period's items: each row's figure comes from the course
    // summed once, not summed again per row.
    const QList<Assignment> items = GradeMath::items(course, data.assignments, data.currentPeriod, now);
    // The figures stand in the same order as items, so one index serves both.
    const QList<std::optional<double>> figures = GradeMath::impacts(course, items);
    QHash<QUuid, double> map;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // An item without a figure gets no entry, which lets the caller tell "no impact known"
        // from an impact of 0.
        if (figures.at(i))
            map.insert(items.at(i).id, *figures.at(i));
    }
    return map;
}

QString CourseAssignmentsModel::scoreText(const Assignment &assignment)
{
    switch (assignment.status) {
    case AssignmentStatus::graded:
        return assignment.result();
    case AssignmentStatus::missing:
        return QStringLiteral("Missing");
    case AssignmentStatus::notGraded:
        // Ungraded work worth 10 points reads "— / 10"; without a points value the dash stands
        // alone.
        if (assignment.pointsPossible)
            return QStringLiteral("\u2014 / ") + NumberFormat::trimmed(*assignment.pointsPossible);
        return QStringLiteral("\u2014");
    }
    return {};
}

CourseAssignmentRowsModel::Row CourseAssignmentsModel::row(const Assignment &assignment,
                                                           std::optional<double> impact, bool expanded)
{
    CourseAssignmentRowsModel::Row row;
    row.id = idText(assignment);
    row.due = assignment.due.value_or(QStringLiteral("\u2014"));
    row.duePast = assignment.pastDue;
    row.title = assignment.title;
    row.category = assignment.category;
    row.details = assignment.details;
    row.expanded = expanded;
    row.score = scoreText(assignment);
    row.scoreMuted = assignment.status != AssignmentStatus::graded;
    // The percentage may be absent whatever the status, so the grade cell has its own dash and
    // then keeps the row's default tint.
    if (const auto percent = assignment.percentage()) {
        row.grade = CFormat::format("%.1f%%", *percent);
        row.gradeTint = gradeTint(*percent);
    } else {
        row.grade = QStringLiteral("\u2014");
    }
    if (impact) {
        const QString signedText = CFormat::format("%+.1f", *impact);
        // The limit of 0.05 is where one decimal stops rounding to zero. An impact of -0.03 would
        // print as "-0.0", so it is shown as "0.0" in the neutral tint; 2.34 shows "+2.3" in green
        // and -0.6 shows "-0.6" in red.
        row.impact = std::fabs(*impact) < 0.05 ? QStringLiteral("0.0") : signedText;
        row.impactTint = *impact >= 0.05 ? ViewTint::Green
            : *impact <= -0.05           ? ViewTint::Red
                                         : ViewTint::SecondaryLabel;
        row.impactHelp = QStringLiteral("Your average is ") % signedText
            % QStringLiteral(" points different because of this assignment");
    }
    row.statusLabel = AssignmentStatusInfo::toString(assignment.status);
    row.statusSymbol = AssignmentStatusInfo::symbol(assignment.status);
    row.statusTint = StatusBadgeValues::of(assignment.status).tint;
    return row;
}

QString CourseAssignmentsModel::countText(int count)
{
    // Just 1 takes the singular; zero reads "0 assignments".
    return QString::number(count) + (count == 1 ? QStringLiteral(" assignment") : QStringLiteral(" assignments"));
}

void CourseAssignmentsModel::setCourseName(const QString &name)
{
    // The prepared entries belong to one course, so a new name has to read the store again.
    if (assign(m_courseName, name, &CourseAssignmentsModel::courseNameChanged))
        refresh();
}

void CourseAssignmentsModel::setFilter(Filter filter)
{
    // The entries hold all the course's assignments whatever the filter, so picking again from
    // them is enough.
    if (assign(m_filter, filter, &CourseAssignmentsModel::filterChanged))
        rebuild();
}

void CourseAssignmentsModel::setNewestFirst(bool newestFirst)
{
    if (assign(m_newestFirst, newestFirst, &CourseAssignmentsModel::newestFirstChanged))
        rebuild();
}

QStringList CourseAssignmentsModel::filterNames() const
{
    return {filterName(Filter::all), filterName(Filter::graded), filterName(Filter::notGraded),
            filterName(Filter::missing)};
}

QString CourseAssignmentsModel::orderText() const
{
    return m_newestFirst ? QStringLiteral("Newest first") : QStringLiteral("Oldest first");
}

void CourseAssignmentsModel::toggle(const QString &id)
{
    // The search covers the rows now shown, so an id that is filtered out or unknown is ignored,
    // as is a row with no details to open.
    const auto &rows = m_rows.rows();
    const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const auto &row) { return row.id == id; });
    if (it == rows.cend() || it->details.isEmpty())
        return;
    // remove returns false when the id wasn't in the set, so this one test both closes an open row
    // and opens a closed one.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    rebuild();
}

void CourseAssignmentsModel::refresh()
{
    // What follows from the data alone is worked out once per change of the
    // store's data or of the course: every row's texts with its impact (all
    // impacts in one pass over the course) and the day it is due. Filter,
    // order and open rows only pick from it.
    m_entries.clear();
    // m_entries and m_days run in parallel: entry i is due on day i. They are cleared and appended
    // to together, since rebuild uses one index for both.
    m_days.clear();
    if (store()) {
        const AppData &data = store()->data();
        const QDateTime now = this->now();
        const int schoolYear = DueDay::schoolYearStart(now);
        const std::optional<Course> course = data.course(m_courseName);
        // A course name missing from the course list leaves the map empty: its assignments are
        // still listed, with blank impacts.
        const QHash<QUuid, double> impactOf = course ? impacts(*course, data, now) : QHash<QUuid, double>();
        const QList<Assignment> assignments = data.assignmentsIn(m_courseName);
        m_entries.reserve(assignments.size());
        m_days.reserve(assignments.size());
        for (const Assignment &a : assignments) {
            const auto found = impactOf.constFind(a.id);
            // Rows are prepared closed; rebuild sets the open state on its copies, so opening one
            // doesn't touch the entries.
            m_entries.append({row(a, found == impactOf.cend() ? std::nullopt : std::optional<double>(*found), false),
                              a.status});
            m_days.append(dueDay(a, schoolYear));
        }
    }
    rebuild();
}

void CourseAssignmentsModel::rebuild()
{
    // A copy of the four values as last announced, taken before they are overwritten, so that
    // changed is emitted at the end only if one of them differs.
    const auto shown = std::make_tuple(m_countText, m_empty, m_emptyTitle, m_emptyDescription);

    QList<qsizetype> order;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (keeps(m_filter, m_entries.at(i).status))
            order.append(i);
    }
    // The filter has left gaps in order, but its values are still positions in m_entries, so they
    // fit m_days as they are.
    sortByDue(order, m_days, m_newestFirst);

    QList<CourseAssignmentRowsModel::Row> rows;
    rows.reserve(order.size());
    for (const qsizetype i : order) {
        rows.append(m_entries.at(i).row);
        rows.last().expanded = m_expanded.contains(rows.last().id);
    }
    // The rows go in before changed is emitted, so a listener that reads the count finds the list
    // already matching it.
    m_rows.setRows(std::move(rows));

    // The count is of the rows that passed the filter, not of all the course's assignments.
    m_countText = countText(int(order.size()));
    m_empty = order.isEmpty();
    // Tells a course with no assignments from a filter that matches none of them. The second pair
    // of texts is also set while rows are showing; m_empty says whether there are any.
    if (m_entries.isEmpty()) {
        m_emptyTitle = QStringLiteral("No assignments yet");
        m_emptyDescription = QStringLiteral("Genesis hasn't listed any assignments for this course.");
    } else {
        m_emptyTitle = QStringLiteral("Nothing here");
        m_emptyDescription = QStringLiteral("No assignments match this filter.");
    }
    if (shown != std::make_tuple(m_countText, m_empty, m_emptyTitle, m_emptyDescription))
        Q_EMIT changed();
}
