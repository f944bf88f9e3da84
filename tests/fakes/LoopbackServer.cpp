/*
 * Runs an httplib server on a background thread. start() registers the routes, binds the port and
 * only then launches the accept loop; stop() ends that loop, joins the thread and destroys the
 * server, in that order.
 */
#include "fakes/LoopbackServer.h"

#include <httplib.h>

#include <chrono>

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer()
{
    stop();
}

bool LoopbackServer::start(const Routes &routes, int port)
{
    // Ends an earlier run first: assigning to a thread that is still joinable would terminate the
    // program.
    stop();
    m_server = std::make_unique<httplib::Server>();
    routes(*m_server);
    // bind_to_port only tells success, so it is mapped to the port or -1, matching what
    // bind_to_any_port returns.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                       : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        m_server.reset();
        m_port = 0;
        return false;
    }
    // The raw pointer stays valid because stop() joins this thread before it resets m_server.
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // The socket is bound and listening already; wait until the accept loop runs too.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackServer::stop()
{
    if (!m_server)
        return;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

QString LoopbackServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LoopbackServer::routeEverything(httplib::Server &server,
                                     const std::function<void(const httplib::Request &, httplib::Response &)> &handler)
{
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    server.Options(".*", handler);
}
