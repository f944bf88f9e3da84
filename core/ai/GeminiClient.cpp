#include "ai/GeminiClient.h"

#include "ai/GeminiCancelled.h"
#include "ai/GeminiLineReader.h"
#include "ai/GeminiSettings.h"
#include "ai/GeminiStreamChunk.h"
#include "settings/Diagnostics.h"
#include "util/SecureTransport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimer>


#include <coroutine>
#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace {

const QString logFile = QStringLiteral("ai_log.txt");
const QString insecureAddress = QStringLiteral("The Gemini address must be an https:// address.");

// Wakes a waiting coroutine on any of the things a reader waits for (data,
// headers, the end, the reply going away, a timer, a cancel): waiting on
// readyRead alone would sleep through a reply that finishes without more data.
// However many things happen at once, the coroutine is resumed once, from the
// event loop rather than from inside the signal that woke it.
class Wake : public QObject
{
public:
    void poke()
    {
        if (!m_waiting || m_scheduled)
            return;
        m_scheduled = true;
        // Dropped with this object, so a frame that went away is never resumed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_scheduled = false;
                if (const auto waiting = std::exchange(m_waiting, {}))
                    waiting.resume();
            },
            Qt::QueuedConnection);
    }

    auto next()
    {
        struct Awaiter {
            Wake *wake;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiting) noexcept { wake->m_waiting = waiting; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    std::coroutine_handle<> m_waiting;
    bool m_scheduled = false;
};

// A call's cancel token. A token that was given and is gone counts as cancelled.
struct Cancel {
    QPointer<GeminiCancelToken> token;
    bool given = false;

    explicit Cancel(QPointer<GeminiCancelToken> t)
        : token(t)
        , given(!t.isNull())
    {
    }
    bool cancelled() const { return given && (token.isNull() || token->isCancelled()); }
    void connect(QObject *receiver, const std::function<void()> &action) const
    {
        if (token.isNull())
            return;
        QObject::connect(token, &GeminiCancelToken::cancelled, receiver, action);
        QObject::connect(token, &QObject::destroyed, receiver, action);
    }
};

// The key never leaves in a log line or an error text, even when the service
// or the network echoes it back.
QString masked(QString text, const QString &key)
{
    if (!key.isEmpty())
        text.replace(key, QStringLiteral("***"));
    return text;
}

void log(const GeminiClient &client, const QString &message)
{
    const GeminiClient::Options &options = client.options();
    if (!options.settings || options.diagnosticsFolder.isEmpty())
        return;
    const Profile::NowSource &now = options.now;
    const QString stamp = now ? now().toUTC().toString(Qt::ISODate) + QLatin1Char(' ') : QString();
    Diagnostics::append(*options.settings, options.diagnosticsFolder, stamp + message + QLatin1Char('\n'), logFile);
}

// A reply failed in transport when no HTTP answer arrived, or the connection broke
// after the headers (network-layer errors are numbered below 200). HTTP error
// statuses also set an error, but those are answers and are read as such.
bool failedInTransport(const QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError)
        return false;
    return !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || reply->error() < 200;
}

// What a transport failure means. Qt reports both an abort and its own transfer
// timeout as "operation canceled": only the caller's token makes it a cancel.
[[noreturn]] void throwTransportFailure(const QNetworkReply *reply, const Cancel &cancel, const QString &key)
{
    if (cancel.cancelled())
        throw GeminiCancelled();
    if (!reply)
        throw GeminiError::network(QStringLiteral("The connection was closed."));
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw GeminiError::network(QStringLiteral("The request timed out."));
    throw GeminiError::network(masked(reply->errorString(), key));
}

QString refusalMessage(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonValue error = document.object().value(QLatin1String("error"));
        if (error.isObject()) {
            const QJsonValue message = error.toObject().value(QLatin1String("message"));
            if (message.isString())
                return message.toString();
        }
    }
    return QString::fromUtf8(body.left(300));
}

