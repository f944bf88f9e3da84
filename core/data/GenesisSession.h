#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include "data/GenesisError.h"

#include <chrono>
#include <memory>
#include <optional>

class QNetworkReply;
class QNetworkRequest;

// What one session may spend. The defaults are the program's; tests shorten them.
struct GenesisLimits {
    std::chrono::milliseconds idle{20'000};       // waiting for data on a request
    std::chrono::milliseconds signInIdle{60'000}; // the same for the sign-in POST
    std::chrono::milliseconds transfer{180'000};  // one whole transfer
    std::chrono::milliseconds deadline{120'000};  // everything the session does
    qint64 maxResponseBytes = 8 * 1024 * 1024;    // one answer's body
    // The least time between the starts of two requests, so the portal is not
    // flooded; tests that are not about pacing set it to zero.
    std::chrono::milliseconds requestDelay{600};
};

// One signed-in conversation with the district's Genesis parent portal. It owns
// its own in-memory cookie jar, signs in with the portal's form login, fetches
// pages as text and notices when the portal answers with its sign-in page.
//
// Requests run on the owning thread's event loop and start at least the limits'
// request delay (0.6 s) apart, measured on a monotonic clock. Credentials and the session cookie are only
// sent over HTTPS; plain HTTP is accepted for loopback addresses only, and every
// redirect hop meets the same rule. The sign-in is never redirected to another origin.
//
// A coroutine waiting on a request always resumes from the event loop, never inside
// the reply's own signal: a failure thrown there may end the session, and with it
// the network manager that owns the reply.
class GenesisSession : public QObject
{
    Q_OBJECT

public:
    using Limits = GenesisLimits;

    // `host` is the portal's base address with its scheme; one trailing "/" is removed.
    // Never fails: an unusable address shows up at the first request. The deadline
    // of `limits` starts now.
    explicit GenesisSession(const QString &host, Limits limits = {}, QObject *parent = nullptr);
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
    // the server-error text of the sign-in when the status is 500 or more,
    // "The Genesis session expired." when the portal answers with its sign-in page.
    QCoro::Task<QString> get(QString address);

    // Address of a student-data page; the "name=value" texts are sorted and not encoded.
    QString pageURL(const QString &studentID, const QMap<QString, QString> &parameters) const;

    // The digits after the first "studentid=" (any letter case) in a page, or nothing.
    static std::optional<QString> studentID(const QString &html);

    // Throws the error that stopped the session for good: its deadline passed or an
    // answer was larger than allowed. Every later request throws it as well; callers
    // that skip failed pages call this so such a stop still ends their work.
    void throwIfStopped() const;

    // Whether `text` is the portal's sign-in page.
    static bool isLoginPage(const QString &text);

private:
    // A page as text, and whether it is the sign-in page.
    struct DecodedPage {
        QString text;
        bool loginPage = false;
    };
    // Decodes a large page on a worker thread, a small one at once.
    static QCoro::Task<DecodedPage> decode(QByteArray bytes);

    struct ReplyDeleter {
        void operator()(QNetworkReply *reply) const;
    };
    using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

    // One finished exchange. `failure` describes a transport failure (no answer, a time-out,
    // a body cut short); `refusal` is set instead when a redirect was not followed.
    struct Answer {
        ReplyPtr reply;
        std::optional<QString> failure;
        std::optional<QString> refusal;
    };

    QCoro::Task<void> pace();
    // Sends a prepared request and waits for it. Throws the stopping error when the
    // deadline passes or the answer is too large; everything else is in the Answer.
    // Redirects are followed by hand, each hop checked before anything is sent there.
    QCoro::Task<Answer> send(QNetworkRequest request, const QByteArray *postBody);
    // One request and its answer, with the time-outs and the size limit.
    QCoro::Task<Answer> exchange(const QNetworkRequest &request, const QByteArray *postBody, bool signIn);
    [[noreturn]] void stop(const GenesisError &error);
    // Throws the `network` server-error text when the answer's status is 500 or more.
    static void throwIfServerError(const QNetworkReply *reply);
    // Throws unless `address` is HTTPS, or plain HTTP to a loopback host.
    void requireSecureTransport(const QUrl &url, const QString &address) const;

    // Form-encodes the fields; throws GenesisError when a value cannot be encoded.
    static QByteArray formBody(const QMap<QString, QString> &fields);

    QString m_host;
    Limits m_limits;
    QDeadlineTimer m_deadline;
    std::optional<GenesisError> m_stopped;
    QNetworkAccessManager m_network;
    bool m_authenticated = false;
    // Monotonic time of the session; the next request may start at m_nextAllowedNs.
    QElapsedTimer m_clock;
    std::optional<qint64> m_nextAllowedNs;
    std::chrono::milliseconds m_requestDelay;

    friend class GenesisSessionInternals;
};
