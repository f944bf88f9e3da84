#pragma once

#include "Navigator.h"
#include "services/AppLock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One entry of the menu bar: an item or, with an empty id, a separator.
struct MenuCommand {
    QString menu;     // "Brevant", "File", "View", "Go", "Help"
    QString id;       // what trigger() is given; empty for a separator
    QString title;
    QString shortcut; // a QKeySequence text, empty for none
    bool enabled = true;

    bool operator==(const MenuCommand &) const = default;
};

// The program's menu commands. Every item only writes the navigator, asks the
// store to sync, closes the lock, checks for updates or opens a web page;
// what reacts to those writes belongs to the windows.
class MenuCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList items READ itemsValue NOTIFY itemsChanged)
    Q_PROPERTY(QStringList menus READ menus CONSTANT)
    // Mirrors of the store's fields, kept up to date by whoever wires the store.
    Q_PROPERTY(bool syncing READ syncing WRITE setSyncing NOTIFY itemsChanged)
    Q_PROPERTY(bool demo READ demo WRITE setDemo NOTIFY itemsChanged)

public:
    // The product's privacy notice.
    static QString privacyAddress();

    struct Actions {
        std::function<void()> syncNow;
        std::function<void()> checkForUpdates;
        std::function<void(const QString &)> openUrl;
        std::function<void()> quit;
    };

    // Neither is owned; both must outlive the commands.
    MenuCommands(Navigator *navigator, AppLock *lock, Actions actions, QObject *parent = nullptr);

    // The items of every menu in order; the lock scope is read now, as the
    // menus are built each time they open.
    static QList<MenuCommand> build(bool isSyncing, bool isDemo, AppLock::Scope scope);

    QStringList menus() const;
    QList<MenuCommand> items() const;
    QVariantList itemsValue() const;

    bool syncing() const { return m_syncing; }
    bool demo() const { return m_demo; }
    void setSyncing(bool syncing);
    void setDemo(bool demo);

    // Runs the item `id` unless it is disabled now. Returns whether it ran.
    Q_INVOKABLE bool trigger(const QString &id);
    // Re-reads the lock scope, which is not observed (called as a menu opens).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void itemsChanged();
    // "Settings…": the separate Settings window comes forward.
    void settingsRequested();

private:
    Navigator *m_navigator;
    AppLock *m_lock;
    Actions m_actions;
    bool m_syncing = false;
    bool m_demo = false;
};
