#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

// Plays the desktop portal's settings interface on a private peer-to-peer
// connection (no bus, so nothing else running sees it). Answers Read from its
// table, or, while `silent`, never answers at all, like a hung portal.
class FakeDesktopPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakeDesktopPortal(QObject *parent = nullptr);
    ~FakeDesktopPortal() override;

    // The client's side of the connection; connected once the server accepted it.
    QDBusConnection connect();

    void setValue(const QString &ns, const QString &key, const QVariant &value);
    bool silent = false;
    int reads() const { return m_reads; }

    // Announces a changed setting as the portal does.
    void announce(const QString &ns, const QString &key, const QVariant &value);

public Q_SLOTS:
    QDBusVariant Read(const QString &ns, const QString &key, const QDBusMessage &message);

private:
    std::unique_ptr<QDBusServer> m_server;
    QList<QDBusConnection> m_accepted;
    QList<QDBusMessage> m_unanswered;
    QHash<QString, QVariant> m_values;
    QString m_clientName;
    int m_reads = 0;
};
