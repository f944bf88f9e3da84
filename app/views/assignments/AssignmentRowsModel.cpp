#include "views/assignments/AssignmentRowsModel.h"

#include "views/ListSplice.h"
#include "views/SearchLetters.h"

#include <algorithm>

AssignmentRowsModel::AssignmentRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AssignmentRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AssignmentRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_all.at(m_shown.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case CategoryRole:
        return row.category;
    case ShowsCategoryRole:
        return !row.category.isEmpty();
    case CourseRole:
        return row.course;
    case DueTextRole:
        return row.dueText;
    case DueTintRole:
        return QVariant::fromValue(row.dueTint);
    case ResultRole:
        return row.result;
    case StatusRole:
        return QVariant::fromValue(row.badge);
    case LastRole:
        return index.row() == count() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> AssignmentRowsModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {CategoryRole, "category"},
        {ShowsCategoryRole, "showsCategory"},
        {CourseRole, "course"},
        {DueTextRole, "dueText"},
        {DueTintRole, "dueTint"},
        {ResultRole, "result"},
        {StatusRole, "status"},
        {LastRole, "last"},
    };
}

namespace {

// The form search compares: the searches' letters, case-folded.
QString folded(const QString &text)
{
    return SearchLetters::unified(text).toCaseFolded();
}

} // namespace

AssignmentRowsModel::Row AssignmentRowsModel::prepare(const Assignment &assignment)
{
    Row row;
    row.title = assignment.title;
    row.category = assignment.category;
    row.course = assignment.course;
    row.dueText = assignment.dueText();
    row.dueTint = assignment.pastDue ? ViewTint::Red : ViewTint::SecondaryLabel;
    row.result = assignment.result();
    row.status = assignment.status;
    row.badge = StatusBadgeValues::of(assignment.status);
    row.foldedTitle = folded(assignment.title);
    row.foldedCourse = folded(assignment.course);
    return row;
}

QList<int> AssignmentRowsModel::matching(const QList<Row> &rows, const Filter &filter)
{
    // Simple case folding of both sides finds what a case-insensitive
    // QString::contains finds, code point for code point, once both are composed.
    const QString search = folded(filter.search);
    QList<int> shown;
    shown.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        // Exact names: Algebra II Honors is not work of Algebra II here.
        if (filter.course && row.course != *filter.course)
            continue;
        if (filter.status && row.status != *filter.status)
            continue;
        if (!search.isEmpty() && !row.foldedTitle.contains(search) && !row.foldedCourse.contains(search))
            continue;
        shown.append(i);
    }
    return shown;
}

void AssignmentRowsModel::setAssignments(const QList<Assignment> &assignments, const Filter &filter)
{
    // A store write that left the assignments alone shares their list.
    if (assignments == m_assignments) {
        setFilter(filter);
        return;
    }
    m_assignments = assignments;
    QList<Row> all;
    all.reserve(assignments.size());
    m_longestResult.clear();
    m_longestDue.clear();
    for (const Assignment &assignment : assignments) {
        all.append(prepare(assignment));
        if (all.last().result.size() > m_longestResult.size())
            m_longestResult = all.last().result;
        if (all.last().dueText.size() > m_longestDue.size())
            m_longestDue = all.last().dueText;
    }
    const QList<int> next = matching(all, filter);

    // A sync gives every assignment a new id, so rows are matched by what they
    // show: the equal rows at both ends stay, the stretch between is updated
    // in place, and only its surplus or shortfall enters or leaves.
    const int before = count();
    const int after = int(next.size());
    const auto same = [&](int oldPosition, int newPosition) {
        return m_all.at(m_shown.at(oldPosition)) == all.at(next.at(newPosition));
    };
    const ListSplice splice = ListSplice::between(before, after, same);
    const auto [prefix, suffix, oldMiddle, newMiddle] = splice;
    const int kept = splice.kept();
    // Where the row that was last stands afterwards, -1 when it leaves.
    int previousLast = -1;
    if (suffix > 0)
        previousLast = after - 1;
    else if (before > 0 && before - 1 < prefix + kept)
        previousLast = before - 1;

    // One change at a time, each on a list that is whole: the surplus leaves
    // first, then the stretch kept takes its new texts, then the shortfall enters.
    if (oldMiddle > newMiddle) {
        beginRemoveRows(QModelIndex(), prefix + kept, prefix + oldMiddle - 1);
        m_shown.remove(prefix + kept, oldMiddle - kept);
        endRemoveRows();
    }
    m_all = std::move(all);
    m_shown = next;
    if (newMiddle > oldMiddle)
        m_shown.remove(prefix + kept, newMiddle - kept);
    if (kept > 0)
        Q_EMIT dataChanged(index(prefix), index(prefix + kept - 1));
    if (newMiddle > oldMiddle) {
        beginInsertRows(QModelIndex(), prefix + kept, prefix + newMiddle - 1);
        m_shown = next;
        endInsertRows();
    }
    markLast(previousLast);
    if (count() != before)
        Q_EMIT countChanged();
}

void AssignmentRowsModel::setFilter(const Filter &filter)
{
    const int before = count();
    const int lastRow = m_shown.isEmpty() ? -1 : m_shown.last();
    show(matching(m_all, filter));
    const auto at = std::lower_bound(m_shown.cbegin(), m_shown.cend(), lastRow);
    markLast(lastRow >= 0 && at != m_shown.cend() && *at == lastRow ? int(at - m_shown.cbegin()) : -1);
    if (count() != before)
        Q_EMIT countChanged();
}

void AssignmentRowsModel::show(const QList<int> &next)
{
    // Both lists ascend through the same rows, so one walk finds every run
    // that leaves or enters. m_shown[position...] is what is left of the old list.
    int position = 0;
    qsizetype j = 0;
    while (position < m_shown.size() || j < next.size()) {
        if (position < m_shown.size() && j < next.size() && m_shown.at(position) == next.at(j)) {
            ++position;
            ++j;
            continue;
        }
        if (position < m_shown.size() && (j == next.size() || m_shown.at(position) < next.at(j))) {
            int end = position;
            while (end < m_shown.size() && (j == next.size() || m_shown.at(end) < next.at(j)))
                ++end;
            beginRemoveRows(QModelIndex(), position, end - 1);
            m_shown.remove(position, end - position);
            endRemoveRows();
            continue;
        }
        qsizetype end = j;
        while (end < next.size() && (position == m_shown.size() || next.at(end) < m_shown.at(position)))
            ++end;
        const int entering = int(end - j);
        beginInsertRows(QModelIndex(), position, position + entering - 1);
        m_shown.insert(position, entering, 0);
        std::copy(next.cbegin() + j, next.cbegin() + end, m_shown.begin() + position);
        endInsertRows();
        position += entering;
        j = end;
    }
}

void AssignmentRowsModel::markLast(int previousLast)
{
    // Only the divider of the row that was last and of the one that is now last changes.
    const int last = count() - 1;
    if (previousLast == last)
        return;
    if (previousLast >= 0)
        Q_EMIT dataChanged(index(previousLast), index(previousLast), {LastRole});
    if (last >= 0)
        Q_EMIT dataChanged(index(last), index(last), {LastRole});
}
