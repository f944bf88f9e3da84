#pragma once

#include "Navigator.h"
#include "services/AppLock.h"
#include "store/BrevantStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What fills the main window: the lock screen while the whole app is locked,
// the main window in the demo or once onboarded, else the welcome flow.
// "Onboarded" is read once, at creation, and only ever turns true, through
// completeOnboarding(). It also carries the welcome flow's two ways out.
class ContentChooser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppLock *lock READ lock WRITE setLock NOTIFY changed)
    Q_PROPERTY(BrevantStore *store READ store WRITE setStore NOTIFY changed)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY changed)
    Q_PROPERTY(Content content READ content NOTIFY changed)
    // The whole app is locked (scope "app"): also covers the Settings window.
    Q_PROPERTY(bool appLocked READ appLocked NOTIFY changed)

public:
    // What fills the main window.
    enum class Content { Locked, Main, Welcome };
    Q_ENUM(Content)

    explicit ContentChooser(QObject *parent = nullptr);

    AppLock *lock() const { return m_lock; }
    void setLock(AppLock *lock);
    BrevantStore *store() const { return m_store; }
    void setStore(BrevantStore *store);
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }
    Content content() const;
    bool appLocked() const;

    // The welcome flow signed in and its first sync succeeded: onboarding is
    // done, the store does not restore the session again and syncs on its own
    // from now on, and the main window takes over. A sheet asked for from the
    // menus meanwhile does not open.
    Q_INVOKABLE void completeOnboarding();
    // The student chose the sample data: the demo opens on Today, with no
    // sheet the menus asked for meanwhile. Onboarding stays unfinished, so
    // leaving the demo without an account comes back here.
    Q_INVOKABLE void openDemo();
    static void openDemo(Navigator *navigator, BrevantStore *store);

Q_SIGNALS:
    void changed();

private:
    // Clears the sheets the menus asked for while the welcome flow showed.
    void dropSheetsAskedForMeanwhile();

    AppLock *m_lock = nullptr;
    QPointer<BrevantStore> m_store;
    QPointer<Navigator> m_navigator;
    bool m_hasOnboarded = false;
};
