#include "feedback/FeedbackClient.h"

#include "settings/AppSettings.h"
#include "util/FormEncoding.h"
#include "util/IsoDate.h"
#include "util/SecureTransport.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcFeedback, "brevant.feedback")

namespace FeedbackClient {

namespace {

// Belongs to the feedback page alone, not to the app's resettable settings.
constexpr QLatin1StringView lastSentKey{"brevant.feedback.lastSent"};

// The reserved example host stands in until the form is configured.
constexpr QLatin1StringView defaultHost{"https://forms.example.com"};
constexpr QLatin1StringView defaultForm{"brevant-feedback"};

bool isTrimmedAway(char32_t c)
{
    if (c == U'\t' || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029)
        return true;
    return QChar::category(c) == QChar::Separator_Space;
}

QByteArray encode(const QString &value)
{
    QByteArray out;
    for (const uint point : value.toUcs4())
        out += FormEncoding::encoded(point);
    return out;
}

QString osReleaseValue(const QString &osRelease, const QString &name)
{
    for (const QString &line : osRelease.split(QLatin1Char('\n'))) {
        if (!line.startsWith(name + QLatin1Char('=')))
            continue;
        QString value = line.mid(name.size() + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            && value.endsWith(value.front()))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// The request body as the network reads it. When a connection drops before the
// answer, Qt's HTTP layer rewinds the body and sends the request again on its
// own, and the form would take the student's message twice. This body rewinds
// only for a redirect that keeps the body (307, 308), once for each hop, so
// such a resend fails as a network error instead.
class OnceOnlyBody : public QIODevice
{
public:
    explicit OnceOnlyBody(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The reply whose answer says whether a rewind is a redirect.
    void setReply(QNetworkReply *reply) { m_reply = reply; }

    bool isSequential() const override { return true; }
    qint64 size() const override { return m_bytes.size(); }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_offset; }
    bool atEnd() const override { return m_offset >= m_bytes.size(); }
    bool reset() override
    {
        // A dropped connection leaves no status; a redirect leaves its own and a
        // new address, which a later drop on the same hop does not change.
        if (!m_reply)
            return false;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = m_reply->rawHeader("Location");
        if ((status != 307 && status != 308) || location.isEmpty() || location == m_rewoundFor)
            return false;
        m_rewoundFor = location;
        m_offset = 0;
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_offset >= m_bytes.size())
            return -1;
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_offset);
        std::memcpy(data, m_bytes.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_offset = 0;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_rewoundFor;
};

// The words for a send that got no answer. Qt words both its own time-out and an
// abort as "Operation canceled", which tells a student nothing.
QString failureText(const QNetworkReply &reply, bool pastDeadline)
{
    if (pastDeadline)
        return QStringLiteral("The request timed out");
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The request timed out");
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The connection closed before the form answered");
    default:
        return reply.errorString();
    }
}

} // namespace

QList<Kind> allKinds()
{
    return {Kind::bug, Kind::feature, Kind::other};
}

QString toString(Kind kind)
{
    switch (kind) {
    case Kind::bug: return QStringLiteral("Bug");
    case Kind::feature: return QStringLiteral("Feature idea");
    case Kind::other: return QStringLiteral("Other");
    }
    return {};
}

std::optional<Kind> kindFromString(const QString &text)
{
    for (Kind kind : allKinds()) {
        if (toString(kind) == text)
            return kind;
    }
    return std::nullopt;
}

QString symbol(Kind kind)
{
    switch (kind) {
    case Kind::bug: return QStringLiteral("ladybug.fill");
    case Kind::feature: return QStringLiteral("lightbulb.fill");
    case Kind::other: return QStringLiteral("ellipsis.bubble.fill");
    }
    return {};
}

QUrl formResponseURL()
{
    QString host = qEnvironmentVariable("BREVANT_FEEDBACK_HOST", defaultHost);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString form = qEnvironmentVariable("BREVANT_FEEDBACK_FORM", defaultForm);
    return QUrl(host + QStringLiteral("/forms/d/e/") + QString::fromLatin1(QUrl::toPercentEncoding(form))
                + QStringLiteral("/formResponse"));
}

QString appVersion(const QString &appVersionText, const QString &osRelease)
{
    const QString version = appVersionText.isEmpty() ? QStringLiteral("dev") : appVersionText;
    QString system = osReleaseValue(osRelease, QStringLiteral("NAME"));
    if (system.isEmpty())
        system = QStringLiteral("Linux");
    const QString systemVersion = osReleaseValue(osRelease, QStringLiteral("VERSION_ID"));
    if (!systemVersion.isEmpty())
        system += QLatin1Char(' ') + systemVersion;
    return QStringLiteral("Brevant ") + version + QStringLiteral(" \u00B7 ") + system;
}

QString appVersion(const QString &appVersionText)
{
    QFile file(QStringLiteral("/etc/os-release"));
    QString osRelease;
    if (file.open(QIODevice::ReadOnly))
        osRelease = QString::fromUtf8(file.read(64 * 1024));
    return appVersion(appVersionText, osRelease);
}

int characterCount(const QString &text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

QString trimmed(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = points.size();
    while (begin < end && isTrimmedAway(points[begin]))
        ++begin;
    while (end > begin && isTrimmedAway(points[end - 1]))
        --end;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData() + begin), end - begin);
}

std::optional<QDateTime> lastSentDate(const AppSettingsStore &settings)
{
    const QString text = AppSettings::stringValue(settings, lastSentKey);
    if (text.isEmpty())
        return std::nullopt;
    return IsoDate::read(text);
}

QByteArray body(Kind kind, const QString &message, const QString &contact, const QString &version)
{
    const std::pair<const char *, QString> fields[] = {
        {"entry.2083376389", toString(kind)},
        {"entry.522392607", message},
        {"entry.479450373", contact},
        {"entry.462053074", version},
    };
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += name;
        out += '=';
        out += encode(value);
    }
    return out;
}

