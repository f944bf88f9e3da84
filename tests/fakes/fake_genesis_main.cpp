// fake-genesis --port N (--fixtures DIR | --large [--history DATA]) [--username U --password P]
//              [--server-error-on PAGE [--status CODE]] [--cut-on PAGE] [--drop-connection-on PAGE]
//              [--stall-on PAGE] [--trickle-on PAGE]
// DIR is the folder holding "site" and "fake" (tests/fixtures/portal). --large serves
// a student with a whole school year of grades (LargeStudent), made for this moment,
// so the real app can be tried on it by hand. --history also writes that student's
// 90 syncs of history into the app's data folder DATA before serving, as if the
// year had been synced already.
// Serves the fake Genesis portal on 127.0.0.1 until interrupted and prints one line
// per request (the password masked). The fault options make one page (a page name of
// FakeGenesis::Request, as "grading" or "assignments") answer with a server error, come
// cut in half though whole by its length, or break off mid-answer; or send its headers
// and then nothing, or one byte every 100 ms (each for at most 30 s), as a portal that
// hangs does.
#include "fakes/FakeGenesis.h"
#include "fakes/StopSignals.h"
#include "support/LargeStudent.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    int port = 0;
    std::string fixtures;
    std::string username;
    std::string password;
    std::string history;
    bool large = false;
    FakeGenesis::Scenario faults;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--port" && hasValue)
            port = std::atoi(argv[++i]);
        else if (option == "--fixtures" && hasValue)
            fixtures = argv[++i];
        else if (option == "--large")
            large = true;
        else if (option == "--history" && hasValue)
            history = argv[++i];
        else if (option == "--username" && hasValue)
            username = argv[++i];
        else if (option == "--password" && hasValue)
            password = argv[++i];
        else if (option == "--server-error-on" && hasValue)
            faults.serverErrorOn = argv[++i];
        else if (option == "--status" && hasValue)
            faults.serverErrorStatus = std::atoi(argv[++i]);
        else if (option == "--cut-on" && hasValue)
            faults.cutOn = argv[++i];
        else if (option == "--drop-connection-on" && hasValue)
            faults.dropConnectionOn = argv[++i];
        else if (option == "--stall-on" && hasValue)
            faults.stallOn = argv[++i];
        else if (option == "--trickle-on" && hasValue)
            faults.trickleOn = argv[++i];
        else {
            std::cerr << "usage: fake-genesis --port N (--fixtures DIR | --large [--history DATA]) "
                         "[--username U --password P]\n"
                         "       [--server-error-on PAGE [--status CODE]] [--cut-on PAGE] "
                         "[--drop-connection-on PAGE]\n"
                         "       [--stall-on PAGE] [--trickle-on PAGE]\n";
            return 2;
        }
    }

    const StopSignals stop;

    QTemporaryDir largePortal;
    if (large) {
        if (!largePortal.isValid()
            || !LargeStudent::writePortal(largePortal.path(), QDateTime::currentDateTime())) {
            std::cerr << "fake-genesis: cannot write the large student's pages\n";
            return 1;
        }
        fixtures = largePortal.path().toStdString();
        if (!history.empty()
            && LargeStudent::writeHistory(QString::fromStdString(history), QDateTime::currentDateTime()) == 0) {
            std::cerr << "fake-genesis: cannot write the large student's history into " << history << '\n';
            return 1;
        }
    }
    FakeGenesis fake(fixtures);
    if (!username.empty() || !password.empty())
        fake.setCredentials(username.empty() ? fake.username() : username,
                            password.empty() ? fake.password() : password);
    fake.setScenario(faults);
    fake.setObserver([](const FakeGenesis::Request &request) {
        std::cout << request.method << ' ' << request.path << (request.query.empty() ? "" : "?") << request.query
                  << " -> " << request.page << (request.body.empty() ? "" : " body: " + request.body) << std::endl;
    });
    if (!fake.start(port)) {
        std::cerr << "fake-genesis: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::cout << "fake-genesis listening on " << fake.host().toStdString() << " (user " << fake.username()
              << ")" << std::endl;
    stop.wait();
    fake.stop();
    return 0;
}
