/*
 * Exposes the sidebar's rows by role. New rows arrive as a whole list through setRows(), and the
 * base's replaceRows() brings m_rows in line with it.
 */
#include "views/window/SidebarRowsModel.h"

SidebarRowsModel::SidebarRowsModel(QObject *parent)
    : KeyedListModel(parent)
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
    // Views that ask for the standard display role get the same text as QML's "title".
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
    // The screen is the key: a row whose badge goes from 2 to 3 is still the same row.
    if (replaceRows(m_rows, rows, [](const Row &row) { return int(row.screen); }))
        Q_EMIT countChanged();
}
