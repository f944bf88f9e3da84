#pragma once

#include "fakes/LoopbackServer.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// A stand-in for the district's Genesis portal on 127.0.0.1: the form sign-in with a
// session cookie, the student-data pages from fixture files and the daily bell
// schedule. It records every request and complains loudly about any request that
// no page answers. Runs its server on a thread of its own, so tests drive it in-process.
class FakeGenesis
{
public:
    // One request as it arrived. The body has the password's value masked.
    struct Request {
        std::string method;
        std::string path;
        std::string query; // raw, as sent
        std::vector<std::pair<std::string, std::string>> queryItems; // raw names and values, in order
        std::multimap<std::string, std::string> headers; // names lower-cased
        std::string body;
        std::chrono::steady_clock::time_point arrival;
        std::string page; // what the fake took it for: "home", "signin", "grading", ... or "unexpected"

        std::string header(const std::string &lowerCaseName) const;
        // The first value of a query item, or "" when absent.
        std::string param(const std::string &name) const;
        bool hasParam(const std::string &name) const;
    };

    // What goes wrong this time. Page names are those of Request::page.
    struct Scenario {
        bool signInServerError = false;      // the sign-in POST answers 503
        bool missingGradingTable = false;    // the grading page has no course table
        bool landingWithoutStudentID = false;
        std::string expireSessionOn;         // the session expires when this page is first asked for
        std::string dropConnectionOn;        // the connection breaks mid-answer on this page
        int gradeSet = 1;                    // 2: the grades of a later sync (one average up, one new grade)
        std::string stallOn;                 // this page sends its headers, then nothing
        std::string trickleOn;               // this page sends one byte every 100 ms, without end
        std::string gzipCutOn;               // this page comes gzip-compressed and cut short
        std::string hugeOn;                  // this page is `hugeBytes` long
        size_t hugeBytes = 0;
        bool hugeChunked = false;            // ... sent without a Content-Length
        std::string redirectOn;              // this page answers 307 to `redirectTo` (once)
        std::string redirectTo;
        std::string serverErrorOn;           // this page answers `serverErrorStatus` with an error page
        int serverErrorStatus = 500;
        std::string cutOn;                   // this page comes whole, but only its first half
    };

    static constexpr const char *studentID = "123456";
    static constexpr const char *cookieName = "JSESSIONID";

    // `fixtures` holds the folders "site" (the student's pages) and "fake" (sign-in,
    // broken pages, bell schedules); empty means the test fixtures.
    explicit FakeGenesis(std::string fixtures = {});
    ~FakeGenesis();
    FakeGenesis(const FakeGenesis &) = delete;
    FakeGenesis &operator=(const FakeGenesis &) = delete;

    // Listens on 127.0.0.1, on `port` or a free one when 0. False when it cannot bind.
    bool start(int port = 0);
    void stop();
    int port() const { return m_server.port(); }
    // "http://127.0.0.1:<port>"
    QString host() const;

    void setCredentials(std::string username, std::string password);
    const std::string &username() const { return m_username; }
    const std::string &password() const { return m_password; }
    void setScenario(const Scenario &scenario);

    std::vector<Request> requests() const;
    // Requests that no page answered, and fixture files that were missing.
    std::vector<std::string> unexpected() const;
    void clearRequests();
    // Called on the server thread for every request, after it is recorded.
    void setObserver(std::function<void(const Request &)> observer);

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    std::string fixture(const std::string &name);
    std::string bellSchedule(const std::string &dateText);
    void fail(const std::string &what, httplib::Response &response);

    std::string m_fixtures;
    LoopbackServer m_server;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);

    mutable std::mutex m_mutex;
    std::string m_username = "maya.rivera@example.org";
    std::string m_password = "correct horse+battery";
    Scenario m_scenario;
    bool m_expired = false;
    bool m_redirected = false;
    std::map<std::string, bool> m_sessions; // cookie value -> signed in
    int m_nextSession = 1;
    std::vector<Request> m_requests;
    std::vector<std::string> m_unexpected;
    std::function<void(const Request &)> m_observer;
};
