/*
 * Serves scripted model answers over loopback HTTP, so a client can be tested without the real
 * service. Tests queue replies per model; each incoming request is recorded and checked under one
 * lock, then takes the next reply from its model's queue, or asks the responder when the queue is
 * empty. A reply with status 200 is streamed piece by piece as server-sent events after the lock
 * is released, and other statuses are sent whole. A stop flag, polled by waiting streams, lets the
 * server shut down promptly.
 */
#include "fakes/FakeGemini.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace {

const std::string modelsPrefix = "/v1beta/models/";
const std::string streamSuffix = ":streamGenerateContent";

// Header names are case-insensitive, so they are stored in lower case and looked up that way. The
// unsigned char parameter matters, as tolower() is undefined for negative values.
std::string lowerCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Compact output holds no line breaks, which keeps an event's JSON on a single "data:" line.
std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

std::string statusName(int status)
{
    switch (status) {
    case 400:
        return "INVALID_ARGUMENT";
    case 401:
        return "UNAUTHENTICATED";
    case 403:
        return "PERMISSION_DENIED";
    case 404:
        return "NOT_FOUND";
    case 429:
        return "RESOURCE_EXHAUSTED";
    case 503:
        return "UNAVAILABLE";
    default:
        return "UNKNOWN";
    }
}

} // namespace

