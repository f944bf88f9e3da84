/*
 * Answers HTTP requests on a loopback server as a school portal would, and misbehaves on demand. A
 * request passes through handle(), which finds or opens its cookie session, names the page asked
 * for from method, path and raw query, then picks the answer: scripted faults first, the sign-in
 * check next, fixture files last. One mutex guards the credentials, scenario, sessions and logs
 * that tests and server threads share. Long or broken answers are sent by callbacks that run after
 * handle() has returned, so they hold copies of what they need and watch a shared stop flag.
 */
#include "fakes/FakeGenesis.h"

#include <QDate>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Splits at each '&' and then at the first '=' only, so "a=1&&b&c=x=y" gives (a, 1), (b, empty)
// and (c, x=y). Nothing is percent-decoded, so callers compare against the text as sent.
std::vector<std::pair<std::string, std::string>> splitQuery(const std::string &query)
{
    std::vector<std::pair<std::string, std::string>> items;
    std::stringstream stream(query);
    std::string item;
    while (std::getline(stream, item, '&')) {
        if (item.empty())
            continue;
        const auto equals = item.find('=');
        if (equals == std::string::npos)
            items.emplace_back(item, std::string());
        else
            items.emplace_back(item.substr(0, equals), item.substr(equals + 1));
    }
    return items;
}

std::string lowerCased(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The value of the password field never reaches the log.
std::string maskedBody(const std::string &body)
{
    std::string out;
    for (const auto &[name, value] : splitQuery(body)) {
        if (!out.empty())
            out += '&';
        out += name + '=' + (name == "j_password" ? std::string("***") : value);
    }
    // A body that yields no items, such as an empty one, is returned as it came. Otherwise the
    // body is rebuilt from its items, so a bare "x" is logged as "x=".
    return out.empty() ? body : out;
}

std::string cookieValue(const std::string &cookieHeader, const std::string &name)
{
    std::stringstream stream(cookieHeader);
    std::string part;
    while (std::getline(stream, part, ';')) {
        part.erase(0, part.find_first_not_of(' '));
        // The '=' is part of the match, so a cookie whose name merely starts with the wanted one
        // is passed over.
        if (part.rfind(name + '=', 0) == 0)
            return part.substr(name.size() + 1);
    }
    return {};
}

const char *htmlType = "text/html; charset=UTF-8";

} // namespace

