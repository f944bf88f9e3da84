/*
 * Answers update checks over loopback HTTP with canned replies. The constructor starts the server,
 * which calls routes() to register the handlers before it binds a port. From then on the handlers
 * run on the server's threads and share only the atomic request count with the test.
 */
#include "fakes/FakeUpdateFeed.h"

#include <httplib.h>

#include <chrono>

namespace {

// The returned handler owns the text, so it lives as long as the route does and each request gets
// the same bytes.
auto json(std::string body)
{
    return [body = std::move(body)](const httplib::Request &, httplib::Response &response) {
        response.set_content(body, "application/json");
    };
}

} // namespace

FakeUpdateFeed::FakeUpdateFeed()
{
    m_server.start([this](httplib::Server &server) { routes(server); });
}

FakeUpdateFeed::~FakeUpdateFeed()
{
    m_server.stop();
}

void FakeUpdateFeed::routes(httplib::Server &server)
{
    // Runs before a route is looked up, so paths that end in 404 count too, and a client that
    // follows "/moved-here" to "/newer" counts twice. Unhandled lets the normal routing go on.
    server.set_pre_routing_handler([this](const httplib::Request &, httplib::Response &) {
        ++m_requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // In a raw string the \n stays a two-character JSON escape; parsing turns it into the line
    // break that newerNotes holds.
    server.Get("/newer", json(std::string(R"({"version": "2.2", "address": ")") + newerAddress
                              + R"(", "notes": "Faster sync.\n<b>Bold</b>"})"));
    server.Get("/same", json(R"({"version": "2.1.0", "address": "https://brevant.example.org/download"})"));
    server.Get("/older", json(R"({"version": "2.0.9", "address": "https://brevant.example.org/download"})"));
    server.Get("/malformed", json(R"({"version": "2.2", "address": )"));
    server.Get("/array", json(R"(["2.2"])"));
    server.Get("/no-version", json(R"({"address": "https://brevant.example.org/download"})"));
    server.Get("/numeric-version", json(R"({"version": 2.2, "address": "https://brevant.example.org/d"})"));
    server.Get("/bad-version", json(R"({"version": "2.2-beta", "address": "https://brevant.example.org/d"})"));
    server.Get("/no-address", json(R"({"version": "2.2"})"));
    server.Get("/http-address", json(R"({"version": "2.2", "address": "http://brevant.example.org/d"})"));
    // The j delimiter is needed because the address contains )" and would end a plain raw string
    // early.
    server.Get("/script-address", json(R"j({"version": "2.2", "address": "javascript:alert(1)"})j"));
    // The notes alone are 70 * 1024 = 71,680 bytes, sent with their length in the headers.
    server.Get("/huge", json(R"({"version": "2.2", "address": "https://brevant.example.org/d", "notes": ")"
                             + std::string(70 * 1024, 'x') + "\"}"));
    // Up to 10 * 8 KiB = 81,920 spaces, sent without a Content-Length, so a client learns the size
    // only by counting what arrives. The loop ends early once the client is gone.
    server.Get("/huge-chunked", [](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
            const std::string chunk(8 * 1024, ' ');
            for (int i = 0; i < 10 && sink.is_writable(); ++i)
                sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    server.Get("/moved-here", [](const httplib::Request &, httplib::Response &response) {
        response.set_redirect("/newer");
    });
    server.Get("/moved-away", [](const httplib::Request &, httplib::Response &response) {
        response.set_redirect("http://brevant.example.org/feed.json");
    });
}

QString FakeUpdateFeed::address(const char *path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.port()).arg(QLatin1String(path));
}
