#include "views/course/CourseAssignmentsModel.h"

#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "store/BrevantStore.h"
#include "util/CFormat.h"
#include "util/Clock.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

QString idText(const Assignment &assignment)
{
    return assignment.id.toString(QUuid::WithoutBraces);
}

QString gradeTint(double percent)
{
    switch (CVRGrading::letter(percent)) {
    case CVRGrading::Letter::a:
        return QStringLiteral("green");
    case CVRGrading::Letter::b:
        return QStringLiteral("blue");
    case CVRGrading::Letter::c:
        return QStringLiteral("orange");
    case CVRGrading::Letter::d:
    case CVRGrading::Letter::f:
        return QStringLiteral("red");
    }
    return {};
}

QString statusTint(AssignmentStatus status)
{
    switch (status) {
    case AssignmentStatus::graded:
        return QStringLiteral("green");
    case AssignmentStatus::notGraded:
        return QStringLiteral("orange");
    case AssignmentStatus::missing:
        return QStringLiteral("red");
    }
    return {};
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

QList<Assignment> CourseAssignmentsModel::sorted(QList<Assignment> assignments, bool newestFirst,
                                                 const QDateTime &now)
{
    // nullopt orders before every date, like the distant past.
    QList<std::pair<std::optional<QDateTime>, Assignment>> keyed;
    for (const Assignment &a : assignments)
        keyed.append({a.dueDate(now), a});
    std::stable_sort(keyed.begin(), keyed.end(), [newestFirst](const auto &x, const auto &y) {
        return newestFirst ? y.first < x.first : x.first < y.first;
    });
    QList<Assignment> list;
    for (const auto &entry : keyed)
        list.append(entry.second);
    return list;
}

QHash<QUuid, double> CourseAssignmentsModel::impacts(const Course &course, const AppData &data,
                                                     const QDateTime &now)
{
    QHash<QUuid, double> map;
    const QList<Assignment> items = GradeMath::items(course, data.assignments, data.currentPeriod, now);
    for (const Assignment &item : items) {
        if (item.status == AssignmentStatus::notGraded)
            continue;
        if (const auto impact = GradeMath::impact(item, course, items))
            map.insert(item.id, *impact);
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
    if (const auto percent = assignment.percentage()) {
        row.grade = CFormat::format("%.1f%%", *percent);
        row.gradeTint = gradeTint(*percent);
    } else {
        row.grade = QStringLiteral("\u2014");
    }
    if (impact) {
        const QString signedText = CFormat::format("%+.1f", *impact);
        row.impact = std::fabs(*impact) < 0.05 ? QStringLiteral("0.0") : signedText;
        row.impactTint = *impact >= 0.05 ? QStringLiteral("green")
            : *impact <= -0.05           ? QStringLiteral("red")
                                         : QString();
        row.impactHelp = QStringLiteral("Your average is ") + signedText
            + QStringLiteral(" points different because of this assignment");
    }
    row.statusLabel = AssignmentStatusInfo::toString(assignment.status);
    row.statusSymbol = AssignmentStatusInfo::symbol(assignment.status);
    row.statusTint = statusTint(assignment.status);
    return row;
}

QString CourseAssignmentsModel::countText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" assignment") : QStringLiteral(" assignments"));
}

void CourseAssignmentsModel::setCourseName(const QString &name)
{
    if (assign(m_courseName, name, &CourseAssignmentsModel::courseNameChanged))
        refresh();
}

void CourseAssignmentsModel::setFilter(Filter filter)
{
    if (assign(m_filter, filter, &CourseAssignmentsModel::filterChanged))
        refresh();
}

void CourseAssignmentsModel::setNewestFirst(bool newestFirst)
{
    if (assign(m_newestFirst, newestFirst, &CourseAssignmentsModel::newestFirstChanged))
        refresh();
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
    const auto &rows = m_rows.rows();
    const auto it = std::find_if(rows.cbegin(), rows.cend(), [&](const auto &row) { return row.id == id; });
    if (it == rows.cend() || it->details.isEmpty())
        return;
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    refresh();
}

void CourseAssignmentsModel::refresh()
{
    const auto shown = std::make_tuple(m_countText, m_empty, m_emptyTitle, m_emptyDescription);

    const QDateTime now = Clock::now();
    QList<Assignment> all;
    std::optional<Course> course;
    if (store()) {
        all = store()->data().assignmentsIn(m_courseName);
        course = store()->data().course(m_courseName);
    }
    QList<Assignment> kept;
    for (const Assignment &a : all) {
        if (keeps(m_filter, a.status))
            kept.append(a);
    }
    const QList<Assignment> visible = sorted(kept, m_newestFirst, now);
    const QHash<QUuid, double> impactOf = course ? impacts(*course, store()->data(), now) : QHash<QUuid, double>();

    QList<CourseAssignmentRowsModel::Row> rows;
    for (const Assignment &a : visible) {
        const auto found = impactOf.constFind(a.id);
        rows.append(row(a, found == impactOf.cend() ? std::nullopt : std::optional<double>(*found),
                        m_expanded.contains(idText(a))));
    }
    m_rows.setRows(rows);

    m_countText = countText(int(visible.size()));
    m_empty = visible.isEmpty();
    if (all.isEmpty()) {
        m_emptyTitle = QStringLiteral("No assignments yet");
        m_emptyDescription = QStringLiteral("Genesis hasn't listed any assignments for this course.");
    } else {
        m_emptyTitle = QStringLiteral("Nothing here");
        m_emptyDescription = QStringLiteral("No assignments match this filter.");
    }
    if (shown != std::make_tuple(m_countText, m_empty, m_emptyTitle, m_emptyDescription))
        Q_EMIT changed();
}
