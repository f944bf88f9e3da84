// fake-gemini --port N [--gap MS]
// Serves a stand-in for Gemini's streaming endpoint on 127.0.0.1 until
// interrupted, so the Ask Brevant page can be tried by hand: start the app with
// BREVANT_GEMINI_BASE_URL=http://127.0.0.1:N and any key. Every question gets a
// streamed answer, its pieces MS milliseconds apart (default 150). A question
// that names one of the words below gets that answer; any other takes the next
// in turn of list, table, code, long and fail:
//   list   a list with bold, italics and code spans
//   table  a table written with bars
//   code   a fenced block of code
//   long   one very long paragraph with a very long address in it
//   fail   a refusal with the service's error message
//   cut    an answer whose connection breaks off halfway
//   safety an answer Gemini's safety filter stops halfway
//   busy   every model busy (the app tries them all, pausing between)
// Prints one line per request.
#include "fakes/FakeGemini.h"
#include "fakes/StopSignals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Reply = FakeGemini::Reply;

namespace {

// The student's words: the text after the last question marker of the newest turn.
std::string question(const std::string &body)
{
    const QJsonArray contents = QJsonDocument::fromJson(QByteArray::fromStdString(body))
                                    .object()
                                    .value(QStringLiteral("contents"))
                                    .toArray();
    if (contents.isEmpty())
        return {};
    QString text;
    for (const QJsonValue &part : contents.last().toObject().value(QStringLiteral("parts")).toArray())
        text += part.toObject().value(QStringLiteral("text")).toString();
    const QString marker = QStringLiteral("STUDENT'S QUESTION:\n");
    const qsizetype at = text.lastIndexOf(marker);
    return (at < 0 ? text : text.mid(at + marker.size())).toStdString();
}

// `text` sent in pieces of about `size` characters, cut at spaces where it can.
std::vector<std::string> pieces(const std::string &text, std::size_t size)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = std::min(text.size(), from + size);
        const std::size_t space = text.find(' ', to);
        if (to < text.size() && space != std::string::npos && space - to < 16)
            to = space + 1;
        out.push_back(text.substr(from, to - from));
        from = to;
    }
    return out;
}

std::string longParagraph()
{
    std::string text = "Here is everything at once, as one paragraph. ";
    const char *sentences[] = {
        "English 9 sits at 89.5%, half a point from an A, and the essay due Friday is worth 50 points, "
        "so a solid score there moves the average more than any homework this month. ",
        "Algebra 2 is steady at 84.1%; the Unit 3 test counts for 40% of the marking period and a 90 on it "
        "would lift the class to about 86. ",
        "Spanish 2 still has Workbook p. 24-25 marked missing, which counts as a zero until it is turned in. ",
        "Biology is the strongest class at 95.3%, so it can take a lighter week if time runs short. ",
    };
    for (int round = 0; round < 6; ++round) {
        for (const char *sentence : sentences)
            text += sentence;
    }
    text += "The portal's assignment page is at "
            "https://example.org/genesis/parents?tab1=studentdata&tab2=gradebook&tab3=listassignments"
            "&studentid=000000&action=form&date=2025-10-15&mp=MP1&dateRange=allMP&courseAndSection=ALL "
            "if you want to check the numbers yourself.";
    return text;
}

Reply answer(const std::string &kind, std::chrono::milliseconds gap)
{
    if (kind == "table") {
        return Reply::answer(pieces("Here's the week in a table:\n\n"
                                    "| Course | Average | Letter | Missing |\n"
                                    "|---|---:|:---:|---|\n"
                                    "| English 9 | 89.5% | B+ | 0 |\n"
                                    "| Algebra 2 | 84.1% | B | 1 |\n"
                                    "| Spanish 2 | 78.0% | C+ | **2** |\n"
                                    "| AP World History: Modern | 91.2% | A- | 0 |\n\n"
                                    "Spanish 2 is where a turned-in assignment helps most.",
                                    24),
                             gap);
    }
    if (kind == "code") {
        return Reply::answer(pieces("This is how the weighted average works out:\n\n"
                                    "```\n"
                                    "tests    = 88.0 * 0.60 = 52.80\n"
                                    "homework = 95.0 * 0.25 = 23.75\n"
                                    "quizzes  = 80.0 * 0.15 = 12.00\n"
                                    "average  = 52.80 + 23.75 + 12.00 = 88.55\n"
                                    "```\n\n"
                                    "So `88.55%` rounds to an **89**, a B+.",
                                    24),
                             gap);
    }
    if (kind == "long")
        return Reply::answer(pieces(longParagraph(), 60), gap);
    if (kind == "fail") {
        return Reply::refusal(400, "Request contains an invalid argument: the fake was asked to fail this one "
                                   "so the error line and a retry can be tried.");
    }
    if (kind == "cut") {
        Reply reply = Reply::answer(pieces("Here's the start of an answer that never finishes, because the "
                                           "connection breaks off right about",
                                           24),
                                    gap);
        return reply.then(Reply::End::drop);
    }
    if (kind == "safety") {
        Reply reply = Reply::answer(pieces("Here's the start of an answer that Gemini's safety filter stops "
                                           "right about",
                                           24),
                                    gap);
        reply.pieces.push_back({FakeGemini::finishEvent("SAFETY"), gap});
        return reply;
    }
    if (kind == "busy")
        return Reply::refusal(503, "The model is overloaded. Please try again later.");
    return Reply::answer(pieces("Here's where your grades stand this week:\n\n"
                                "- **English 9** (89.5%, B+): you're 0.5 points from an A, the closest of any class.\n"
                                "- **Spanish 2**: *Workbook p. 24-25* is marked missing and counts as a 0 right now.\n"
                                "- **Algebra 2**: the `Unit 3 Test` on Friday is worth 100 points.\n"
                                "1. Turn in the workbook pages.\n"
                                "2. Review for the Algebra test a couple of days before.\n\n"
                                "# A heading stays as written",
                                20),
                         gap);
}

} // namespace

int main(int argc, char **argv)
{
    int port = 0;
    int gapMs = 150;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (option == "--gap" && hasValue) {
            gapMs = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: fake-gemini --port N [--gap MS]\n";
            return 2;
        }
    }

    const StopSignals stop;

    const std::vector<std::string> turnOrder{"list", "table", "code", "long", "fail"};
    const std::vector<std::string> named{"list", "table", "code", "long", "fail", "cut", "safety", "busy"};
    std::size_t next = 0;
    FakeGemini fake;
    fake.setResponder([&](const FakeGemini::Request &request) {
        const std::string asked = question(request.body);
        std::string lower = asked;
        for (char &c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        std::string kind;
        for (const std::string &word : named) {
            if (lower.find(word) != std::string::npos) {
                kind = word;
                break;
            }
        }
        if (kind.empty())
            kind = turnOrder[next++ % turnOrder.size()];
        std::cout << "POST " << request.model << " \"" << asked.substr(0, 60) << (asked.size() > 60 ? "…" : "")
                  << "\" -> " << kind << std::endl;
        return answer(kind, std::chrono::milliseconds(gapMs));
    });
    if (!fake.start(port)) {
        std::cerr << "fake-gemini: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::cout << "fake-gemini listening on " << fake.baseUrl().toStdString() << std::endl;
    stop.wait();
    fake.stop();
    return 0;
}
