#include "views/course/CourseAssignmentRowsModel.h"

#include <utility>

void CourseAssignmentRowsModel::setRows(QList<Row> rows)
{
    bool sameIds = rows.size() == m_rows.size();
    for (qsizetype i = 0; sameIds && i < rows.size(); ++i)
        sameIds = rows[i].id == m_rows[i].id;
    if (!sameIds) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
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
