#include "data/GenesisSession.h"

#include "data/GenesisError.h"
#include "data/PortalLogging.h"
#include "util/FormEncoding.h"
#include "util/SecureTransport.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QRegularExpression>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <coroutine>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QByteArray userAgent = QByteArrayLiteral(
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
    "(KHTML, like Gecko) Version/17.0 Safari/605.1.15");

QString trimOneSlash(const QString &host)
{
    return host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host;
}

// A reply failed in transport when no HTTP answer arrived, or the connection broke
// after the headers (network-layer errors are numbered below 200). HTTP error
// statuses also set an error, but those are answers and are read like any other.
bool failedInTransport(const QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError)
        return false;
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return !hasStatus || reply->error() < 200;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / mebibyte);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

// Resumes the awaiting coroutine from the event loop once the reply has finished. A
// reply emits `finished` from inside abort() (time-outs, refused redirects): resuming
// there would let a thrown error tear down the network manager while abort() still
// runs on the reply.
class FinishedLater
{
public:
    FinishedLater(QNetworkReply *reply, QObject *context)
        : m_reply(reply)
        , m_context(context)
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        const auto resume = [awaiting] { awaiting.resume(); };
        if (m_reply->isFinished()) {
            QMetaObject::invokeMethod(m_context, resume, Qt::QueuedConnection);
            return;
        }
        QObject::connect(m_reply, &QNetworkReply::finished, m_context, resume,
                         static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply *m_reply;
    QObject *m_context;
};

// Percent-encodes everything but letters, marks, digits and "-._~"; nullopt when the
// text holds an unpaired surrogate, which has no UTF-8 form.
std::optional<QByteArray> percentEncoded(const QString &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t codePoint = c.unicode();
        qsizetype length = 1;
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            codePoint = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        } else if (c.isLowSurrogate()) {
            return std::nullopt;
        }
        out += FormEncoding::encoded(codePoint);
        i += length - 1;
    }
    return out;
}

} // namespace

GenesisSession::GenesisSession(const QString &host, Limits limits, QObject *parent)
    : QObject(parent)
    , m_host(trimOneSlash(host))
    , m_limits(limits)
    , m_deadline(limits.deadline)
    , m_requestDelay(limits.requestDelay)
{
    // Nothing is cached or stored on disk: the cookie jar lives in memory only.
    m_network.setCookieJar(new QNetworkCookieJar(&m_network));
    m_clock.start();
}

GenesisSession::~GenesisSession() = default;

void GenesisSession::ReplyDeleter::operator()(QNetworkReply *reply) const
{
    // Never deleted on the spot: the reply may still be inside one of its own signals.
    if (reply)
        reply->deleteLater();
}

void GenesisSession::throwIfStopped() const
{
    if (m_stopped)
        throw *m_stopped;
}

void GenesisSession::stop(const GenesisError &error)
{
    if (!m_stopped) {
        qCWarning(lcPortal) << "portal session stopped:" << error.message();
        m_stopped = error;
    }
    throw *m_stopped;
}

QString GenesisSession::homeURL() const
{
    return m_host + QLatin1String("/genesis/parents?gohome=true");
}

