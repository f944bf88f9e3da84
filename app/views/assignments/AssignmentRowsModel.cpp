#include "views/assignments/AssignmentRowsModel.h"

#include "design/StatusBadgeValues.h"

AssignmentRowsModel::AssignmentRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AssignmentRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AssignmentRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Assignment &a = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return a.title;
    case CategoryRole:
        return a.category;
    case ShowsCategoryRole:
        return !a.category.isEmpty();
    case CourseRole:
        return a.course;
    case DueTextRole:
        return a.dueText();
    case DueTintRole:
        return a.pastDue ? QStringLiteral("red") : QString();
    case ResultRole:
        return a.result();
    case StatusRole:
        return QVariant::fromValue(StatusBadgeValues::of(a.status));
    case LastRole:
        return index.row() == m_rows.size() - 1;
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

void AssignmentRowsModel::setRows(const QList<Assignment> &rows)
{
    if (rows == m_rows)
        return;
    const int before = count();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}
