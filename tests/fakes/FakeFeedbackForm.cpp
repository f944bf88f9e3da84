/*
 * Runs a loopback HTTP server that accepts form posts and answers them as the test scripted. The
 * test sets status and delay through atomics that the handlers read, and the recorded requests
 * travel back under a mutex.
 */
#include "fakes/FakeFeedbackForm.h"

#include <httplib.h>

#include <cctype>

FakeFeedbackForm::FakeFeedbackForm()
{
    m_server.start([this](httplib::Server &server) { routes(server); });
}

FakeFeedbackForm::~FakeFeedbackForm()
{
    // Stopped while the members still exist, because the handlers use them.
    m_server.stop();
}

void FakeFeedbackForm::routes(httplib::Server &server)
{
    server.Post(R"(/forms/d/e/([^/]+)/formResponse)", [this](const httplib::Request &request, httplib::Response &response) {
        Request seen{request.method, request.path, request.get_header_value("Content-Type"), request.body, {}};
        for (const auto &[name, value] : request.headers) {
            std::string lower = name;
            for (char &c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            seen.headerNames.push_back(lower);
        }
        {
            // The lock ends before the delay, so requests() can already show a post whose answer
            // is being held back.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(seen));
        }
        if (const int delay = m_delayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // Read after the delay, so a status set during the wait still counts.
        response.status = m_status.load();
        response.set_content("<html>ok</html>", "text/html");
    });
    server.set_error_handler([this](const httplib::Request &request, httplib::Response &response) {
        // The path check keeps a scripted 404 from the form itself out of the count.
        if (response.status == 404 && request.path.find("/formResponse") == std::string::npos)
            ++m_unexpected;
    });
}

QString FakeFeedbackForm::origin() const
{
    return m_server.origin();
}

QString FakeFeedbackForm::endpoint(const QString &form) const
{
    return origin() + QStringLiteral("/forms/d/e/") + form + QStringLiteral("/formResponse");
}

std::vector<FakeFeedbackForm::Request> FakeFeedbackForm::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}
