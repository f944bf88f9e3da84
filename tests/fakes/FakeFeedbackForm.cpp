#include "fakes/FakeFeedbackForm.h"

#include <httplib.h>

#include <cctype>

FakeFeedbackForm::FakeFeedbackForm()
    : m_server(std::make_unique<httplib::Server>())
{
    httplib::Server &server = *m_server;
    server.Post(R"(/forms/d/e/([^/]+)/formResponse)", [this](const httplib::Request &request, httplib::Response &response) {
        Request seen{request.method, request.path, request.get_header_value("Content-Type"), request.body, {}};
        for (const auto &[name, value] : request.headers) {
            std::string lower = name;
            for (char &c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            seen.headerNames.push_back(lower);
        }
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(seen));
        }
        if (const int delay = m_delayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        response.status = m_status.load();
        response.set_content("<html>ok</html>", "text/html");
    });
    server.set_error_handler([this](const httplib::Request &request, httplib::Response &response) {
        if (response.status == 404 && request.path.find("/formResponse") == std::string::npos)
            ++m_unexpected;
    });
    m_port = server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeFeedbackForm::~FakeFeedbackForm()
{
    m_server->stop();
    m_thread.join();
}

QString FakeFeedbackForm::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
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
