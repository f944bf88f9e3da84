#pragma once

#include "fakes/LoopbackServer.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A stand-in for the hosted feedback form on 127.0.0.1: answers POSTs to
// /forms/d/e/<form>/formResponse with the scripted status (or holds the answer
// back), records every request and counts any other request as unexpected.
class FakeFeedbackForm
{
public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
        std::vector<std::string> headerNames; // lower-cased
    };

    FakeFeedbackForm();
    ~FakeFeedbackForm();
    FakeFeedbackForm(const FakeFeedbackForm &) = delete;
    FakeFeedbackForm &operator=(const FakeFeedbackForm &) = delete;

    // The form's address "http://127.0.0.1:<port>/forms/d/e/<form>/formResponse".
    QString endpoint(const QString &form = QStringLiteral("test-form")) const;
    // "http://127.0.0.1:<port>": what BREVANT_FEEDBACK_HOST names.
    QString origin() const;

    // The status of the next answers (200 until set).
    void setStatus(int status) { m_status = status; }
    // Holds every answer back this long.
    void setDelay(std::chrono::milliseconds delay) { m_delayMs = int(delay.count()); }

    std::vector<Request> requests() const;
    int unexpectedRequests() const { return m_unexpected; }

private:
    void routes(httplib::Server &server);

    std::atomic<int> m_status{200};
    std::atomic<int> m_delayMs{0};
    std::atomic<int> m_unexpected{0};
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    LoopbackServer m_server;
};