// What the stream said about an answer that ended short of its natural end:
// a finish reason other than "STOP" (the unset default counts as none), or a
// question refused outright.
std::optional<GeminiError> stopReported(const QString &finishReason, const QString &blockReason)
{
    if (!finishReason.isEmpty() && finishReason != QLatin1String("STOP")
        && finishReason != QLatin1String("FINISH_REASON_UNSPECIFIED"))
        return GeminiError::stopped(finishReason);
    if (!blockReason.isEmpty())
        return GeminiError::blocked(blockReason);
    return std::nullopt;
}

std::chrono::milliseconds pauseBefore(qsizetype modelIndex, int tryIndex)
{
    return modelIndex == 0 && tryIndex == 1 ? 1500ms : 0ms;
}

QString wholeSeconds(const QElapsedTimer &timer)
{
    return QString::number(timer.elapsed() / 1000) + QLatin1Char('s');
}

struct Request {
    GeminiClient client;
    QString model;
    QString system;
    QList<ChatTurn> turns;
    GeminiClient::EventHandler onEvent;
    GeminiClient::Reasoning reasoning;
    Cancel cancel;
};

// One streamed request. Nothing means: refused for its thinking configuration,
// send again without it.
QCoro::Task<std::optional<GeminiClient::Answer>> streamOnce(const Request &call, bool lowThinking)
{
    const QString &key = call.client.apiKey();
    const std::optional<QUrl> url = GeminiClient::streamUrl(call.client.options().baseUrl, call.model);
    if (!url)
        throw GeminiError::network(QStringLiteral("bad model name"));
    if (!SecureTransport::isAllowed(*url))
        throw GeminiError::network(insecureAddress);
    if (call.cancel.cancelled())
        throw GeminiCancelled();

    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("x-goog-api-key"), key.toUtf8());
    // Uncompressed: pieces of the answer are passed on as they arrive, and a
    // promised length counts the bytes that are read.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    request.setTransferTimeout(int(call.client.options().transferTimeout.count()));
    // The key rides in a header: a redirect must not carry it anywhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1: its reader holds the network back once the reply's read buffer
    // is full (below), where Qt's HTTP/2 grants the server more as data arrives.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const QByteArray body = QJsonDocument(GeminiClient::requestBody(call.system, call.turns, lowThinking,
                                                                    call.reasoning))
                                .toJson(QJsonDocument::Compact);

    std::unique_ptr<QNetworkAccessManager> ownNetwork;
    QNetworkAccessManager *network = call.client.options().network.data();
    if (!network) {
        ownNetwork = std::make_unique<QNetworkAccessManager>();
        network = ownNetwork.get();
    }
    Wake wake;
    QPointer<QNetworkReply> reply = network->post(request, body);
    // Declared after the manager and the relay, so it runs first: whatever way
    // the request ends, the transfer stops and no connection stays open.
    const auto release = qScopeGuard([reply] {
        if (!reply)
            return;
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    });
    const auto poke = [&wake] { wake.poke(); };
    QObject::connect(reply, &QIODevice::readyRead, &wake, poke);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &wake, poke);
    QObject::connect(reply, &QNetworkReply::finished, &wake, poke);
    QObject::connect(reply, &QObject::destroyed, &wake, poke);
    call.cancel.connect(&wake, [reply] {
        if (reply)
            reply->abort();
    });

    const auto waitForMore = [&wake] { return wake.next(); };

    while (reply && !reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_await waitForMore();
    if (call.cancel.cancelled())
        throw GeminiCancelled();
    // Data may have arrived before a break, so a failure after the headers is
    // looked at only once that data is read.
    if (!reply || !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        throwTransportFailure(reply, call.cancel, key);
    // Qt reads ahead of this loop into the reply as fast as the network
    // delivers; a stream that never ends would fill memory while the answer is
    // still being shown. Past this much, the network waits for the reader. Qt's
    // HTTP thread takes the limit only from a transfer that has started, so it
    // is set once the answer's head is in.
    reply->setReadBufferSize(GeminiClient::readBufferBytes);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        QByteArray refusal;
        for (;;) {
            const bool ended = reply->isFinished();
            if (reply->isOpen())
                refusal += reply->read(GeminiClient::maxRefusalBytes - refusal.size());
            if (refusal.size() >= GeminiClient::maxRefusalBytes || ended)
                break;
            co_await waitForMore();
            if (!reply)
                throwTransportFailure(reply, call.cancel, key);
        }
        if (call.cancel.cancelled() || failedInTransport(reply))
            throwTransportFailure(reply, call.cancel, key);
        const QString message = masked(refusalMessage(refusal), key);
        if (status == 400 && lowThinking && message.toLower().contains(QLatin1String("think")))
            co_return std::nullopt;
        throw GeminiError::api(status, message);
    }

    if (call.onEvent)
        call.onEvent(GeminiClient::StreamEvent::thinking());

    GeminiLineReader reader;
    QString text;
    QString finishReason;
    QString blockReason;
    qint64 received = 0;
    bool tooLarge = false;
    const auto readLine = [&](const QByteArray &line) {
        if (call.cancel.cancelled())
            throw GeminiCancelled();
        const GeminiStreamChunk chunk = GeminiStreamChunk::read(line);
        if (chunk.error)
            throw GeminiError::api(chunk.error->status(), masked(chunk.error->detail(), key));
        if (!chunk.finishReason.isEmpty())
            finishReason = chunk.finishReason;
        if (!chunk.blockReason.isEmpty())
            blockReason = chunk.blockReason;
        for (const QString &piece : chunk.texts) {
            text += piece;
            if (call.onEvent)
                call.onEvent(GeminiClient::StreamEvent::answerText(text));
        }
    };
    for (;;) {
        const bool ended = !reply || reply->isFinished();
        // An aborted or timed-out reply is closed: nothing is left to read.
        if (reply && reply->isOpen()) {
            QByteArray bytes = reply->readAll();
            // What fits under the limit is still read: its text counts.
            if (const qint64 room = GeminiClient::maxStreamBytes - received; bytes.size() > room) {
                bytes.truncate(room);
                tooLarge = true;
            }
            received += bytes.size();
            for (const QByteArray &line : reader.feed(bytes))
                readLine(line);
            if (tooLarge)
                break;
        }
        if (ended)
            break;
        co_await waitForMore();
    }

    // Qt may report a connection closed mid-body as a normal end; a promised
    // length that was not reached tells the truth.
    const QVariant promised = reply ? reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    const bool shortOfPromise = promised.isValid() && received < promised.toLongLong();
    if (tooLarge || shortOfPromise || !reply || reply->error() != QNetworkReply::NoError) {
        if (call.cancel.cancelled())
            throw GeminiCancelled();
        std::optional<GeminiError> failure;
        try {
            if (tooLarge)
                throw GeminiError::tooLarge();
            if (reply && reply->error() == QNetworkReply::NoError)
                throw GeminiError::network(QStringLiteral("The connection closed before the answer was complete."));
            throwTransportFailure(reply, call.cancel, key);
        } catch (const GeminiError &error) {
            failure = error;
        }
        // Text that arrived before the break is kept, marked as cut off; with
        // nothing worth showing, the break itself is the failure.
        const QString partial = text.trimmed();
        if (partial.isEmpty())
            throw *failure;
        co_return GeminiClient::Answer{partial, call.model, failure};
    }
    if (const std::optional<QByteArray> last = reader.finish())
        readLine(*last);
    // An answer Gemini ended early keeps what it said, marked as cut off; with
    // no text, the reason is the failure rather than a bare "no answer".
    const std::optional<GeminiError> stop = stopReported(finishReason, blockReason);
    const QString answer = text.trimmed();
    if (answer.isEmpty())
        throw stop.value_or(GeminiError::empty());
    co_return GeminiClient::Answer{answer, call.model, stop};
}

