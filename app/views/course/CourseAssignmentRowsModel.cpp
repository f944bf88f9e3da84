#include "views/course/CourseAssignmentRowsModel.h"

#include "views/ListSplice.h"

#include <algorithm>

void CourseAssignmentRowsModel::setRows(QList<Row> rows)
{
    // A sync gives every assignment a new id, so rows are matched by what they
    // show: the equal rows at both ends stay, the stretch between is updated
    // in place, and only its surplus or shortfall enters or leaves. The list
    // is never reset, so the page it is part of keeps its place.
    const auto shows = [](Row shown, const Row &other) {
        shown.id = other.id;
        return shown == other;
    };
    const int before = int(m_rows.size());
    const int after = int(rows.size());
    const ListSplice splice = ListSplice::between(
        before, after, [&](int oldRow, int newRow) { return shows(m_rows.at(oldRow), rows.at(newRow)); });
    const auto [prefix, suffix, oldMiddle, newMiddle] = splice;
    const int kept = splice.kept();

    if (oldMiddle > newMiddle) {
        beginRemoveRows({}, prefix + kept, prefix + oldMiddle - 1);
        m_rows.remove(prefix + kept, oldMiddle - kept);
        endRemoveRows();
    }
    // Every row left stands for one of the new rows: those past the stretch
    // kept move down by what is still to enter.
    const int entering = newMiddle - kept;
    int firstChanged = -1;
    int lastChanged = -1;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row &next = rows.at(i < prefix + kept ? i : i + entering);
        if (m_rows.at(i) == next)
            continue;
        m_rows[i] = next;
        if (firstChanged < 0)
            firstChanged = i;
        lastChanged = i;
    }
    if (firstChanged >= 0)
        Q_EMIT dataChanged(index(firstChanged), index(lastChanged));
    if (entering > 0) {
        beginInsertRows({}, prefix + kept, prefix + newMiddle - 1);
        m_rows.insert(prefix + kept, entering, Row());
        std::copy(rows.cbegin() + prefix + kept, rows.cbegin() + prefix + newMiddle, m_rows.begin() + prefix + kept);
        endInsertRows();
    }
}

int CourseAssignmentRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CourseAssignmentRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case DueRole:
        return row.due;
    case DuePastRole:
        return row.duePast;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case CategoryRole:
        return row.category;
    case HasDetailsRole:
        return !row.details.isEmpty();
    case DetailsRole:
        return row.details;
    case DetailsSymbolRole:
        // Only rows with details show the symbol; it tells whether they are open.
        return row.details.isEmpty() ? QString()
            : row.expanded           ? QStringLiteral("chevron.up")
                                     : QStringLiteral("text.alignleft");
    case ExpandedRole:
        return row.expanded;
    case ScoreRole:
        return row.score;
    case ScoreMutedRole:
        return row.scoreMuted;
    case GradeRole:
        return row.grade;
    case GradeTintRole:
        return QVariant::fromValue(row.gradeTint);
    case ImpactRole:
        return row.impact;
    case ImpactTintRole:
        return QVariant::fromValue(row.impactTint);
    case ImpactHelpRole:
        return row.impactHelp;
    case StatusLabelRole:
        return row.statusLabel;
    case StatusSymbolRole:
        return row.statusSymbol;
    case StatusTintRole:
        return QVariant::fromValue(row.statusTint);
    default:
        return {};
    }
}

QHash<int, QByteArray> CourseAssignmentRowsModel::roleNames() const
{
    return {
        {IdRole, "assignmentId"},
        {DueRole, "due"},
        {DuePastRole, "duePast"},
        {TitleRole, "title"},
        {CategoryRole, "category"},
        {HasDetailsRole, "hasDetails"},
        {DetailsRole, "details"},
        {DetailsSymbolRole, "detailsSymbol"},
        {ExpandedRole, "expanded"},
        {ScoreRole, "score"},
        {ScoreMutedRole, "scoreMuted"},
        {GradeRole, "grade"},
        {GradeTintRole, "gradeTint"},
        {ImpactRole, "impact"},
        {ImpactTintRole, "impactTint"},
        {ImpactHelpRole, "impactHelp"},
        {StatusLabelRole, "statusLabel"},
        {StatusSymbolRole, "statusSymbol"},
        {StatusTintRole, "statusTint"},
    };
}