QCoro::Task<void> GenesisSession::pace()
{
    // Looping rather than sleeping once keeps the spacing even when a timer fires
    // early or a second caller entered while this one slept.
    while (m_nextAllowedNs) {
        const qint64 waitNs = *m_nextAllowedNs - m_clock.nsecsElapsed();
        if (waitNs <= 0)
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds((waitNs + 999'999) / 1'000'000));
    }
    m_nextAllowedNs = m_clock.nsecsElapsed() + std::chrono::nanoseconds(m_requestDelay).count();
}

void GenesisSession::requireSecureTransport(const QUrl &url, const QString &address) const
{
    if (SecureTransport::isAllowed(url))
        return;
    qCWarning(lcPortal) << "refusing a non-HTTPS portal address" << address;
    throw GenesisError::refusal(QStringLiteral("The Genesis host must be an https:// address."));
}

QCoro::Task<GenesisSession::Answer> GenesisSession::send(QNetworkRequest request, const QByteArray *postBody)
{
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    // An uncompressed body can be checked against its length; Qt does not notice a
    // compressed body that was cut short.
    request.setRawHeader("Accept-Encoding", "identity");
    // Redirects are followed here, so that every hop is checked before anything is sent there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QUrl first = request.url();
    const bool carriesSecret = postBody != nullptr;
    constexpr int maxRedirects = 10;

    for (int hop = 0;; ++hop) {
        Answer answer = co_await exchange(request, postBody, carriesSecret);
        if (answer.failure || answer.refusal)
            co_return answer;
        QNetworkReply *reply = answer.reply.get();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (!redirect || location.isEmpty())
            co_return answer;

        const QUrl target = request.url().resolved(QUrl::fromEncoded(location));
        if (hop + 1 > maxRedirects) {
            answer.failure = QStringLiteral("Too many redirects.");
        } else if (!target.isValid() || !SecureTransport::isAllowed(target)) {
            qCWarning(lcPortal) << "refusing a redirect to a non-HTTPS address" << target.toString(QUrl::RemoveQuery);
            answer.refusal = QStringLiteral("Genesis redirected to an address that is not https://; nothing was sent there.");
        } else if (carriesSecret && !sameOrigin(target, first)) {
            qCWarning(lcPortal) << "refusing to redirect the sign-in to another origin" << target.toString(QUrl::RemoveQuery);
            answer.refusal = QStringLiteral("Genesis redirected the sign-in to another address; the password was not sent there.");
        }
        if (answer.failure || answer.refusal)
            co_return answer;
        // 307 and 308 repeat the request as it was; the others continue with a GET.
        if (status != 307 && status != 308 && postBody) {
            postBody = nullptr;
            request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        }
        request.setUrl(target);
        co_await pace();
    }
}

QCoro::Task<GenesisSession::Answer> GenesisSession::exchange(const QNetworkRequest &request, const QByteArray *postBody,
                                                            bool signIn)
{
    throwIfStopped();
    const auto deadlineError = [this] {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_limits.deadline).count();
        return GenesisError::network(
            QStringLiteral("Genesis took too long to answer: the sync was stopped after %1 seconds.").arg(seconds));
    };
    if (m_deadline.hasExpired())
        stop(deadlineError());

    const std::chrono::milliseconds idle = signIn ? m_limits.signInIdle : m_limits.idle;
    ReplyPtr reply(postBody ? m_network.post(request, *postBody) : m_network.get(request));
    QNetworkReply *raw = reply.get();

    enum class Stop { none, idle, transfer, deadline, tooLarge };
    Stop why = Stop::none;
    // A refused certificate comes with a readable reason; any other failed
    // handshake reports only the TLS library's own codes.
    bool certificateRefused = false;
    // Connections and timers live as long as this exchange, not as long as the reply.
    const std::unique_ptr<QObject> scope = std::make_unique<QObject>();
    const auto halt = [&why, raw](Stop reason) {
        if (why == Stop::none)
            why = reason;
        raw->abort();
    };

    // The scope's own timers: one made by QTimer::singleShot would outlive its
    // context object until it was due, minutes after the page came in.
    const auto haltAfter = [&scope, &halt](std::chrono::milliseconds after, Stop reason) {
        auto *timer = new QTimer(scope.get());
        timer->setSingleShot(true);
        timer->callOnTimeout(scope.get(), [&halt, reason] { halt(reason); });
        timer->start(after);
        return timer;
    };
    QTimer *idleTimer = haltAfter(idle, Stop::idle);
    const auto active = [idleTimer] { idleTimer->start(); };

    const qint64 remainingMs = std::max<qint64>(0, m_deadline.remainingTime());
    const bool deadlineFirst = remainingMs < m_limits.transfer.count();
    haltAfter(deadlineFirst ? std::chrono::milliseconds(remainingMs) : m_limits.transfer,
              deadlineFirst ? Stop::deadline : Stop::transfer);

    // The spacing counts from when the request really left (a new connection takes a
    // moment), so the server sees the requests at least the delay apart.
    connect(raw, &QNetworkReply::requestSent, scope.get(), [this, active] {
        active();
        const qint64 next = m_clock.nsecsElapsed() + std::chrono::nanoseconds(m_requestDelay).count();
        m_nextAllowedNs = std::max(m_nextAllowedNs.value_or(next), next);
    });
#if QT_CONFIG(ssl)
    connect(raw, &QNetworkReply::sslErrors, scope.get(), [&certificateRefused] { certificateRefused = true; });
#endif
    connect(raw, &QNetworkReply::uploadProgress, scope.get(), active);
    connect(raw, &QNetworkReply::downloadProgress, scope.get(), active);
    const qint64 maxBytes = m_limits.maxResponseBytes;
    connect(raw, &QNetworkReply::metaDataChanged, scope.get(), [raw, maxBytes, &halt] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            halt(Stop::tooLarge);
    });
    connect(raw, &QNetworkReply::readyRead, scope.get(), [raw, maxBytes, &halt, active] {
        active();
        if (raw->bytesAvailable() > maxBytes)
            halt(Stop::tooLarge);
    });

    co_await FinishedLater(raw, this);

    Answer answer;
    switch (why) {
    case Stop::deadline:
        stop(deadlineError());
    case Stop::tooLarge:
        stop(GenesisError::network(QStringLiteral("Genesis sent a page larger than %1: the sync was stopped.")
                                       .arg(sizeText(maxBytes))));
    case Stop::idle:
    case Stop::transfer:
        answer.failure = QStringLiteral("The request timed out.");
        break;
    case Stop::none: {
        if (failedInTransport(raw)) {
            // Most often a server that speaks plain HTTP behind an https:// address.
            if (raw->error() == QNetworkReply::SslHandshakeFailedError && !certificateRefused) {
                qCWarning(lcPortal) << "secure connection failed:" << raw->errorString();
                answer.failure = QStringLiteral("No secure (https) connection could be made to that address. "
                                                "Check the portal address.");
            } else {
                answer.failure = raw->errorString();
            }
            break;
        }
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        const QByteArray encoding = raw->rawHeader("Content-Encoding").trimmed().toLower();
        if (length.isValid() && raw->bytesAvailable() < length.toLongLong())
            answer.failure = QStringLiteral("The page arrived incomplete.");
        else if (!encoding.isEmpty() && encoding != "identity")
            answer.failure = QStringLiteral("The page arrived in an encoding that was not asked for.");
        break;
    }
    }
    if (answer.failure)
        qCWarning(lcPortal) << "request failed:" << *answer.failure;
    answer.reply = std::move(reply);
    co_return answer;
}

