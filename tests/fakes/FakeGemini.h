#pragma once

#include "fakes/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QString>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// A stand-in for Gemini's streaming endpoint on 127.0.0.1. Each model has a queue
// of scripted replies, taken one per request: a refusal, an event stream sent in
// pieces with delays, a stream that breaks off, or one that stalls. It records
// every request as it arrived and complains loudly about a request nobody
// scripted, a wrong path or method, and an API key anywhere in an address.
// Runs its server on a thread of its own, so tests drive it in-process.
class FakeGemini
{
public:
    struct Request {
        std::string method;
        std::string target; // raw, as sent: "%20" stays "%20"
        std::string path;   // decoded
        std::string model;  // decoded, from the path; empty when the path is not a model's
        std::multimap<std::string, std::string> headers; // names lower-cased
        std::string body;
        std::chrono::steady_clock::time_point arrival;

        std::string header(const std::string &lowerCaseName) const;
    };

    // One piece of a streamed body, sent after `delay`.
    struct Piece {
        std::string bytes;
        std::chrono::milliseconds delay{0};
    };

    struct Reply {
        enum class End {
            complete, // the stream ends properly
            drop,     // the connection closes mid-stream
            stall,    // nothing more is sent until the client gives up or the fake stops
        };
        int status = 200;
        std::string body;          // a refusal's body
        std::vector<Piece> pieces; // a stream's pieces, status 200
        End end = End::complete;
        std::multimap<std::string, std::string> headers; // extra response headers

        // Refusal with the service's error object {"error": {"code", "message", "status"}}.
        static Reply refusal(int status, const std::string &message);
        // Refusal with exactly this body.
        static Reply refusalBody(int status, std::string body);
        // A stream of one event per text, each the way the service words a chunk.
        static Reply answer(const std::vector<std::string> &texts, std::chrono::milliseconds gap = {});
        // A stream of these exact pieces.
        static Reply raw(std::vector<Piece> pieces);
        Reply then(End how) const;
    };

    // One "data:" event carrying `texts` as parts of the first candidate;
    // `thought` marks every part as thinking.
    static std::string event(const std::vector<std::string> &texts, bool thought = false);
    // One "data:" event carrying the error object {"code", "message"}.
    static std::string errorEvent(const std::string &json);
    // The closing "data:" event of an answer the service ended for `reason`
    // ("STOP", "SAFETY", "MAX_TOKENS", …): a candidate with no content, as the
    // service sends it after a filter stopped the answer.
    static std::string finishEvent(const std::string &reason);
    // The only "data:" event of a question the service refused outright for
    // `reason`: no candidates, just the prompt feedback.
    static std::string blockedEvent(const std::string &reason);

    FakeGemini();
    ~FakeGemini();
    FakeGemini(const FakeGemini &) = delete;
    FakeGemini &operator=(const FakeGemini &) = delete;

    // Listens on 127.0.0.1 on `port` (0: a free one). False when it cannot bind.
    bool start(int port = 0);
    void stop();
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    // Requests whose "x-goog-api-key" differs are refused as the service does.
    // Any address that holds the key is flagged as unexpected.
    void setApiKey(std::string key);
    // Queues a reply for the next request to `model`.
    void script(const std::string &model, Reply reply);

    std::vector<Request> requests() const;
    // Requests nobody scripted, wrong paths or methods, keys in addresses.
    std::vector<std::string> unexpected() const;
    // Replies scripted but never asked for.
    std::size_t unused() const;
    // Bytes of event streams the network has taken so far, over all requests.
    std::uint64_t streamedBytes() const { return m_streamed; }
    // Called on the server thread for every request, after it is recorded.
    void setObserver(std::function<void(const Request &)> observer);
    // Answers a well-formed request to a model with nothing scripted, in place of
    // flagging it: for a fake that is tried by hand, where nobody scripts ahead.
    // Called on the server thread with the fake's lock held, so it must not call
    // back into the fake.
    void setResponder(std::function<Reply(const Request &)> responder);

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    void flag(const std::string &what, httplib::Response &response);
    // Sleeps up to `duration`; false when the fake is stopping.
    bool pause(std::chrono::milliseconds duration) const;

    LoopbackServer m_server;
    std::shared_ptr<std::atomic<bool>> m_stopping;
    std::atomic<std::uint64_t> m_streamed{0};

    mutable std::mutex m_mutex;
    std::string m_apiKey;
    std::map<std::string, std::deque<Reply>> m_scripts;
    std::vector<Request> m_requests;
    std::vector<std::string> m_unexpected;
    std::function<void(const Request &)> m_observer;
    std::function<Reply(const Request &)> m_responder;
};
