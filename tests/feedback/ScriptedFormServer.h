#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A form endpoint on 127.0.0.1 that misbehaves the way a real network can, which
// an HTTP library's server does not let a test do: it reads each request whole,
// then answers with one scripted behaviour (drop the connection, answer,
// redirect, trickle, flood). Plain sockets on a thread of its own; it records
// every request and what it managed to send.
class ScriptedFormServer
{
public:
    enum class Behaviour {
        drop,     // close the connection without a byte of answer
        answer,   // `head`, then `body`, then close
        trickle,  // a head promising a long body, then one byte every 50 ms
        flood,    // a head promising a long body, then bytes as fast as they are taken
        redirect, // a 307 to `location` on this server (answered with `answer` there)
    };
    struct Script {
        Behaviour behaviour = Behaviour::answer;
        int status = 200; // trickle and flood: 0 sends an endless head instead
        std::string body;
        std::string location;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
    };

    // Each request gets `script(request)`.
    explicit ScriptedFormServer(std::function<Script(const Request &)> script);
    ~ScriptedFormServer();
    ScriptedFormServer(const ScriptedFormServer &) = delete;
    ScriptedFormServer &operator=(const ScriptedFormServer &) = delete;

    // "http://127.0.0.1:<port>" + path
    QString url(const std::string &path = "/forms/d/e/x/formResponse") const;
    std::vector<Request> requests() const;
    // Bytes of answer bodies sent so far, over all connections.
    std::uint64_t bodyBytesSent() const { return m_bodyBytes; }
    // Connections whose peer hung up while the server was still sending.
    int hungUp() const { return m_hungUp; }

private:
    void serve();
    void handle(int fd);
    bool sendAll(int fd, const std::string &bytes);

    int m_listen = -1;
    int m_port = 0;
    std::function<Script(const Request &)> m_script;
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_bodyBytes{0};
    std::atomic<int> m_hungUp{0};
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};
