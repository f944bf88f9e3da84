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

// Plays the desktop portal on a private peer-to-peer connection (no bus, so
// nothing else running sees it). Its settings interface answers Read from its
// table, or, while `silent`, never answers at all, like a hung portal. Once
// offerFileChooser() was called, it also plays the file chooser: it records each
// request and answers it with the scripted choice through the request's
// Response signal, as the portal does after the student closed its window.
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

    // One request to the file chooser; `filters` as "name|pattern|pattern".
    struct ChooserRequest {
        QString method; // "SaveFile" or "OpenFile"
        QString parentWindow;
        QString title;
        QVariantMap options;
        QStringList filters;
        QString currentFilter;
    };
    // Answers as org.freedesktop.portal.Desktop on `bus` too, a connection of its own.
    bool publish(const QDBusConnection &bus);
    // Plays org.freedesktop.portal.FileChooser too; call before connect() or publish().
    void offerFileChooser();
    // How the next requests end: the response code (0 chosen, 1 cancelled) and the chosen URIs.
    void setChooserAnswer(uint code, const QStringList &uris);
    const QList<ChooserRequest> &chooserRequests() const { return m_chooserRequests; }
    // Records a request and answers it later; the request's object path.
    QString chooserRequest(ChooserRequest request, const QString &caller);

public Q_SLOTS:
    QDBusVariant Read(const QString &ns, const QString &key, const QDBusMessage &message);

private:
    std::unique_ptr<QDBusServer> m_server;
    QList<QDBusConnection> m_accepted;
    QList<QDBusConnection> m_published;
    QList<QDBusMessage> m_unanswered;
    QHash<QString, QVariant> m_values;
    QString m_clientName;
    int m_reads = 0;
    QList<ChooserRequest> m_chooserRequests;
    uint m_chooserCode = 1;
    QStringList m_chooserUris;
};
