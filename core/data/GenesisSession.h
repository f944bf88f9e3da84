#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class QNetworkReply;
class QNetworkRequest;

// One signed-in conversation with the district's Genesis parent portal. It owns
// its own in-memory cookie jar, signs in with the portal's form login, fetches
// pages as text and notices when the portal answers with its sign-in page.
//
// Requests run on the owning thread's event loop and start at least 0.6 s apart
// (measured on a monotonic clock). Credentials and the session cookie are only
// sent over HTTPS; plain HTTP is accepted for loopback addresses only.
class GenesisSession : public QObject
{
    Q_OBJECT

public:
    // `host` is the portal's base address with its scheme; one trailing "/" is removed.
    // Never fails: an unusable address shows up at the first request.
    explicit GenesisSession(const QString &host, QObject *parent = nullptr);
    ~GenesisSession() override;

    const QString &host() const { return m_host; }
    // The landing page: host + "/genesis/parents?gohome=true".
    QString homeURL() const;
    bool isAuthenticated() const { return m_authenticated; }

    // Signs in with the portal's form login. Throws GenesisError; a failed sign-in
    // leaves the authenticated state as it was. Empty input makes no request.
    QCoro::Task<void> login(QString username, QString password);

    // Forgets the sign-in and every cookie of this session.
    void logout();

    // Fetches a full address and returns the body as text (UTF-8, invalid bytes replaced).
    // Throws GenesisError: "Not signed in." without a request when not signed in,
    // "The Genesis session expired." when the portal answers with its sign-in page.
    QCoro::Task<QString> get(QString address);

    // Address of a student-data page; the "name=value" texts are sorted and not encoded.
    QString pageURL(const QString &studentID, const QMap<QString, QString> &parameters) const;

    // The digits after the first "studentid=" (any letter case) in a page, or nothing.
    static std::optional<QString> studentID(const QString &html);

    // The minimum spacing between the starts of two requests: 0.6 s.
    static std::chrono::milliseconds requestDelay();
    // Tests that are not about pacing shorten the spacing for every new session;
    // nullopt restores 0.6 s.
    static void setRequestDelayOverride(std::optional<std::chrono::milliseconds> delay);

private:
    QCoro::Task<void> pace();
    // Sends a prepared request and waits for it; the caller owns the finished reply.
    QCoro::Task<QNetworkReply *> send(QNetworkRequest request, const QByteArray *postBody);
    // Throws unless `address` is HTTPS, or plain HTTP to a loopback host.
    void requireSecureTransport(const QUrl &url, const QString &address) const;

    static bool isLoginPage(const QString &text);
    // Form-encodes the fields; throws GenesisError when a value cannot be encoded.
    static QByteArray formBody(const QMap<QString, QString> &fields);

    QString m_host;
    QNetworkAccessManager m_network;
    bool m_authenticated = false;
    // Monotonic time of the session; the next request may start at m_nextAllowedNs.
    QElapsedTimer m_clock;
    std::optional<qint64> m_nextAllowedNs;
    std::chrono::milliseconds m_requestDelay;

    friend class GenesisSessionInternals;
};
