#pragma once

#include "ai/ChatTurn.h"
#include "ai/GeminiCancelToken.h"
#include "ai/GeminiError.h"
#include "settings/Profile.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

// Asks Google's Gemini API for an answer with the student's own key, streamed as
// server-sent events so the screen can show the text as it arrives. One call
// walks the model chain: the primary model gets a second try after a short pause
// when Google is busy, a rate limit moves straight on to the next model, and
// errors another try cannot mend end the call at once. Each try leaves one line
// in the diagnostics file "ai_log.txt" (written only while diagnostics are on).
//
// The key travels only in the "x-goog-api-key" header: never in an address, a
// log line or an error text. Requests go to https, or plain http to this
// computer only, and are never redirected. Everything runs on the calling
// thread's event loop; callbacks are called there, in order.
class GeminiClient
{
public:
    // The thinking level sent with a request.
    enum class Reasoning { quick, careful };
    // "low" for quick, "medium" for careful.
    static QString toString(Reasoning reasoning);

    // What a call reports while it runs.
    struct StreamEvent {
        enum class Kind {
            connecting, // a try with `model` is about to start; `retry` false only for the call's first try
            thinking,   // the service accepted the request; no answer text yet
            text,       // `text` holds the whole answer so far
        };
        Kind kind = Kind::thinking;
        QString model;
        bool retry = false;
        QString text;

        static StreamEvent connecting(const QString &model, bool retry) { return {Kind::connecting, model, retry, {}}; }
        static StreamEvent thinking() { return {Kind::thinking, {}, false, {}}; }
        static StreamEvent answerText(const QString &text) { return {Kind::text, {}, false, text}; }
        bool operator==(const StreamEvent &) const = default;
    };

    // The answer of a call. When the connection broke after some text had
    // arrived, or Gemini itself ended the answer early (a safety filter, its
    // length limit), `text` is what arrived and `cutOff` the error that cut it
    // (GeminiError::stopped for Gemini's own stop), so the caller can say the
    // answer is incomplete.
    struct Answer {
        QString text;  // trimmed
        QString model; // the model that gave it
        std::optional<GeminiError> cutOff;
    };

    using EventHandler = std::function<void(const StreamEvent &)>;
    using ProgressHandler = std::function<void(const QString &)>;
    // Waits `duration` before a retry; must end early, without an error, once
    // the token (when there is one) is cancelled or destroyed.
    using Pause = std::function<QCoro::Task<void>(std::chrono::milliseconds duration,
                                                  QPointer<GeminiCancelToken> cancel)>;

    struct Options {
        // The service's origin; the API path is appended to it.
        QUrl baseUrl = GeminiClient::defaultBaseUrl();
        // None: each request gets a manager of its own.
        QPointer<QNetworkAccessManager> network;
        // None: GeminiClient::wait.
        Pause pause;
        // A transfer that receives nothing for this long fails as a network error.
        std::chrono::milliseconds transferTimeout{30000};
        // The clock that stamps the lines of the diagnostic log; none leaves them unstamped.
        Profile::NowSource now;
        // The store whose diagnostics switch allows the log, and the diagnostics
        // folder the log is kept in (the profile's); either missing keeps no log.
        const AppSettingsStore *settings = nullptr;
        QString diagnosticsFolder;
    };

    // An answer stream larger than this is cut off as GeminiError::tooLarge().
    static constexpr qint64 maxStreamBytes = 8 * 1024 * 1024;
    // The most that waits in a reply, read from the network but not yet by the client.
    static constexpr qint64 readBufferBytes = 256 * 1024;
    // The most of a refused request's body that is read.
    static constexpr qsizetype maxRefusalBytes = 4001;

    GeminiClient(QString apiKey, QString model);
    GeminiClient(QString apiKey, QString model, Options options);

    const QString &apiKey() const { return m_apiKey; }
    const QString &model() const { return m_model; }
    const Options &options() const { return m_options; }

    // Asks for an answer to the turns under the system instruction, walking the
    // model chain. `progress` gets "Connecting to Gemini…" before the first try
    // and "Google is busy, trying <model>…" before each later one; `onEvent`
    // gets the stream events. Throws GeminiError::noKey() for an empty key
    // without a request, another GeminiError when no model answered (the last
    // error after transient ones), GeminiCancelled once `cancel` is cancelled.
    QCoro::Task<Answer> generateReporting(QString system, QList<ChatTurn> turns, Reasoning reasoning,
                                          ProgressHandler progress = {}, EventHandler onEvent = {},
                                          QPointer<GeminiCancelToken> cancel = {}) const;
    // The same walk with quick reasoning and no callbacks; only the text. An
    // answer cut off is thrown as the error that cut it, so that a caller
    // without a way to say "incomplete" never takes it as whole.
    QCoro::Task<QString> generate(QString system, QList<ChatTurn> turns,
                                  QPointer<GeminiCancelToken> cancel = {}) const;

    // The JSON body of one request. `lowThinking` adds the thinking configuration.
    static QJsonObject requestBody(const QString &system, const QList<ChatTurn> &turns, bool lowThinking,
                                   Reasoning reasoning);
    // The answer text of a complete (not streamed) response: the first
    // candidate's non-thought texts joined and trimmed; empty when there are none.
    static QString text(const QJsonObject &response);
    // The primary, then each fallback model that differs from it.
    static QStringList modelChain(const QString &primary);
    // Whether another try may mend the error: 429, 500, 502, 503, 504 and network
    // errors other than a final one (an answer too large).
    static bool isTransient(const GeminiError &error);
    // The streaming address of `model` under `baseUrl`, the name percent-encoded
    // as a path segment; nothing when no valid address results.
    static std::optional<QUrl> streamUrl(const QUrl &baseUrl, const QString &model);
    // BREVANT_GEMINI_BASE_URL when set (it points a test run at a local fake),
    // else the provider's https origin.
    static QUrl defaultBaseUrl();
    // The pause used when the options name none: a timer that ends early when
    // `cancel` is cancelled or destroyed.
    static QCoro::Task<void> wait(std::chrono::milliseconds duration, QPointer<GeminiCancelToken> cancel);

private:
    QString m_apiKey;
    QString m_model;
    Options m_options;
};