// `call` is taken by reference: the caller awaits the request at once and keeps
// it alive (and GCC 12 destroys a braced temporary coroutine argument twice).
QCoro::Task<GeminiClient::Answer> stream(const Request &call)
{
    std::optional<GeminiClient::Answer> answer = co_await streamOnce(call, true);
    if (!answer)
        answer = co_await streamOnce(call, false);
    co_return *answer;
}

QCoro::Task<GeminiClient::Answer> walk(GeminiClient client, QString system, QList<ChatTurn> turns,
                                       GeminiClient::Reasoning reasoning, GeminiClient::ProgressHandler progress,
                                       GeminiClient::EventHandler onEvent, QPointer<GeminiCancelToken> token)
{
    if (client.apiKey().isEmpty())
        throw GeminiError::noKey();
    // A wrong address is no passing trouble: refuse it before any try or pause.
    const std::optional<QUrl> address = GeminiClient::streamUrl(client.options().baseUrl, client.model());
    if (address && !SecureTransport::isAllowed(*address))
        throw GeminiError::network(insecureAddress);
    const Cancel cancel(token);
    const GeminiClient::Pause pause = client.options().pause ? client.options().pause : &GeminiClient::wait;
    const QStringList chain = GeminiClient::modelChain(client.model());
    std::optional<GeminiError> last;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString &model = chain.at(i);
        const int tries = i == 0 ? 2 : 1;
        for (int j = 0; j < tries; ++j) {
            if (cancel.cancelled())
                throw GeminiCancelled();
            if (const auto duration = pauseBefore(i, j); duration > 0ms)
                co_await pause(duration, cancel.token);
            const bool retry = i > 0 || j > 0;
            if (onEvent)
                onEvent(GeminiClient::StreamEvent::connecting(model, retry));
            if (progress) {
                progress(retry ? QStringLiteral("Google is busy, trying ") + model + QStringLiteral("…")
                               : QStringLiteral("Connecting to Gemini…"));
            }
            const QString attempt = model + QStringLiteral(" try ") + QString::number(j + 1) + QStringLiteral(": ");
            QElapsedTimer started;
            started.start();
            try {
                const Request call{client, model, system, turns, onEvent, reasoning, cancel};
                GeminiClient::Answer answer = co_await stream(call);
                QString line = attempt + QStringLiteral("200 in ") + wholeSeconds(started);
                if (answer.cutOff)
                    line += QStringLiteral(", cut off: ") + answer.cutOff->message();
                log(client, masked(line, client.apiKey()));
                co_return answer;
            } catch (const GeminiCancelled &cancelled) {
                log(client,
                    attempt + QString::fromUtf8(cancelled.what()) + QStringLiteral(" after ") + wholeSeconds(started));
                throw;
            } catch (const GeminiError &error) {
                const QString status = error.kind() == GeminiError::Kind::api
                    ? QStringLiteral("HTTP ") + QString::number(error.status()) + QLatin1Char(' ')
                    : QString();
                log(client, masked(attempt + status + error.message() + QStringLiteral(" after ")
                                       + wholeSeconds(started),
                                   client.apiKey()));
                if (!GeminiClient::isTransient(error))
                    throw;
                last = error;
                // A rate limit holds for the model: its second try would only hit it again.
                if (error.kind() == GeminiError::Kind::api && error.status() == 429)
                    break;
            }
        }
    }
    throw *last;
}

} // namespace

