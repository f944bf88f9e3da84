/*
 * Fetches the update feed, compares its version with the running one and publishes the outcome
 * through the properties. A user's request and the automatic timer both lead to check, which
 * awaits fetch; fetch hands a complete body to read, and finish stores the outcome and decides
 * whether the dialog appears. check does not test m_checking itself, so its callers must do so
 * first to keep two checks from overlapping. The object may be destroyed while a check is
 * suspended, so check looks at a QPointer before it touches members again.
 */
#include "updater/UpdateChecker.h"

#include "updater/UpdateLogging.h"
#include "updater/VersionNumber.h"
#include "util/SecureTransport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace {

// What went wrong while the feed was on its way; shared with the reply's handlers,
// which may outlive the coroutine by a moment.
struct TransferFlags {
    // Each handler sets its flag before it aborts the reply, because the abort itself says nothing
    // of the reason.
    bool tooLarge = false;
    bool timedOut = false;
    bool redirectRefused = false;
};

bool isHttpsAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty();
}

} // namespace

QString UpdateChecker::feedFromEnvironment()
{
    return qEnvironmentVariable("BREVANT_UPDATE_FEED").trimmed();
}

UpdateChecker::UpdateChecker(QString feed, QString currentVersion, Schedule schedule, QObject *parent)
    : QObject(parent)
    , m_feed(std::move(feed))
    , m_currentVersion(std::move(currentVersion))
    , m_schedule(schedule)
    // A child, not a member: it goes (aborting its replies) only after QPointers to
    // this object read null, so a check resumed by that abort sees it is gone.
    , m_network(new QNetworkAccessManager(this))
{
}

UpdateChecker::~UpdateChecker() = default;

QString UpdateChecker::title() const
{
    // A running check hides the last result.
    if (m_checking)
        return QStringLiteral("Checking for Updates…");
    switch (m_result) {
    case Result::None:
        return QStringLiteral("Check for Updates");
    case Result::NotConfigured:
        return QStringLiteral("Updates Are Not Set Up");
    case Result::UpToDate:
        return QStringLiteral("You're Up to Date");
    case Result::UpdateAvailable:
        return QStringLiteral("A New Version of Brevant Is Available");
    case Result::Failed:
        return QStringLiteral("Couldn't Check for Updates");
    }
    return {};
}

void UpdateChecker::setPresented(bool presented)
{
    if (m_presented == presented)
        return;
    m_presented = presented;
    Q_EMIT presentedChanged();
}

void UpdateChecker::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    Q_EMIT stateChanged();
}

void UpdateChecker::checkForUpdates()
{
    // Presented before the test below, so a quiet check already under way shows its progress and
    // result in the dialog.
    setPresented(true);
    if (!m_checking)
        check(true);
}

void UpdateChecker::startAutomaticChecks()
{
    if (m_feed.isEmpty() || m_automaticStarted)
        return;
    m_automaticStarted = true;
    auto *timer = new QTimer(this);
    // The timer repeats: it first fires after firstCheck, and the handler then switches it to the
    // longer interval. By default that is 10 seconds after the start, then once in 24 hours.
    timer->setInterval(m_schedule.firstCheck);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->setInterval(m_schedule.interval);
        // A tick that meets a running check is skipped; the next comes one interval later.
        if (!m_checking)
            check(false);
    });
    timer->start();
}

QCoro::Task<> UpdateChecker::check(bool userInitiated)
{
    // A QCoro task starts running when called, so this answer is complete before check returns to
    // its caller.
    if (m_feed.isEmpty()) {
        finish({Result::NotConfigured,
                QStringLiteral("No update feed is configured. Set BREVANT_UPDATE_FEED to the https:// address of "
                               "an update feed to check for new versions."),
                {}, {}, {}},
               userInitiated);
        co_return;
    }
    // Refused before anything leaves this computer.
    if (!SecureTransport::isAllowed(QUrl(m_feed))) {
        qCWarning(lcUpdates) << "refusing a non-HTTPS update feed" << m_feed;
        finish({Result::Failed, QStringLiteral("The update feed must be an https:// address."), {}, {}, {}},
               userInitiated);
        co_return;
    }

    // The old outcome is cleared before setChecking emits stateChanged, so that one signal
    // announces both the empty fields and the running check.
    m_result = Result::None;
    m_message.clear();
    m_latestVersion.clear();
    m_notes.clear();
    m_downloadAddress.clear();
    setChecking(true);
    // Lives in the coroutine's frame, not in the object, so it can still be read after the object
    // is gone.
    QPointer<UpdateChecker> self(this);
    const Outcome outcome = co_await fetch();
    if (!self)
        co_return;
    // Cleared before finish, so a slot on checkFinished sees no check running and may start
    // another.
    setChecking(false);
    finish(outcome, userInitiated);
}