// Finds only lower-case names, since handle() lower-cases them when it records the request. An
// absent header gives an empty string, and a repeated one gives just one of its values.
std::string FakeGenesis::Request::header(const std::string &lowerCaseName) const
{
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

std::string FakeGenesis::Request::param(const std::string &name) const
{
    for (const auto &[key, value] : queryItems) {
        if (key == name)
            return value;
    }
    return {};
}

bool FakeGenesis::Request::hasParam(const std::string &name) const
{
    return std::any_of(queryItems.begin(), queryItems.end(), [&](const auto &item) { return item.first == name; });
}

FakeGenesis::FakeGenesis(std::string fixtures)
    : m_fixtures(fixtures.empty() ? std::string(BREVANT_FIXTURES_DIR "/portal") : std::move(fixtures))
{
}

FakeGenesis::~FakeGenesis()
{
    // Members are destroyed in reverse order, so the mutex and the logs would go before m_server.
    // Stopping here ends the handlers while the state they use still exists.
    stop();
}

bool FakeGenesis::start(int port)
{
    stop();
    // Has to follow stop(), which leaves the flag set. With the flag still true, stalled and
    // trickling answers of the new run would end at once.
    m_stopping->store(false);
    return m_server.start(
        [this](httplib::Server &server) {
            LoopbackServer::routeEverything(server, [this](const httplib::Request &request, httplib::Response &response) {
                handle(request, response);
            });
        },
        port);
}

void FakeGenesis::stop()
{
    // Stalled and trickling answers end first, so the server's workers can finish.
    m_stopping->store(true);
    m_server.stop();
}

QString FakeGenesis::host() const
{
    return m_server.origin();
}

void FakeGenesis::setCredentials(std::string username, std::string password)
{
    std::lock_guard lock(m_mutex);
    m_username = std::move(username);
    m_password = std::move(password);
}

// Also rearms the faults that happen once, the redirect and the session expiry. Sessions are kept,
// so a client that is signed in stays so under the new scenario.
void FakeGenesis::setScenario(const Scenario &scenario)
{
    std::lock_guard lock(m_mutex);
    m_scenario = scenario;
    m_expired = false;
    m_redirected = false;
}

std::vector<FakeGenesis::Request> FakeGenesis::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> FakeGenesis::unexpected() const
{
    std::lock_guard lock(m_mutex);
    return m_unexpected;
}

// Empties the request log only; what unexpected() returns stays, so earlier complaints still reach
// the test's final check.
void FakeGenesis::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void FakeGenesis::setObserver(std::function<void(const Request &)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

// The caller must hold m_mutex, because this appends to m_unexpected without locking. The explicit
// 500 also keeps the answer out of the halving step at the end of handle().
void FakeGenesis::fail(const std::string &what, httplib::Response &response)
{
    // Loud: on stderr at once, and kept for the test to assert on.
    std::cerr << "FakeGenesis: " << what << std::endl;
    m_unexpected.push_back(what);
    response.status = 500;
    response.set_content("FakeGenesis: " + what, "text/plain");
}

// Call with m_mutex held. The first file that opens wins, so a page under "fake" hides its
// namesake under "site". Empty text means missing to the callers, and an empty file counts as
// missing too.
std::string FakeGenesis::fixture(const std::string &name)
{
    // The fake's own pages first, then the student site.
    std::string page;
    for (const std::string &path : {m_fixtures + "/fake/" + name, m_fixtures + "/site/" + name}) {
        std::ifstream file(path, std::ios::binary);
        if (file) {
            std::ostringstream content;
            content << file.rdbuf();
            page = content.str();
            break;
        }
    }
    if (m_scenario.gradeSet != 2 || page.empty())
        return page;

    // The grades of a later sync: one changed course average, one newly graded assignment.
    struct Edit {
        const char *page;
        const char *from;
        const char *to;
    };
    static const Edit laterGrades[] = {
        {"grading.html", "<td class=\"cellCenter\">91.2% (A-)</td>", "<td class=\"cellCenter\">92.0% (A-)</td>"},
        {"assignments.html", "<td class=\"cellCenter\">Not Graded Pts: 20</td>", "<td class=\"cellCenter\">18 / 20</td>"},
    };
    for (const Edit &edit : laterGrades) {
        if (name != edit.page)
            continue;
        // The match is on exact text and only the first occurrence is replaced. If the fixture has
        // changed and the text is gone, the mismatch is logged and the page is still served
        // without that edit.
        const auto at = page.find(edit.from);
        if (at == std::string::npos) {
            const std::string what = std::string("the later grades no longer fit ") + edit.page;
            std::cerr << "FakeGenesis: " << what << std::endl;
            m_unexpected.push_back(what);
            continue;
        }
        page.replace(at, std::strlen(edit.from), edit.to);
    }
    return page;
}

// Tries a page for that very date, then the weekend page, then the weekday template. "09/15/2025"
// looks for bell-2025-09-15.html first; as it is a Monday, the template would get letter A. The
// text arrives undecoded, so slashes sent as "%2F" do not parse and give an empty result.
std::string FakeGenesis::bellSchedule(const std::string &dateText)
{
    const QDate date = QDate::fromString(QString::fromStdString(dateText), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        return {};
    const std::string ownPage = fixture("bell-" + date.toString(Qt::ISODate).toStdString() + ".html");
    if (!ownPage.empty())
        return ownPage;
    // Qt numbers days from Monday 1 to Sunday 7. Returning here for 6 and 7 also keeps the index
    // into the five letters below within 0 to 4.
    if (date.dayOfWeek() >= 6)
        return fixture("bell-weekend.html");
    // A four-day rotation by weekday: Monday A, Tuesday B, Wednesday C, Thursday D, Friday A.
    static const char letters[] = {'A', 'B', 'C', 'D', 'A'};
    std::string page = fixture("bell-day.html");
    const std::string placeholder = "{{LETTER}}";
    // Searching from the start again ends because the inserted letter cannot form a new
    // placeholder.
    for (auto at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder))
        page.replace(at, placeholder.size(), std::string(1, letters[date.dayOfWeek() - 1]));
    return page;
}

void FakeGenesis::handle(const httplib::Request &in, httplib::Response &response)
{
    // Held while the answer is chosen, so requests are handled one at a time against one scenario.
    // It is a unique_lock so that it can be released before the observer runs.
    std::unique_lock lock(m_mutex);
    Request request;
    request.arrival = std::chrono::steady_clock::now();
    request.method = in.method;
    request.path = in.path;
    const auto question = in.target.find('?');
    request.query = question == std::string::npos ? std::string() : in.target.substr(question + 1);
    request.queryItems = splitQuery(request.query);
    for (const auto &[name, value] : in.headers)
        request.headers.emplace(lowerCased(name), value);
    request.body = maskedBody(in.body);

    // The session cookie: handed out on first contact, like the portal's servlet container.
    std::string session = cookieValue(request.header("cookie"), cookieName);
    // Taken before the new session is stored, since sign-in later needs to know whether the client
    // came with a cookie from an earlier answer.
    const bool knownSession = m_sessions.find(session) != m_sessions.end();
    if (!knownSession) {
        session = "fake-session-" + std::to_string(m_nextSession++);
        m_sessions[session] = false;
        response.set_header("Set-Cookie", std::string(cookieName) + "=" + session + "; Path=/genesis; HttpOnly");
    }
    // The reference stays valid because map entries do not move and none is erased here; sign-in
    // and expiry both change the session through it or its entry.
    bool &signedIn = m_sessions[session];

    const auto serve = [&](const std::string &name) {
        const std::string page = fixture(name);
        if (page.empty())
            fail("missing fixture " + name, response);
        else
            response.set_content(page, htmlType);
    };
    const auto serverError = [&] {
        response.status = m_scenario.serverErrorStatus;
        response.set_content("<html><body><h1>Internal Server Error</h1><p>The server is temporarily unable to "
                             "service your request.</p></body></html>",
                             htmlType);
    };

    // Stays "unexpected" unless a branch below matches in full, so a misspelt parameter is flagged
    // instead of being served something close.
    std::string page = "unexpected";
    const bool isParents = in.path == "/genesis/parents";
    const std::string tab2 = request.param("tab2");
    const std::string tab3 = request.param("tab3");
    const std::string action = request.param("action");
    if (in.method == "GET" && isParents && request.query == "gohome=true") {
        page = "home";
    } else if (in.method == "POST" && in.path == "/genesis/j_security_check" && request.query == "parents=Y") {
        page = "signin";
    } else if (in.method == "GET" && isParents && request.param("tab1") == "studentdata"
               && request.param("studentid") == studentID) {
        // The tab3 tests differ on purpose of the page: grading accepts it absent or empty, while
        // the plain gradebook page needs it absent, so "tab3=" there is unexpected.
        if (action == "ajaxGetBellScheduleForDateJsp" && tab2 == "studentsummary")
            page = "bell";
        else if (action == "form" && tab2 == "grading" && tab3.empty())
            page = "grading";
        else if (action == "form" && tab2 == "gradebook" && tab3 == "listassignments")
            page = "assignments";
        else if (action == "form" && tab2 == "gradebook" && tab3 == "weeklysummary")
            page = "weeklysummary";
        else if (action == "form" && tab2 == "gradebook" && tab3 == "coursesummary")
            page = "coursesummary";
        else if (action == "form" && tab2 == "gradebook" && !request.hasParam("tab3"))
            page = "gradebook";
    }
    request.page = page;

    // The callbacks copy this shared pointer, so they can read the flag after handle() has
    // returned without going through the object.
    const auto stopping = m_stopping;
    // A slow answer gives up when the client is gone, the test ends, or after 30 s.
    const auto keepsGoing = [stopping, started = std::chrono::steady_clock::now()](httplib::DataSink &sink) {
        return !stopping->load() && sink.is_writable()
            && std::chrono::steady_clock::now() - started < std::chrono::seconds(30);
    };
    // Order decides which fault wins. Those down to the dropped connection come before the sign-in
    // check and so hit signed-out clients too. Fault names left empty match nothing, as page is
    // never empty.
    if (page == "unexpected") {
        fail("unexpected request " + in.method + " " + in.target, response);
    } else if (page == m_scenario.redirectOn && !m_redirected) {
        m_redirected = true;
        response.status = 307;
        response.set_header("Location", m_scenario.redirectTo);
        response.set_content("Moved", "text/plain");
    } else if (page == m_scenario.stallOn) {
        response.set_content_provider(4096, htmlType, [keepsGoing](size_t, size_t, httplib::DataSink &sink) {
            while (keepsGoing(sink))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return false;
        });
    } else if (page == m_scenario.trickleOn) {
        // At one byte per 100 ms the promised 100000 bytes cannot arrive within the 30 s limit;
        // about 300 do, and then the transfer is broken off.
        response.set_content_provider(100000, htmlType, [keepsGoing](size_t, size_t, httplib::DataSink &sink) {
            while (keepsGoing(sink)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (!sink.write(" ", 1))
                    return false;
            }
            return false;
        });
    } else if (page == m_scenario.gzipCutOn) {
        // The first bytes of a gzip stream: a valid header and the start of its data.
        static const char cut[] = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xb3\xc9\x28\xc9\xcd\xb1";
        response.set_header("Content-Encoding", "gzip");
        // The length is given explicitly because the data contains zero bytes, at which a plain
        // C-string conversion would stop. Only the terminator is left out.
        response.set_content(std::string(cut, sizeof cut - 1), htmlType);
    } else if (page == m_scenario.hugeOn) {
        // Copied, since the callbacks run after the lock is released and the scenario may have
        // been replaced by then. Blocks are at most 64 KiB: 100000 bytes go out as 65536 and then
        // 34464.
        const size_t size = m_scenario.hugeBytes;
        const auto provide = [size](size_t offset, httplib::DataSink &sink) {
            const std::string block(std::min<size_t>(64 * 1024, size - offset), 'x');
            return sink.write(block.data(), block.size());
        };
        if (m_scenario.hugeChunked) {
            // With no length announced, the callback counts in `sent` what it has handed over and
            // ends the stream itself with done(). The count is raised first, so `sent - block` is
            // the offset of the current block.
            response.set_chunked_content_provider(htmlType, [provide, size, sent = size_t(0)](size_t, httplib::DataSink &sink) mutable {
                if (sent >= size) {
                    sink.done();
                    return true;
                }
                const size_t block = std::min<size_t>(64 * 1024, size - sent);
                sent += block;
                return provide(sent - block, sink);
            });
        } else {
            response.set_content_provider(size, htmlType, [provide](size_t offset, size_t, httplib::DataSink &sink) {
                return provide(offset, sink);
            });
        }
    } else if (page == m_scenario.dropConnectionOn) {
        // Promise a body, then close the connection without sending it.
        response.set_content_provider(
            4096, htmlType, [](size_t, size_t, httplib::DataSink &) { return false; });
    } else if (page == "signin") {
        if (m_scenario.serverErrorOn == "signin") {
            serverError();
        } else if (m_scenario.signInServerError) {
            response.status = 503;
            // Sign-in needs a session from an earlier request, so even the right password on first
            // contact gets the sign-in page. The parameters compared here are form-decoded, unlike
            // the raw text kept in the log.
            response.set_content("<html><body><h1>Service Unavailable</h1></body></html>", htmlType);
        } else if (knownSession && in.get_param_value("j_username") == m_username
                   && in.get_param_value("j_password") == m_password) {
            signedIn = true;
            serve(m_scenario.landingWithoutStudentID ? "home-no-student.html" : "home.html");
        } else {
            serve("signin.html");
        }
    } else if (!signedIn) {
        // The sign-in page goes out with the default success status, so a client has to recognise
        // it by its content.
        serve("signin.html");
    } else if (page == m_scenario.serverErrorOn) {
        serverError();
    } else if (page == m_scenario.expireSessionOn && !m_expired) {
        // Signs out all sessions, not just this one, but keeps their cookies known, so the client
        // can sign in again with the cookie it has.
        m_expired = true;
        for (auto &entry : m_sessions)
            entry.second = false;
        serve("signin.html");
    } else if (page == "home") {
        serve(m_scenario.landingWithoutStudentID ? "home-no-student.html" : "home.html");
    } else if (page == "grading") {
        serve(m_scenario.missingGradingTable ? "grading-no-table.html" : "grading.html");
    } else if (page == "assignments") {
        serve("assignments.html");
    } else if (page == "weeklysummary") {
        serve("summary-weekly.html");
    } else if (page == "gradebook") {
        serve("summary-gradebook.html");
    } else if (page == "coursesummary") {
        // A course code without a fixture file ends in serve()'s missing-fixture failure, a logged
        // 500.
        serve("course_" + request.param("courseCode") + ".html");
    } else if (page == "bell") {
        const std::string schedule = bellSchedule(request.param("scheduleDate"));
        if (schedule.empty())
            fail("no bell schedule for " + request.param("scheduleDate"), response);
        else
            response.set_content(schedule, htmlType);
    }

    // `page` is what was asked for, so a sign-in page sent in its place is halved too. Redirects
    // and errors have set a status and stay whole.
    if (page == m_scenario.cutOn && response.status == -1) { // -1: the default 200 OK
        // Cut inside its HTML, yet sent with the length of what is left: nothing in the
        // transfer tells it apart from a whole page.
        const std::string whole = response.body;
        response.set_content(whole.substr(0, whole.size() / 2), htmlType);
    }

    m_requests.push_back(request);
    // Copied under the lock and called without it, so the observer may use methods that lock, such
    // as requests() or setScenario(), without deadlock. The answer is sent only after it returns.
    const auto observer = m_observer;
    lock.unlock();
    if (observer)
        observer(request);
}