GeminiClient::GeminiClient(QString apiKey, QString model)
    : GeminiClient(std::move(apiKey), std::move(model), Options())
{
}

GeminiClient::GeminiClient(QString apiKey, QString model, Options options)
    : m_apiKey(std::move(apiKey))
    , m_model(std::move(model))
    , m_options(std::move(options))
{
}

QString GeminiClient::toString(Reasoning reasoning)
{
    return reasoning == Reasoning::quick ? QStringLiteral("low") : QStringLiteral("medium");
}

QCoro::Task<GeminiClient::Answer> GeminiClient::generateReporting(QString system, QList<ChatTurn> turns,
                                                                  Reasoning reasoning, ProgressHandler progress,
                                                                  EventHandler onEvent,
                                                                  QPointer<GeminiCancelToken> cancel) const
{
    // The walk gets its own copy of the client, so the call may outlive this object.
    return walk(*this, std::move(system), std::move(turns), reasoning, std::move(progress), std::move(onEvent),
                cancel);
}

QCoro::Task<QString> GeminiClient::generate(QString system, QList<ChatTurn> turns,
                                            QPointer<GeminiCancelToken> cancel) const
{
    const Answer answer = co_await walk(*this, std::move(system), std::move(turns), Reasoning::quick, {}, {}, cancel);
    if (answer.cutOff)
        throw *answer.cutOff;
    co_return answer.text;
}

