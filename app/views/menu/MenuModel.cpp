/*
 * Serves one menu's entries to QML by role name and lets their enabled flags be updated row by
 * row, which relies on the new list having the same order as the old.
 */
#include "views/menu/MenuModel.h"

MenuModel::MenuModel(const QString &title, QList<MenuCommand> entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_title(title)
    , m_entries(std::move(entries))
{
}

void MenuModel::updateEnabled(const QList<MenuCommand> &entries)
{
    // With lists of different length only the shared rows are compared; rows beyond the shorter
    // list keep their state.
    const qsizetype count = std::min(entries.size(), m_entries.size());
    for (qsizetype row = 0; row < count; ++row) {
        if (m_entries[row].enabled == entries[row].enabled)
            continue;
        m_entries[row].enabled = entries[row].enabled;
        const QModelIndex changed = index(int(row));
        // Naming the one role spares views from reading the others again. When a sync starts, for
        // instance, the View menu signals row 0, Sync Now, and nothing for the separator in row 1.
        Q_EMIT dataChanged(changed, changed, {availableRole});
    }
}

int MenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant MenuModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MenuCommand &entry = m_entries.at(index.row());
    switch (role) {
    case commandIdRole:
        return entry.id;
    case titleRole:
    case Qt::DisplayRole:
        return entry.title;
    case shortcutRole:
        return entry.shortcut;
    case availableRole:
        return entry.enabled;
    case separatorRole:
        // Derived from the id, so an entry made without one is shown as a separator even if it has
        // a title.
        return entry.id.isEmpty();
    case applicationWideRole:
        return entry.applicationWide;
    }
    return {};
}

QHash<int, QByteArray> MenuModel::roleNames() const
{
    return {{commandIdRole, "commandId"},
            {titleRole, "title"},
            {shortcutRole, "shortcut"},
            {availableRole, "available"},
            {separatorRole, "separator"},
            {applicationWideRole, "applicationWide"}};
}
