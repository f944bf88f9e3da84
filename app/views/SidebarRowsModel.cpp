#include "views/SidebarRowsModel.h"

#include <algorithm>

SidebarRowsModel::SidebarRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SidebarRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SidebarRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case ScreenRole:
        return QVariant::fromValue(row.screen);
    case NameRole:
        return Navigator::toString(row.screen);
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SymbolRole:
        return row.symbol;
    case BadgeRole:
        return row.badge;
    default:
        return {};
    }
}

QHash<int, QByteArray> SidebarRowsModel::roleNames() const
{
    return {{ScreenRole, "screen"}, {NameRole, "name"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {BadgeRole, "badge"}};
}

void SidebarRowsModel::setRows(const QList<Row> &rows)
{
    if (rows == m_rows)
        return;
    const int before = count();
    const auto holds = [](const QList<Row> &list, Navigator::Screen screen) {
        return std::any_of(list.begin(), list.end(), [screen](const Row &row) { return row.screen == screen; });
    };
    const auto shared = [&](const QList<Row> &list, const QList<Row> &other) {
        QList<Navigator::Screen> screens;
        for (const Row &row : list) {
            if (holds(other, row.screen))
                screens.append(row.screen);
        }
        return screens;
    };
    if (shared(m_rows, rows) != shared(rows, m_rows)) {
        // Screens that changed places: nothing to keep.
        beginResetModel();
        m_rows = rows;
        endResetModel();
        if (count() != before)
            Q_EMIT countChanged();
        return;
    }
    for (int i = count() - 1; i >= 0; --i) {
        if (!holds(rows, m_rows.at(i).screen)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // The rows left are in the new order already, so walking both lists
    // together finds every gap to fill.
    for (int i = 0; i < rows.size(); ++i) {
        if (i >= count() || m_rows.at(i).screen != rows.at(i).screen) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows.at(i));
            endInsertRows();
        } else if (m_rows.at(i) != rows.at(i)) {
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    if (count() != before)
        Q_EMIT countChanged();
}