std::string FakeGemini::Request::header(const std::string &lowerCaseName) const
{
    // An absent header reads as empty, so a request without the key is refused just like one with
    // a wrong key.
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

FakeGemini::Reply FakeGemini::Reply::refusal(int status, const std::string &message)
{
    // refusal(429, "slow") gives
    // {"error":{"code":429,"message":"slow","status":"RESOURCE_EXHAUSTED"}}.
    const QJsonObject error{{QStringLiteral("code"), status},
                            {QStringLiteral("message"), QString::fromStdString(message)},
                            {QStringLiteral("status"), QString::fromStdString(statusName(status))}};
    return refusalBody(status, compact(QJsonObject{{QStringLiteral("error"), error}}));
}

FakeGemini::Reply FakeGemini::Reply::refusalBody(int status, std::string body)
{
    // The body is sent unchanged, so a test can also pass text that is not JSON.
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

FakeGemini::Reply FakeGemini::Reply::answer(const std::vector<std::string> &texts, std::chrono::milliseconds gap)
{
    Reply reply;
    // Each text becomes an event of its own and only the first goes out without waiting: three
    // texts with a gap of 50 ms take about 100 ms.
    for (const std::string &text : texts)
        reply.pieces.push_back({event({text}), reply.pieces.empty() ? std::chrono::milliseconds(0) : gap});
    return reply;
}

FakeGemini::Reply FakeGemini::Reply::raw(std::vector<Piece> pieces)
{
    // The pieces are written byte for byte, so a test can cut an event, or even a character, in
    // two.
    Reply reply;
    reply.pieces = std::move(pieces);
    return reply;
}

FakeGemini::Reply FakeGemini::Reply::then(End how) const
{
    // Works on a copy, so it can be chained onto a builder and leaves the original reply
    // unchanged.
    Reply reply = *this;
    reply.end = how;
    return reply;
}

std::string FakeGemini::event(const std::vector<std::string> &texts, bool thought)
{
    // All the texts become parts of one candidate in one event, and the thought mark goes on each
    // of them. The blank line at the end is what closes a server-sent event.
    QJsonArray parts;
    for (const std::string &text : texts) {
        QJsonObject part{{QStringLiteral("text"), QString::fromStdString(text)}};
        if (thought)
            part.insert(QStringLiteral("thought"), true);
        parts.append(part);
    }
    const QJsonObject candidate{
        {QStringLiteral("content"), QJsonObject{{QStringLiteral("parts"), parts}, {QStringLiteral("role"), "model"}}},
        {QStringLiteral("index"), 0}};
    return "data: " + compact(QJsonObject{{QStringLiteral("candidates"), QJsonArray{candidate}}}) + "\r\n\r\n";
}

std::string FakeGemini::errorEvent(const std::string &json)
{
    // The JSON is pasted in without parsing, so the caller answers for its form.
    return "data: {\"error\": " + json + "}\r\n\r\n";
}

std::string FakeGemini::finishEvent(const std::string &reason)
{
    // This candidate carries no content, only the reason and its index.
    const QJsonObject candidate{{QStringLiteral("finishReason"), QString::fromStdString(reason)},
                                {QStringLiteral("index"), 0}};
    return "data: " + compact(QJsonObject{{QStringLiteral("candidates"), QJsonArray{candidate}}}) + "\r\n\r\n";
}

std::string FakeGemini::blockedEvent(const std::string &reason)
{
    // A blocked prompt has no candidates at all, just the feedback object.
    const QJsonObject feedback{{QStringLiteral("blockReason"), QString::fromStdString(reason)}};
    return "data: " + compact(QJsonObject{{QStringLiteral("promptFeedback"), feedback}}) + "\r\n\r\n";
}

FakeGemini::FakeGemini()
    : m_stopping(std::make_shared<std::atomic<bool>>(false))
{
}

FakeGemini::~FakeGemini()
{
    stop();
}

bool FakeGemini::start(int port)
{
    // Stopping first makes a restart possible, but it also raises the flag. The flag must be
    // lowered afterwards, or pause() would fail at once and cut off every stream. Scripts and
    // recorded requests survive a restart.
    stop();
    m_stopping->store(false);
    return m_server.start([this](httplib::Server &server) {
        // One request per connection: an idle kept-alive connection would hold stop() for seconds.
        server.set_keep_alive_max_count(1);
        LoopbackServer::routeEverything(server, [this](const httplib::Request &request, httplib::Response &response) {
            handle(request, response);
        });
    }, port);
}

void FakeGemini::stop()
{
    // Stalled and slow streams end first, so the server's threads can be joined.
    m_stopping->store(true);
    m_server.stop();
}

QString FakeGemini::baseUrl() const
{
    return m_server.origin();
}

void FakeGemini::setApiKey(std::string key)
{
    std::lock_guard lock(m_mutex);
    m_apiKey = std::move(key);
}

void FakeGemini::script(const std::string &model, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Replies for one model are used up in the order they were scripted; other models' queues are
    // not affected.
    m_scripts[model].push_back(std::move(reply));
}

std::vector<FakeGemini::Request> FakeGemini::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> FakeGemini::unexpected() const
{
    std::lock_guard lock(m_mutex);
    return m_unexpected;
}

std::size_t FakeGemini::unused() const
{
    std::lock_guard lock(m_mutex);
    // Adds up what is left in all queues, so a test can assert that every scripted reply was
    // fetched.
    std::size_t count = 0;
    for (const auto &[model, queue] : m_scripts)
        count += queue.size();
    return count;
}

void FakeGemini::setObserver(std::function<void(const Request &)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void FakeGemini::setResponder(std::function<Reply(const Request &)> responder)
{
    // The responder is later called with m_mutex held, so it must not call script(), requests() or
    // other methods that take this lock.
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

void FakeGemini::flag(const std::string &what, httplib::Response &response)
{
    // Loud: on stderr at once, and kept for the test to assert on.
    std::cerr << "FakeGemini: " << what << std::endl;
    // Appended without locking: the caller must already hold m_mutex, as handle() does.
    m_unexpected.push_back(what);
    response.status = 404;
    response.set_content("FakeGemini: " + what, "text/plain");
}

bool FakeGemini::pause(std::chrono::milliseconds duration) const
{
    // Waits in steps of 2 ms so that stop() is noticed quickly. False means the server is
    // stopping, and a duration of zero skips the wait but still checks the flag.
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
        if (m_stopping->load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !m_stopping->load();
}

void FakeGemini::handle(const httplib::Request &in, httplib::Response &response)
{
    Request request;
    request.method = in.method;
    request.target = in.target;
    request.path = in.path;
    request.body = in.body;
    request.arrival = std::chrono::steady_clock::now();
    for (const auto &[name, value] : in.headers)
        request.headers.emplace(lowerCased(name), value);
    // The size check comes before the subtraction, which would wrap around on a shorter path. In
    // "/v1beta/models/m1:streamGenerateContent" the prefix takes 15 characters and the suffix 22
    // of 39, which leaves "m1".
    const bool modelPath = in.path.rfind(modelsPrefix, 0) == 0 && in.path.size() > streamSuffix.size()
        && in.path.compare(in.path.size() - streamSuffix.size(), streamSuffix.size(), streamSuffix) == 0;
    if (modelPath)
        request.model = in.path.substr(modelsPrefix.size(), in.path.size() - modelsPrefix.size() - streamSuffix.size());

    std::function<void(const Request &)> observer;
    std::optional<Reply> reply;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        observer = m_observer;
        // Checked first, so a key in the address is reported even when the rest of the request is
        // in order. Without a configured key, neither this check nor the header check applies.
        if (!m_apiKey.empty() && (in.target.find(m_apiKey) != std::string::npos || in.has_param("key"))) {
            flag("API key in the address " + in.target, response);
        } else if (in.method != "POST" || !modelPath || in.get_param_value("alt") != "sse") {
            flag("unexpected request " + in.method + " " + in.target, response);
        } else if (!m_apiKey.empty() && request.header("x-goog-api-key") != m_apiKey) {
            // The service's own refusal of a wrong key; nothing scripted is used up.
            const Reply refused = Reply::refusal(400, "API key not valid. Please pass a valid API key.");
            response.status = refused.status;
            response.set_content(refused.body, "application/json");
        } else if (auto queue = m_scripts.find(request.model); queue == m_scripts.end() || queue->second.empty()) {
            if (m_responder)
                reply = m_responder(request);
            else
                flag("nothing scripted for model \"" + request.model + "\"", response);
        } else {
            // Moved out and removed while the lock is held, so two simultaneous requests cannot
            // get the same reply.
            reply = std::move(queue->second.front());
            queue->second.pop_front();
        }
    }
    // Called on the copy after the lock is released, so an observer may use the locking methods.
    // It also sees flagged and refused requests, and runs before any of a scripted reply is sent.
    if (observer)
        observer(request);
    // No reply means the response was already filled in above, by flag() or by the key refusal.
    if (!reply)
        return;

    for (const auto &[name, value] : reply->headers)
        response.set_header(name, value);
    if (reply->status != 200) {
        response.status = reply->status;
        response.set_content(reply->body, "application/json; charset=UTF-8");
        return;
    }
    response.status = 200;
    // Kept aside, like the size below, because the reply is moved into the stream's closure before
    // they are needed.
    const Reply::End end = reply->end;
    // Starts at one so the promised length is never reached: pieces of 10 and 5 bytes promise 16
    // and deliver 15.
    std::size_t size = 1;
    for (const Piece &piece : reply->pieces)
        size += piece.bytes.size();
    // The closure owns the script, since the server runs it after handle() has returned.
    const auto stream = [this, script = std::move(*reply)](size_t offset, httplib::DataSink &sink) {
        // A provider is asked again until it is done; the script plays once.
        if (offset > 0)
            return false;
        for (const Piece &piece : script.pieces) {
            // The delay comes before its piece. A stop during the wait or a failed write ends the
            // stream early.
            if (!pause(piece.delay) || !sink.write(piece.bytes.data(), piece.bytes.size()))
                return false;
            // Counts a piece only once its write succeeded.
            m_streamed += piece.bytes.size();
        }
        switch (script.end) {
        case Reply::End::complete:
            sink.done();
            return true;
        case Reply::End::drop:
            return false;
        case Reply::End::stall:
            // Keeps the connection open without sending anything until stop() raises the flag.
            while (pause(std::chrono::milliseconds(20))) {
            }
            return false;
        }
        return false;
    };
    if (end == Reply::End::complete) {
        // With chunked transfer, done() sends the closing chunk, by which the client knows the
        // answer is complete.
        response.set_chunked_content_provider("text/event-stream", stream);
    } else {
        // A length promised and never reached: the client cannot take the break
        // for the end of the answer.
        response.set_content_provider(size, "text/event-stream",
                                      [stream](size_t offset, size_t, httplib::DataSink &sink) {
                                          return stream(offset, sink);
                                      });
    }
}