QCoro::Task<void> GenesisSession::login(QString username, QString password)
{
    if (username.isEmpty() || password.isEmpty())
        throw GenesisError::auth(QStringLiteral("Username and password are both required."));

    const QString signInAddress = m_host + QLatin1String("/genesis/j_security_check?parents=Y");
    const QUrl homeUrl(homeURL(), QUrl::StrictMode);
    const QUrl signInUrl(signInAddress, QUrl::StrictMode);
    if (!homeUrl.isValid() || !signInUrl.isValid())
        throw GenesisError::refusal(QStringLiteral("The Genesis host is not a valid URL."));
    requireSecureTransport(signInUrl, m_host);
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("j_username"), username);
    fields.insert(QStringLiteral("j_password"), password);
    const QByteArray body = formBody(fields);

    // The landing page only hands out the portal's session cookie: its answer is ignored.
    co_await pace();
    (void)co_await send(QNetworkRequest(homeUrl), nullptr);

    co_await pace();
    QNetworkRequest signIn(signInUrl);
    signIn.setHeader(QNetworkRequest::ContentTypeHeader,
                     QByteArrayLiteral("application/x-www-form-urlencoded"));
    signIn.setRawHeader("Referer", homeURL().toUtf8());
    const Answer answer = co_await send(signIn, &body);
    QNetworkReply *reply = answer.reply.get();

    if (answer.refusal)
        throw GenesisError::refusal(*answer.refusal);
    if (answer.failure)
        throw GenesisError::network(QStringLiteral("Could not reach Genesis: ") + *answer.failure);
    throwIfServerError(reply);
    if (isLoginPage(QString::fromUtf8(reply->readAll())))
        throw GenesisError::auth(QStringLiteral("Genesis rejected the username or password."));
    m_authenticated = true;
}

