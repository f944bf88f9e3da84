/*
 * Plays a misbehaving web form on one background thread. The constructor opens the socket and
 * starts serve(), which takes one connection at a time; handle() reads a request, records it, asks
 * the script what to do and plays that out. Waits are short polls, so the stop flag is noticed
 * soon and the destructor's join() returns. The request list is shared with the test's thread
 * under a mutex, and the counters are atomic.
 */
#include "ScriptedFormServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>

namespace {

// Waits up to 20 ms for `events` on `fd`.
bool ready(int fd, short events)
{
    // A hang-up or an error counts as ready too, so that the caller's next recv() or send()
    // reports it; otherwise its loop would wait on a dead connection.
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 20) > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

std::string lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

ScriptedFormServer::ScriptedFormServer(std::function<Script(const Request &)> script)
    : m_script(std::move(script))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays 0, so the system picks a free one, and getsockname() tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(m_listen, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

ScriptedFormServer::~ScriptedFormServer()
{
    // The flag comes before join(), or the thread would not end. The socket is closed after it,
    // because the thread polls it until then.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QString ScriptedFormServer::url(const std::string &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromStdString(path);
}

std::vector<ScriptedFormServer::Request> ScriptedFormServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void ScriptedFormServer::serve()
{
    while (!m_stop) {
        if (!ready(m_listen, POLLIN))
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        handle(fd);
        ::close(fd);
    }
}

bool ScriptedFormServer::sendAll(int fd, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_stop)
            return false;
        if (!ready(fd, POLLOUT))
            continue;
        // Without MSG_NOSIGNAL a client that hung up would raise SIGPIPE and end the test program.
        // MSG_DONTWAIT keeps a large piece from blocking, so the stop flag is still seen.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

void ScriptedFormServer::handle(int fd)
{
    // The request: its head up to the blank line, then Content-Length bytes.
    std::string in;
    std::size_t headEnd = std::string::npos;
    std::size_t length = 0;
    char buffer[4096];
    while (!m_stop) {
        // The 4 is the length of the blank line's marker: with headEnd at 100 and a length of 20,
        // 124 bytes are needed.
        if (headEnd != std::string::npos && in.size() >= headEnd + 4 + length)
            break;
        if (!ready(fd, POLLIN))
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        in.append(buffer, std::size_t(n));
        if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = lower(in.substr(0, headEnd));
            // The 17 skips the line break and the header's name with its colon. stoul() passes
            // over the space and stops at the line's end; without the header the length stays 0.
            if (const std::size_t at = head.find("\r\ncontent-length:"); at != std::string::npos)
                length = std::stoul(head.substr(at + 17));
        }
    }
    if (m_stop)
        return;
    Request request;
    const std::size_t space = in.find(' ');
    request.method = in.substr(0, space);
    // For "POST /moved HTTP/1.1" the spaces are at 4 and 11, so the path starts at 5 and has 11 -
    // 4 - 1 = 6 characters.
    request.path = in.substr(space + 1, in.find(' ', space + 1) - space - 1);
    request.body = in.substr(headEnd + 4, length);
    {
        // Recorded before the answer goes out, so a client that has its result finds the request
        // in the list. The lock ends before the script runs, so a script may call requests().
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }

    const Script script = m_script(request);
    const std::string status = "HTTP/1.1 " + std::to_string(script.status) + " Scripted\r\n";
    switch (script.behaviour) {
    case Behaviour::drop:
        return;
    case Behaviour::answer:
        sendAll(fd, status + "Content-Length: " + std::to_string(script.body.size()) + "\r\nConnection: close\r\n\r\n"
                        + script.body);
        return;
    case Behaviour::redirect:
        sendAll(fd, "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + url(script.location).toStdString()
                        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    case Behaviour::trickle:
    case Behaviour::flood: {
        // Status 0: the head itself never ends.
        const std::string head = script.status == 0
            ? "HTTP/1.1 200 Scripted\r\nX-Padding: "
            : status + "Content-Length: 1000000000\r\nConnection: close\r\n\r\n";
        if (!sendAll(fd, head))
            return;
        const bool trickle = script.behaviour == Behaviour::trickle;
        const std::string piece(trickle ? 1 : 64 * 1024, 'x');
        // Bounded, so a client that never stops cannot keep the test running.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            if (!sendAll(fd, piece)) {
                ++m_hungUp;
                return;
            }
            m_bodyBytes += piece.size();
            if (trickle)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return;
    }
    }
}
