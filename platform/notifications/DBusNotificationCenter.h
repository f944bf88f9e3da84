#pragma once

#include "notifications/NotificationCenter.h"
#include "notifications/ReminderScheduler.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

// The freedesktop notification server (org.freedesktop.Notifications) on the
// session bus. Timed requests wait in our own scheduler and are posted when
// they fire. Permission is "authorized" while a server answers, "not
// determined" when none does. Without an identity or a session bus every
// operation does nothing.
class DBusNotificationCenter : public QObject, public NotificationCenter
{
    Q_OBJECT
public:
    // How long a call to the server may take before it counts as no answer.
    static constexpr int callTimeoutMs = 5000;

    DBusNotificationCenter(const QString &appIdentity, const QDBusConnection &connection,
                           const QString &schedulerPath, QObject *parent = nullptr);

    bool available() const override;
    QCoro::Task<Authorization> authorizationStatus() override;
    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<QStringList> pendingIdentifiers() override;
    void removePending(const QStringList &identifiers) override;
    QCoro::Task<bool> add(NotificationRequest request) override;
    void openSystemSettings() override;

    // The pending timed requests (for tests and diagnostics); null when unavailable.
    ReminderScheduler *scheduler() const { return m_scheduler.get(); }

private:
    QCoro::Task<bool> post(NotificationRequest request);

    QString m_appIdentity;
    QDBusConnection m_connection;
    std::unique_ptr<ReminderScheduler> m_scheduler;
};