void validate(const QString &message, const QDateTime &now, const std::optional<QDateTime> &lastSent)
{
    const int count = characterCount(trimmed(message));
    if (count < minimumLength)
        throw FeedbackError::tooShort();
    if (count > maximumLength)
        throw FeedbackError::tooLong();
    if (lastSent) {
        const double left = cooldownSeconds - lastSent->msecsTo(now) / 1000.0;
        if (left > 0)
            throw FeedbackError::tooSoon(static_cast<int>(std::ceil(left)));
    }
}

QCoro::Task<> send(AppSettingsStore &settings, Kind kind, QString message, QString contact, QString appVersionText,
                   Profile::NowSource now, QUrl endpoint, QNetworkAccessManager *network,
                   std::chrono::milliseconds deadline)
{
    validate(message, now(), lastSentDate(settings));
    if (!SecureTransport::isAllowed(endpoint))
        throw FeedbackError::network(QStringLiteral("The feedback form must be an https:// address"));

    std::unique_ptr<QNetworkAccessManager> own;
    if (!network) {
        own = std::make_unique<QNetworkAccessManager>();
        network = own.get();
    }
    const QByteArray bytes = body(kind, trimmed(message), trimmed(contact), appVersion(appVersionText));
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The body is handed over as it is read, so the length is announced up front.
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setTransferTimeout(transferTimeoutMs);
    // Every hop of a redirect meets the same rule as the form's own address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    auto *upload = new OnceOnlyBody(bytes);
    QNetworkReply *reply = network->post(request, upload);
    upload->setParent(reply);
    upload->setReply(reply);
    // Only the status counts: once a final one arrives the transfer ends. Until
    // then no more of the body than this waits in memory (Qt's HTTP thread takes
    // the limit only from a transfer that has started).
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || (status.toInt() >= 300 && status.toInt() <= 399))
            return;
        reply->setReadBufferSize(maxReplyBytes);
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        // Refused, the redirect's own status is the outcome.
        if (!SecureTransport::isAllowed(target)) {
            reply->abort();
            return;
        }
        Q_EMIT reply->redirectAllowed();
    });
    // The transfer time-out starts again with every byte; a form that trickles
    // its answer still ends here.
    bool pastDeadline = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [reply, &pastDeadline] {
        pastDeadline = true;
        reply->abort();
    });
    timer.start(deadline);
    co_await reply;
    // Deleted later, never inside the reply's own signal.
    reply->deleteLater();
    if (own)
        own.release()->deleteLater();

    // Once the form answered, its status is the outcome however the body ended:
    // a request it took must not be sent again by a student told it failed.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply->error() != QNetworkReply::NoError) {
            qCWarning(lcFeedback) << "feedback send failed:" << reply->error();
            throw FeedbackError::network(failureText(*reply, pastDeadline));
        }
        throw FeedbackError::rejected(0);
    }
    const int code = status.toInt();
    if (code < 200 || code > 299)
        throw FeedbackError::rejected(code);
    // Kept to the millisecond, so the pause after a send is the full minute.
    AppSettings::setString(settings, lastSentKey, now().toUTC().toString(Qt::ISODateWithMs));
}

} // namespace FeedbackClient
