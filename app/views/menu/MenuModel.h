#pragma once

#include "views/menu/MenuCommand.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The entries of one menu for the menu bar's Instantiator. The entries are
// fixed once built; later updates change only whether items are enabled, in
// place, so the menu's items are never rebuilt.
class MenuModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Menu models belong to the menu commands")
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    enum Role { commandIdRole = Qt::UserRole + 1, titleRole, shortcutRole, availableRole, separatorRole, applicationWideRole };

    MenuModel(const QString &title, QList<MenuCommand> entries, QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QList<MenuCommand> &entries() const { return m_entries; }
    // Takes the enabled state of each entry of `entries`, in the same order;
    // signals only the rows that changed.
    void updateEnabled(const QList<MenuCommand> &entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString m_title;
    QList<MenuCommand> m_entries;
};