QCoro::Task<UpdateChecker::Outcome> UpdateChecker::fetch()
{
    QNetworkRequest request{QUrl(m_feed)};
    // Each redirect must meet the same rule as the feed itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network->get(request);

    auto flags = std::make_shared<TransferFlags>();
    // Under the user-verified policy the reply waits at a redirect until redirectAllowed is
    // emitted.
    connect(reply, &QNetworkReply::redirected, reply, [reply, flags](const QUrl &target) {
        if (SecureTransport::isAllowed(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            flags->redirectRefused = true;
            reply->abort();
        }
    });
    // A declared length over the limit stops the transfer early. With no declared length `total`
    // is -1, and the bytes received so far decide.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, flags](qint64 received, qint64 total) {
        if (received > maxFeedBytes || total > maxFeedBytes) {
            flags->tooLarge = true;
            reply->abort();
        }
    });
    // The limit covers the whole transfer, redirects included. With the reply as context, the
    // timer does nothing once the reply is deleted.
    QTimer::singleShot(timeout, reply, [reply, flags] {
        flags->timedOut = true;
        reply->abort();
    });

    co_await reply;
    reply->deleteLater();

    const auto failure = [](const QString &message) { return Outcome{Result::Failed, message, {}, {}, {}}; };
    // The flags come first: an aborted reply also carries an error, and its general text would
    // hide the real cause.
    if (flags->redirectRefused)
        co_return failure(QStringLiteral("The update feed redirected to an address that is not https://."));
    if (flags->tooLarge)
        co_return failure(QStringLiteral("The update feed is larger than 64 KB."));
    if (flags->timedOut)
        co_return failure(QStringLiteral("The update feed did not answer within 15 seconds."));
    // Tested before the reply's error, since Qt reports a 404 as an error as well and the status
    // says more. Without any HTTP response the attribute is invalid and the error below is used.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        co_return failure(QStringLiteral("The update feed answered with HTTP status %1.").arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError) {
        co_return failure(QStringLiteral("Couldn't reach the update feed: %1").arg(reply->errorString()));
    }
    // One byte more than allowed is requested: a body of 65536 bytes passes, while a 65537th byte
    // shows that it is too long.
    const QByteArray body = reply->read(maxFeedBytes + 1);
    if (body.size() > maxFeedBytes)
        co_return failure(QStringLiteral("The update feed is larger than 64 KB."));
    co_return read(body);
}

// Works on the body and m_currentVersion alone, without network or state changes. Tests run from
// the outer form inwards, and the first one that fails supplies the message.
UpdateChecker::Outcome UpdateChecker::read(const QByteArray &body) const
{
    const auto failure = [](const QString &message) { return Outcome{Result::Failed, message, {}, {}, {}}; };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return failure(QStringLiteral("The update feed is not valid JSON."));
    if (!document.isObject())
        return failure(QStringLiteral("The update feed is not a JSON object."));
    const QJsonObject feed = document.object();
    // toString gives an empty string for an absent value and for one of another type, so a version
    // written as the number 2.2 counts as missing.
    const QString version = feed.value(QLatin1String("version")).toString();
    const QString address = feed.value(QLatin1String("address")).toString();
    if (version.isEmpty())
        return failure(QStringLiteral("The update feed names no version."));
    if (address.isEmpty())
        return failure(QStringLiteral("The update feed names no download address."));

    const auto order = VersionNumber::compare(version, m_currentVersion);
    if (!order)
        return failure(QStringLiteral("The update feed's version \"%1\" is not a version number.").arg(version));
    // The address is only ever handed to the browser, and only over https.
    if (!isHttpsAddress(QUrl(address, QUrl::StrictMode)))
        return failure(QStringLiteral("The update feed's download address is not an https:// address."));
    // A feed older than the running version also counts as up to date: 2.1 in the feed against a
    // running 2.2 gives a negative order. The address was checked before this, so a bad one fails
    // in that case too.
    if (*order <= 0) {
        return {Result::UpToDate, QStringLiteral("Brevant %1 is the newest version.").arg(m_currentVersion), {}, {},
                {}};
    }
    return {Result::UpdateAvailable,
            QStringLiteral("Brevant %1 is available. You have version %2.").arg(version, m_currentVersion), version,
            feed.value(QLatin1String("notes")).toString(), address};
}

void UpdateChecker::finish(const Outcome &outcome, bool userInitiated)
{
    m_result = outcome.result;
    m_message = outcome.message;
    m_latestVersion = outcome.version;
    m_notes = outcome.notes;
    m_downloadAddress = outcome.address;
    Q_EMIT stateChanged();
    // A quiet check that finds an announced version takes neither branch and leaves the dialog as
    // it is. The same find by a user's check takes the second.
    if (outcome.result == Result::UpdateAvailable && outcome.version != m_announcedVersion) {
        // Quiet checks bring up each new version once per run, not once a day.
        m_announcedVersion = outcome.version;
        setPresented(true);
    } else if (userInitiated) {
        setPresented(true);
    }
    // Comes last, when result and dialog state are already set.
    Q_EMIT checkFinished();
}
