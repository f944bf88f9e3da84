#pragma once

#include "services/AppLock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What fills the main window: the lock screen while the whole app is locked,
// the main window in the demo or once onboarded, else the welcome flow. The
// store's fields are bound in; "onboarded" is read once, at creation, and
// only ever turns true, through completeOnboarding().
class ContentChooser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppLock *lock READ lock WRITE setLock NOTIFY changed)
    Q_PROPERTY(bool isDemo MEMBER m_isDemo NOTIFY changed)
    Q_PROPERTY(bool needsSignIn MEMBER m_needsSignIn NOTIFY changed)
    Q_PROPERTY(bool hasOnboarded READ hasOnboarded NOTIFY changed)
    // "locked", "main" or "welcome".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    // The whole app is locked (scope "app"): also covers the Settings window.
    Q_PROPERTY(bool appLocked READ appLocked NOTIFY changed)

public:
    explicit ContentChooser(QObject *parent = nullptr);

    AppLock *lock() const { return m_lock; }
    void setLock(AppLock *lock);
    bool hasOnboarded() const { return m_hasOnboarded; }
    QString content() const;
    bool appLocked() const;

    // The welcome flow signed in and synced: the main window takes over.
    Q_INVOKABLE void completeOnboarding();

Q_SIGNALS:
    void changed();

private:
    AppLock *m_lock = nullptr;
    bool m_isDemo = false;
    bool m_needsSignIn = false;
    bool m_hasOnboarded;
};
