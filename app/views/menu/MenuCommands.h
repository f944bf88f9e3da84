#pragma once

#include "Navigator.h"
#include "services/AppLock.h"
#include "views/menu/MenuCommand.h"
#include "views/menu/MenuModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The program's menu commands. Every item only writes the navigator, asks the
// store to sync, closes the lock, checks for updates or opens a web page;
// what reacts to those writes belongs to the windows.
class MenuCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ANONYMOUS
    // One model per menu, in menu-bar order; built once, updated in place.
    Q_PROPERTY(QList<MenuModel *> menus READ menus CONSTANT)
    // The running program's version, "2.1"; empty when the build has none.
    Q_PROPERTY(QString version READ version CONSTANT)
    // The about box's version line, "Version 2.1" ("Version dev" without one).
    Q_PROPERTY(QString aboutVersion READ aboutVersion CONSTANT)
    // Mirrors of the store's fields, kept up to date by whoever wires the store.
    Q_PROPERTY(bool syncing READ syncing WRITE setSyncing NOTIFY stateChanged)
    Q_PROPERTY(bool demo READ demo WRITE setDemo NOTIFY stateChanged)

public:
    // The product's privacy notice.
    static QString privacyAddress();

    struct Actions {
        std::function<void()> syncNow;
        std::function<void()> checkForUpdates;
        std::function<void(const QString &)> openUrl;
        std::function<void()> quit;
    };

    // Neither is owned; both must outlive the commands. `version` is the running program's.
    MenuCommands(Navigator *navigator, AppLock *lock, Actions actions, QString version, QObject *parent = nullptr);

    // The items of every menu in order; the lock scope is read now.
    static QList<MenuCommand> build(bool isSyncing, bool isDemo, AppLock::Scope scope);

    // The menu titles in menu-bar order.
    static QStringList menuTitles();
    QList<MenuModel *> menus() const { return m_menus; }
    QString version() const { return m_version; }
    QString aboutVersion() const;
    QList<MenuCommand> items() const;

    bool syncing() const { return m_syncing; }
    bool demo() const { return m_demo; }
    void setSyncing(bool syncing);
    void setDemo(bool demo);

    // Runs the item `id` unless it is disabled now. Returns whether it ran.
    Q_INVOKABLE bool trigger(const QString &id);
    // Re-reads the lock scope (the application calls it as the setting
    // changes); touches only the items whose enabled state changed.
    void refresh();

Q_SIGNALS:
    void stateChanged();
    // "About Brevant": the about box comes up.
    void aboutRequested();
    // "Settings…": the separate Settings window comes forward.
    void settingsRequested();

private:
    Navigator *m_navigator;
    AppLock *m_lock;
    Actions m_actions;
    QString m_version;
    bool m_syncing = false;
    bool m_demo = false;
    QList<MenuModel *> m_menus;
};
