#pragma once

#include "fakes/LoopbackServer.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// An update feed on 127.0.0.1 with one fixed answer per path, and a count of
// every request that arrived. Paths: "/newer" (2.2 with notes), "/same" (2.1.0),
// "/older", "/malformed", "/array", "/no-version", "/numeric-version",
// "/bad-version", "/no-address", "/http-address", "/script-address", "/huge",
// "/huge-chunked", "/moved-here" (redirects to "/newer"), "/moved-away"
// (redirects to a plain-http address elsewhere); anything else answers 404.
class FakeUpdateFeed
{
public:
    static constexpr const char *newerNotes = "Faster sync.\n<b>Bold</b>";
    static constexpr const char *newerAddress = "https://brevant.example.org/download/2.2";

    FakeUpdateFeed();
    ~FakeUpdateFeed();
    FakeUpdateFeed(const FakeUpdateFeed &) = delete;
    FakeUpdateFeed &operator=(const FakeUpdateFeed &) = delete;

    // "http://127.0.0.1:<port><path>"
    QString address(const char *path) const;
    int port() const { return m_server.port(); }
    int requests() const { return m_requests; }

private:
    void routes(httplib::Server &server);

    std::atomic<int> m_requests = 0;
    LoopbackServer m_server;
};
