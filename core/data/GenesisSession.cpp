#include "data/GenesisSession.h"

#include "data/GenesisError.h"
#include "data/PortalLogging.h"
#include "util/SecureTransport.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

const QByteArray userAgent = QByteArrayLiteral(
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 "
    "(KHTML, like Gecko) Version/17.0 Safari/605.1.15");

// Waiting for data on a request; the sign-in POST waits longer.
constexpr auto idleTimeout = 20s;
constexpr auto signInIdleTimeout = 60s;
// A whole transfer.
constexpr auto transferTimeout = 180s;

std::optional<std::chrono::milliseconds> requestDelayOverride;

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

bool keepsUnencoded(char32_t codePoint)
{
    if (codePoint == U'-' || codePoint == U'.' || codePoint == U'_' || codePoint == U'~')
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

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
        const QByteArray utf8 = text.mid(i, length).toUtf8();
        if (keepsUnencoded(codePoint)) {
            out += utf8;
        } else {
            for (const char byte : utf8)
                out += '%' + QByteArray::number(static_cast<uchar>(byte), 16).rightJustified(2, '0').toUpper();
        }
        i += length - 1;
    }
    return out;
}

} // namespace

GenesisSession::GenesisSession(const QString &host, QObject *parent)
    : QObject(parent)
    , m_host(trimOneSlash(host))
    , m_requestDelay(requestDelay())
{
    // Qt's default redirect policy follows redirects but never from HTTPS to HTTP.
    // Nothing is cached or stored on disk: the cookie jar lives in memory only.
    m_network.setCookieJar(new QNetworkCookieJar(&m_network));
    m_clock.start();
}

GenesisSession::~GenesisSession() = default;

QString GenesisSession::homeURL() const
{
    return m_host + QLatin1String("/genesis/parents?gohome=true");
}

std::chrono::milliseconds GenesisSession::requestDelay()
{
    return requestDelayOverride.value_or(600ms);
}

void GenesisSession::setRequestDelayOverride(std::optional<std::chrono::milliseconds> delay)
{
    requestDelayOverride = delay;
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
    throw GenesisError::network(
        QStringLiteral("The Genesis host must be an https:// address."));
}

QCoro::Task<QNetworkReply *> GenesisSession::send(QNetworkRequest request, const QByteArray *postBody)
{
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    if (!request.transferTimeout())
        request.setTransferTimeout(std::chrono::milliseconds(idleTimeout).count());
    QNetworkReply *reply = postBody ? m_network.post(request, *postBody) : m_network.get(request);
    // The spacing counts from when the request really left (a new connection takes a
    // moment), so the server sees the requests at least the delay apart.
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        const qint64 next = m_clock.nsecsElapsed() + std::chrono::nanoseconds(m_requestDelay).count();
        m_nextAllowedNs = std::max(m_nextAllowedNs.value_or(next), next);
    });
    // The transfer timeout above counts idle time; this one bounds the whole transfer.
    QTimer::singleShot(transferTimeout, reply, &QNetworkReply::abort);
    co_await reply;
    co_return reply;
}

QCoro::Task<void> GenesisSession::login(QString username, QString password)
{
    if (username.isEmpty() || password.isEmpty())
        throw GenesisError::auth(QStringLiteral("Username and password are both required."));

    const QString signInAddress = m_host + QLatin1String("/genesis/j_security_check?parents=Y");
    const QUrl homeUrl(homeURL(), QUrl::StrictMode);
    const QUrl signInUrl(signInAddress, QUrl::StrictMode);
    if (!homeUrl.isValid() || !signInUrl.isValid())
        throw GenesisError::network(QStringLiteral("The Genesis host is not a valid URL."));
    requireSecureTransport(signInUrl, m_host);
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("j_username"), username);
    fields.insert(QStringLiteral("j_password"), password);
    const QByteArray body = formBody(fields);

    // The landing page only hands out the portal's session cookie: its answer is ignored.
    co_await pace();
    QNetworkReply *landing = co_await send(QNetworkRequest(homeUrl), nullptr);
    landing->deleteLater();

    co_await pace();
    QNetworkRequest signIn(signInUrl);
    signIn.setTransferTimeout(std::chrono::milliseconds(signInIdleTimeout).count());
    signIn.setHeader(QNetworkRequest::ContentTypeHeader,
                     QByteArrayLiteral("application/x-www-form-urlencoded"));
    signIn.setRawHeader("Referer", homeURL().toUtf8());
    QNetworkReply *reply = co_await send(signIn, &body);
    reply->deleteLater();

    if (failedInTransport(reply))
        throw GenesisError::network(QStringLiteral("Could not reach Genesis: ") + reply->errorString());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 500) {
        throw GenesisError::network(QStringLiteral("Genesis returned a server error (%1). "
                                                   "The portal may be down for maintenance.")
                                        .arg(status.toInt()));
    }
    if (isLoginPage(QString::fromUtf8(reply->readAll())))
        throw GenesisError::auth(QStringLiteral("Genesis rejected the username or password."));
    m_authenticated = true;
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
    QNetworkReply *reply = co_await send(QNetworkRequest(url), nullptr);
    reply->deleteLater();
    if (failedInTransport(reply))
        throw GenesisError::network(QStringLiteral("Request failed: ") + reply->errorString());
    // The status is not examined: an error page is returned like any other.
    QString text = QString::fromUtf8(reply->readAll());
    if (isLoginPage(text)) {
        m_authenticated = false;
        throw GenesisError::auth(QStringLiteral("The Genesis session expired."));
    }
    co_return text;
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