QJsonObject GeminiClient::requestBody(const QString &system, const QList<ChatTurn> &turns, bool lowThinking,
                                      Reasoning reasoning)
{
    QJsonArray contents;
    for (const ChatTurn &turn : turns) {
        QJsonArray parts;
        for (const QByteArray &image : turn.images) {
            parts.append(QJsonObject{{QStringLiteral("inlineData"),
                                      QJsonObject{{QStringLiteral("mimeType"), QStringLiteral("image/jpeg")},
                                                  {QStringLiteral("data"), QString::fromLatin1(image.toBase64())}}}});
        }
        parts.append(QJsonObject{{QStringLiteral("text"), turn.text}});
        contents.append(QJsonObject{{QStringLiteral("role"), ChatTurn::roleToString(turn.role)},
                                    {QStringLiteral("parts"), parts}});
    }
    QJsonObject body{
        {QStringLiteral("systemInstruction"),
         QJsonObject{{QStringLiteral("parts"), QJsonArray{QJsonObject{{QStringLiteral("text"), system}}}}}},
        {QStringLiteral("contents"), contents},
    };
    if (lowThinking) {
        body.insert(QStringLiteral("generationConfig"),
                    QJsonObject{{QStringLiteral("thinkingConfig"),
                                 QJsonObject{{QStringLiteral("thinkingLevel"), toString(reasoning)},
                                             {QStringLiteral("includeThoughts"), true}}}});
    }
    return body;
}

QString GeminiClient::text(const QJsonObject &response)
{
    QString joined;
    for (const QJsonObject &part : GeminiStreamChunk::parts(response)) {
        const QJsonValue text = part.value(QLatin1String("text"));
        if (!GeminiStreamChunk::isThought(part) && text.isString())
            joined += text.toString();
    }
    return joined.trimmed();
}

QStringList GeminiClient::modelChain(const QString &primary)
{
    QStringList chain{primary};
    for (const QString &fallback : GeminiSettings::fallbackModels()) {
        if (fallback != primary)
            chain.append(fallback);
    }
    return chain;
}

bool GeminiClient::isTransient(const GeminiError &error)
{
    switch (error.kind()) {
    case GeminiError::Kind::api: {
        const int status = error.status();
        return status == 429 || status == 500 || status == 502 || status == 503 || status == 504;
    }
    case GeminiError::Kind::network:
        return !error.isFinal();
    case GeminiError::Kind::noKey:
    case GeminiError::Kind::empty:
    case GeminiError::Kind::stopped:
    case GeminiError::Kind::blocked:
        return false;
    }
    return false;
}

std::optional<QUrl> GeminiClient::streamUrl(const QUrl &baseUrl, const QString &model)
{
    // The characters a path may hold as they are; everything else, "?", "#",
    // "%" and any non-ASCII letter included, is percent-encoded.
    const QByteArray name = model.toUtf8().toPercentEncoding("!$&'()*+,/:;=@");
    QByteArray base = baseUrl.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (base.endsWith('/'))
        base.chop(1);
    const QUrl url = QUrl::fromEncoded(base + "/v1beta/models/" + name + ":streamGenerateContent?alt=sse",
                                       QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl GeminiClient::defaultBaseUrl()
{
    const QString configured = qEnvironmentVariable("BREVANT_GEMINI_BASE_URL").trimmed();
    if (!configured.isEmpty())
        return QUrl(configured);
    return QUrl(QStringLiteral("https://generativelanguage.googleapis.com"));
}

QCoro::Task<void> GeminiClient::wait(std::chrono::milliseconds duration, QPointer<GeminiCancelToken> cancel)
{
    const Cancel state(cancel);
    if (state.cancelled())
        co_return;
    Wake wake;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &wake, [&wake] { wake.poke(); });
    state.connect(&wake, [&wake] { wake.poke(); });
    timer.start(duration);
    co_await wake.next();
}
