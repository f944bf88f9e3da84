#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}

// A cpp-httplib server on 127.0.0.1 whose accept loop runs on a thread of its
// own: the part every fake peer of the tests shares around its handlers.
class LoopbackServer
{
public:
    using Routes = std::function<void(httplib::Server &)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // A fresh server, set up by `routes`, bound to `port` (0: any free one).
    // Returns once the accept loop runs; false when the port cannot be bound.
    bool start(const Routes &routes, int port = 0);
    // Stops accepting, waits for the loop to end. Handlers that can hang must
    // be told to end first.
    void stop();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString origin() const;

    // Sends every method and path to one handler, so nothing is answered by accident.
    static void routeEverything(httplib::Server &server,
                                const std::function<void(const httplib::Request &, httplib::Response &)> &handler);

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};