void GenesisSession::throwIfServerError(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 500) {
        throw GenesisError::network(QStringLiteral("Genesis returned a server error (%1). "
                                                   "The portal may be down for maintenance.")
                                        .arg(status.toInt()));
    }
}

void GenesisSession::logout()
{
    m_authenticated = false;
    // The manager owns the old jar and deletes it on replacement.
    m_network.setCookieJar(new QNetworkCookieJar(&m_network));
}

QCoro::Task<QString> GenesisSession::get(QString address)
{
    if (!m_authenticated)
        throw GenesisError::auth(QStringLiteral("Not signed in."));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        throw GenesisError::network(QStringLiteral("Invalid URL: ") + address);
    requireSecureTransport(url, address);

    co_await pace();
    const Answer answer = co_await send(QNetworkRequest(url), nullptr);
    if (answer.refusal)
        throw GenesisError::refusal(*answer.refusal);
    if (answer.failure)
        throw GenesisError::network(QStringLiteral("Request failed: ") + *answer.failure);
    // A server error's body is the portal's error page, not the page asked for: read as one,
    // it would pass for a page whose layout changed, or empty what the student had.
    // Lower statuses are not examined: their pages are returned like any other.
    throwIfServerError(answer.reply.get());
    const DecodedPage page = co_await decode(answer.reply->readAll());
    if (page.loginPage) {
        m_authenticated = false;
        throw GenesisError::auth(QStringLiteral("The Genesis session expired."));
    }
    co_return page.text;
}

QCoro::Task<GenesisSession::DecodedPage> GenesisSession::decode(QByteArray bytes)
{
    const auto read = [](const QByteArray &page) {
        DecodedPage decoded{QString::fromUtf8(page), false};
        decoded.loginPage = isLoginPage(decoded.text);
        return decoded;
    };
    // A whole school year's assignments make a page of megabytes: decoded and searched
    // here it would hold the window's thread for tens of milliseconds.
    constexpr qsizetype kDecodedInPlace = 256 * 1024;
    if (bytes.size() < kDecodedInPlace)
        co_return read(bytes);
    auto promise = std::make_shared<QPromise<DecodedPage>>();
    QFuture<DecodedPage> done = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, bytes = std::move(bytes), read] {
        promise->addResult(read(bytes));
        promise->finish();
    });
    co_return co_await done;
}

QString GenesisSession::pageURL(const QString &studentID, const QMap<QString, QString> &parameters) const
{
    QStringList pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    std::sort(pairs.begin(), pairs.end());
    return m_host + QLatin1String("/genesis/parents?tab1=studentdata&studentid=") + studentID
        + QLatin1String("&action=form&") + pairs.join(QLatin1Char('&'));
}

std::optional<QString> GenesisSession::studentID(const QString &html)
{
    static const QRegularExpression pattern(QStringLiteral("studentid=(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool GenesisSession::isLoginPage(const QString &text)
{
    return text.contains(QLatin1String("name=\"j_password\"")) || text.contains(QLatin1String("j_security_check"));
}

QByteArray GenesisSession::formBody(const QMap<QString, QString> &fields)
{
    QList<QByteArray> pairs;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const std::optional<QByteArray> name = percentEncoded(it.key());
        const std::optional<QByteArray> value = percentEncoded(it.value());
        // Sending a field unencoded could change the form's meaning; refuse instead.
        if (!name || !value) {
            throw GenesisError::auth(
                QStringLiteral("The username or password contains a character that cannot be sent."));
        }
        pairs << *name + '=' + *value;
    }
    return pairs.join('&');
}
