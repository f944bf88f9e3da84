#pragma once

#include "notifications/NotificationCenter.h"
#include "notifications/ReminderScheduler.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

// The freedesktop notification server (org.freedesktop.Notifications) on the
// session bus. Timed requests wait in our own scheduler and are posted when
// they fire. Permission is "authorized" while a server answers, "not
// determined" when none does. Without an identity or a session bus every
// operation does nothing. Texts show as typed: a body is escaped when the
// server reads markup in bodies ("body-markup"), and a request whose
// identifier was posted before replaces that notification on screen.
class DBusNotificationCenter : public QObject, public NotificationCenter
{
    Q_OBJECT
public:
    // How long a call to the server may take before it counts as no answer.
    static constexpr int callTimeoutMs = 5000;

    // Timed requests wait in a scheduler on `schedulerPath` that reads the time from `now`.
    DBusNotificationCenter(const QString &appIdentity, const QDBusConnection &connection,
                           const QString &schedulerPath, Profile::NowSource now, QObject *parent = nullptr);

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
    // Whether the server reads markup in bodies; asked once, while it answers.
    QCoro::Task<bool> bodyMarkup();

    QString m_appIdentity;
    QDBusConnection m_connection;
    std::unique_ptr<ReminderScheduler> m_scheduler;
    std::optional<bool> m_bodyMarkup;
    // The server's id of the last notification posted under each identifier.
    QHash<QString, uint> m_shownIds;
};
