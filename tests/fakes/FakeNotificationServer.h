#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Plays org.freedesktop.Notifications on the session bus, on a connection of
// its own so calls to it travel through the bus like calls to a real server.
// Records every Notify call; shows nothing.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    explicit FakeNotificationServer(QObject *parent = nullptr);
    ~FakeNotificationServer() override;

    // Connects to the session bus and claims the service name; false when
    // there is no session bus or the name is taken.
    bool start();

    const QList<Call> &calls() const { return m_calls; }
    // What GetCapabilities announces; "body" and "sound" unless set.
    void setCapabilities(const QStringList &capabilities) { m_capabilities = capabilities; }
    // The ids Notify answered, in call order.
    const QList<uint> &ids() const { return m_ids; }

public Q_SLOTS:
    uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expire_timeout);
    QString GetServerInformation(QString &vendor, QString &version, QString &spec_version);
    QStringList GetCapabilities();
    void CloseNotification(uint id);

Q_SIGNALS:
    void notified();

private:
    QString m_connectionName;
    QList<Call> m_calls;
    QList<uint> m_ids;
    QStringList m_capabilities{QStringLiteral("body"), QStringLiteral("sound")};
    uint m_nextId = 1;
};
