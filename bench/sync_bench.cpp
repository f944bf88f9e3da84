// Whole grade syncs through the store's own sync path (BrevantStore::syncGenesis: the portal
// fetch with the real 0.6 s pacing, the history work, the swap of the data, the alerts and
// notifications), against the fake portal, timed from the start of the sync to its end.
// Each iteration prints its wall time, the pacing floor (0.6 s for every request after the
// first), how far the sync lies above that floor, the window thread's CPU time, and the
// longest stall of the window thread's event loop during the sync: how late a 5 ms timer
// came at worst. The machine's load average is printed before each run and at the end.
//
// Runs: a realistic portal (8 courses, 300 assignments) on a first sync with no history; then
// the large student (12 courses, 2,000 assignments) over a full history of 90 snapshots
// written by an earlier run (about 14 MB, above the 12.9 MB the figures are asked for),
// first as the first sync after sign-in (a new store, nothing of the history in memory),
// then as a later sync of a signed-in store.
#include "BenchmarkMain.h"
#include "data/Credentials.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "fakes/FakeGenesis.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "fakes/RecordingNotificationCenter.h"
#include "services/NotificationManager.h"
#include "settings/AppSettings.h"
#include "store/BrevantStore.h"
#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <span>

namespace {

struct PortalCourse {
    const char *name;
    const char *code;
    const char *teacher;
    const char *grade; // the grading page's MP2 cell
};

const PortalCourse kCourses[] = {
    {"Algebra 2 Honors", "MA201", "Lin, Peter", "91.2% (A-)"},
    {"AP Biology", "SC310", "Okafor, Grace", "88.5% (B+)"},
    {"English 10", "EN100", "Moss, Ellen", "93.1%"},
    {"US History", "SS205", "Park, June", "84.0% (B)"},
    {"Spanish III", "WL330", "Ruiz, Ana", "95.5% (A)"},
    {"Chemistry Honors", "SC220", "Hale, Ira", "86.7% (B+)"},
    {"Studio Art", "AR110", "Voss, Kim", "98.0% (A+)"},
    {"Physical Education 10", "PE100", "Diaz, Sam", "100.0% (A+)"},
    {"Computer Science", "CS150", "Ito, Mei", "97.0% (A+)"},
    {"Health 10", "HE100", "Berg, Tom", "92.0% (A-)"},
    {"Music Theory", "MU210", "Cole, Ava", "89.0% (B+)"},
    {"Economics", "SS310", "Nash, Eli", "90.5% (A-)"},
};
const char *const kCategories[] = {"Tests", "Quizzes", "Homework"};

// The portal of one student: its first `courses` courses and `assignments` assignments.
struct Student {
    int courses;
    int assignments;
};
constexpr Student kRealistic{8, 300};
constexpr Student kLarge{12, 2000};

QByteArray page(const char *title, const QByteArray &body)
{
    return "<!DOCTYPE html>\n<html><head><title>Genesis Parent Access - " + QByteArray(title)
        + "</title></head>\n<body>\n" + body + "</body></html>\n";
}

QByteArray grading(const Student &student)
{
    QByteArray rows;
    for (const PortalCourse &c : std::span(kCourses, student.courses))
        rows += QByteArray("  <tr class=\"listroweven\">\n    <td class=\"cellLeft\">") + c.name
            + "</td><td class=\"cellLeft\">" + c.teacher + "</td>\n    <td class=\"cellCenter\">90.0%</td>"
            + "<td class=\"cellCenter\">" + c.grade + "</td><td></td><td></td><td></td>\n"
            + "    <td class=\"cellCenter\">FY</td><td class=\"cellCenter\">1.0</td>\n  </tr>\n";
    return page("Grading",
                "<table class=\"notecard\"><tr><td>Chen, Leo</td></tr><tr><td>Grade 10</td></tr></table>\n"
                "<div class=\"pageTitle\">Grading &mdash; School Year 2025-26</div>\n"
                "<table class=\"list\" role=\"presentation\">\n  <tr class=\"listheading\">\n"
                "    <td>Course</td><td>Teacher</td><td>MP1</td><td>MP2</td><td>MP3</td><td>MP4</td><td>FG</td>"
                "<td>Sem</td><td>Att.</td>\n  </tr>\n"
                + rows + "</table>\n");
}

QByteArray assignments(const Student &student)
{
    QByteArray rows;
    for (int i = 0; i < student.assignments; ++i) {
        const PortalCourse &c = kCourses[i % student.courses];
        const char *category = kCategories[i % 3];
        const QByteArray due = QByteArray::number(9 + (i / 60) % 4) + '/' + QByteArray::number(1 + i % 28);
        QByteArray grade = i % 13 == 0 ? QByteArray("Missing")
            : i % 7 == 0               ? QByteArray("Not Graded Pts: 20")
                                       : QByteArray::number(12 + i % 9) + " / 20";
        rows += "  <tr class=\"listroweven\">\n    <td class=\"cellLeft\" nowrap>Mon<br>" + due
            + "</td>\n    <td class=\"cellLeft\"><div>" + c.name + "</div><div style=\"font-size:8pt\">" + c.teacher
            + "</div></td>\n    <td class=\"cellLeft\"><b>Homework assignment number " + QByteArray::number(i)
            + "</b><div style=\"font-style:italic\">" + category + "</div>\n    </td>\n    <td class=\"cellCenter\">"
            + grade + "</td>\n    <td class=\"cellLeft\">" + category + "</td>\n    <td class=\"cellCenter\">" + due
            + "/25</td>\n  </tr>\n";
    }
    return page("Gradebook", "<table class=\"list\" width=\"100%\">\n  <tr class=\"listheading\">\n"
                             "    <td>Due</td><td>Course</td><td>Assignment</td><td>Grade</td><td>Category</td>"
                             "<td>Posted</td>\n  </tr>\n"
                                 + rows + "</table>\n");
}

QByteArray summary(const Student &student, const char *title)
{
    QByteArray rows;
    for (const PortalCourse &c : std::span(kCourses, student.courses))
        rows += QByteArray("  <tr><td><a href=\"javascript:void(0);\" onclick=\"goToCourseSummary('") + c.code
            + "','1','MP2')\">" + c.name + "</a></td><td>" + c.teacher + "</td><td>" + c.grade + "</td></tr>\n";
    return page(title, "<table class=\"list\">\n  <tr class=\"listheading\"><td>Course</td><td>Teacher</td>"
                       "<td>Current Grade</td></tr>\n"
                           + rows + "</table>\n");
}

QByteArray coursePage(const PortalCourse &c)
{
    return page("Course Summary",
                QByteArray("<div class=\"courseTitle\">") + c.name
                    + "</div>\n<table class=\"list\"><tr><td class=\"cellLeft\">Marking Period 2<br>11/10/25 to "
                      "1/30/26</td></tr></table>\n<table class=\"list\">\n  <tr class=\"listheading\"><td>Category"
                      "</td><td>Weight</td><td>Grade</td></tr>\n  <tr><td>Tests</td><td>50%</td><td></td></tr>\n"
                      "  <tr><td>Quizzes</td><td>30%</td><td></td></tr>\n  <tr><td>Homework</td><td>20%</td><td>"
                      "</td></tr>\n</table>\n");
}

// The test fixtures' sign-in and schedule pages with the generated student pages.
bool writePortal(const QString &root, const Student &student)
{
    const QString fake = QStringLiteral(BREVANT_FIXTURES_DIR "/portal/fake");
    QDir().mkpath(root + QStringLiteral("/fake"));
    for (const QString &name : QDir(fake).entryList(QDir::Files))
        QFile::copy(fake + u'/' + name, root + QStringLiteral("/fake/") + name);
    const QString site = root + QStringLiteral("/site/");
    QDir().mkpath(site);
    bool ok = QFile::copy(QStringLiteral(BREVANT_FIXTURES_DIR "/portal/site/home.html"), site + "home.html");
    ok = ok && FileIO::writeAtomically(site + "grading.html", grading(student), false);
    ok = ok && FileIO::writeAtomically(site + "assignments.html", assignments(student), false);
    ok = ok && FileIO::writeAtomically(site + "summary-weekly.html", summary(student, "Weekly Summary"), false);
    ok = ok && FileIO::writeAtomically(site + "summary-gradebook.html", summary(student, "Gradebook"), false);
    for (const PortalCourse &c : std::span(kCourses, student.courses))
        ok = ok && FileIO::writeAtomically(site + "course_" + c.code + ".html", coursePage(c), false);
    return ok;
}

double threadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void printLoad(const char *when)
{
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f (%d CPUs)\n", when, load[0], load[1], load[2],
                    QThread::idealThreadCount());
    std::fflush(stdout);
}

// The window thread's event loop as the student feels it: a timer due every 5 ms that notes
// how late each of its ticks comes. The longest lateness is the longest stall.
class StallWatch
{
public:
    static constexpr qint64 periodMs = 5;

    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(int(periodMs));
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
    }

    void start()
    {
        m_longestNs = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // The longest stall since start(), in milliseconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longestNs) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = std::max(m_longestNs, now - m_last - periodMs * 1'000'000);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestNs = 0;
};

// A full history from an earlier run of the app: 90 snapshots of the large student's
// assignments, one sync every twelve hours before the day of the benchmark.
const QByteArray &largeHistory()
{
    static const QByteArray file = [] {
        QList<Snapshot> snapshots;
        for (int sync = 0; sync < History::maxSnapshots; ++sync) {
            Snapshot s;
            s.takenAt = TestEnvironment::local(2026, 9, 1, 7, 0).addSecs(sync * 43'200);
            s.overallAverage = 88;
            for (const PortalCourse &c : std::span(kCourses, kLarge.courses))
                s.courseAverages.insert(QString::fromLatin1(c.name), 90);
            for (int i = 0; i < kLarge.assignments; ++i) {
                // What the portal shows, but for one assignment in fifty regraded now and then.
                const QString result = i % 13 == 0
                    ? QStringLiteral("Missing|Marked missing in Genesis")
                    : QStringLiteral("Graded|%1 / 20").arg(12 + (i + (i % 50 == 0 ? sync : 0)) % 9);
                const char *course = kCourses[i % kLarge.courses].name;
                const QString key = QStringLiteral("%1|Homework assignment number %2").arg(course).arg(i);
                s.assignmentResults.insert(key, result);
            }
            snapshots.append(s);
        }
        const QString folder = TestEnvironment::freshFolder(QStringLiteral("history"));
        History::save(folder, snapshots, snapshots.last().takenAt);
        const QByteArray bytes = FileIO::readAll(History::snapshotsFile(folder));
        History::clear(folder);
        return bytes;
    }();
    return file;
}

// The history as an earlier run left it in `folder`: on disk, a day old, nothing of it in memory.
void writeLargeHistory(const QString &folder)
{
    History::clear(folder);
    FileIO::writeAtomically(History::snapshotsFile(folder), largeHistory(), true);
    QFile file(History::snapshotsFile(folder));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime);
}

// One signed-in app: its keyring, clock, notifications and store, as AppObjects wires them.
struct App {
    // A Wednesday: five school days ahead, so the sync makes all its requests.
    TestProfile profile{TestEnvironment::local(2026, 12, 16, 15, 5)};
    MemorySecretStore keyring;
    ManualClock clock;
    RecordingNotificationCenter center;
    Settings settings{profile.profile().settings()};
    NotificationManager notifications{settings, &center, profile.profile().nowSource()};
    BrevantStore store{profile.profile(), keyring, clock};

    App()
    {
        store.setNotificationManager(&notifications);
        store.setSettings(&settings);
    }
};

enum class Kind { firstWithoutHistory, firstAfterSignIn, later };

void sync(benchmark::State &state, const Student &student, Kind kind)
{
    printLoad("before");
    QTemporaryDir fixtures;
    if (!fixtures.isValid() || !writePortal(fixtures.path(), student)) {
        state.SkipWithError("the portal fixture cannot be written");
        return;
    }
    FakeGenesis portal(fixtures.path().toStdString());
    if (!portal.start()) {
        state.SkipWithError("the fake portal cannot listen");
        return;
    }
    const QString username = QString::fromStdString(portal.username());
    const QString password = QString::fromStdString(portal.password());
    const double delay = std::chrono::duration<double>(GenesisLimits().requestDelay).count();
    if (kind != Kind::firstWithoutHistory)
        std::printf("  history file: %.1f MB, %d snapshots of %d assignments\n", double(largeHistory().size()) / 1e6,
                    History::maxSnapshots, kLarge.assignments);

    std::unique_ptr<App> app;
    const auto signIn = [&] {
        app = std::make_unique<App>();
        Credentials::setHost(app->profile.profile().settings(), portal.host());
        Credentials::saveAccount(app->profile.profile().settings(), app->keyring, username, password);
    };
    if (kind == Kind::later) {
        // Signed in and synced once already: the history is in memory.
        signIn();
        writeLargeHistory(app->profile.profile().dataFolder());
        app->store.useGenesis();
        if (!AwaitTask::run(app->store.syncAfterRunning())) {
            state.SkipWithError("the sync before the timed ones failed");
            return;
        }
    }

    StallWatch watch;
    double worstOver = 0;
    double worstStall = 0;
    double cpu = 0;
    qsizetype requests = 0;
    qsizetype assignmentsRead = 0;
    int iteration = 0;
    for (auto _ : state) {
        if (kind != Kind::later) {
            // A fresh start of the app and a sign-in: no history (or one only on disk), no schedule cache.
            signIn();
            if (kind == Kind::firstAfterSignIn)
                writeLargeHistory(app->profile.profile().dataFolder());
            else
                History::clear(app->profile.profile().dataFolder());
            QFile::remove(app->store.scheduleCache().file());
        }
        portal.clearRequests();
        const double cpuBefore = threadSeconds();
        const auto started = std::chrono::steady_clock::now();
        watch.start();
        // As the sign-in does; a later sync is Sync Now on live data.
        app->store.useGenesis();
        const bool synced = AwaitTask::run(app->store.syncAfterRunning());
        const double stall = watch.stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double busy = threadSeconds() - cpuBefore;
        if (!synced) {
            state.SkipWithError("the sync failed");
            break;
        }
        state.SetIterationTime(wall);
        assignmentsRead = app->store.data().assignments.size();
        requests = qsizetype(portal.requests().size());
        // No requests would leave no floor at all rather than a negative one.
        const double floor = delay * double(std::max<qsizetype>(requests - 1, 0));
        const double over = floor > 0 ? (wall - floor) / floor : 0;
        worstOver = std::max(worstOver, over);
        worstStall = std::max(worstStall, stall);
        cpu += busy;
        std::printf("  iteration %d: %lld requests, wall %.3f s, floor %.3f s, %.3f s (%+.2f %%) over the floor, "
                    "window thread %.1f ms CPU, longest window-thread stall %.1f ms\n",
                    ++iteration, static_cast<long long>(requests), wall, floor, wall - floor, over * 100, busy * 1000,
                    stall);
        std::fflush(stdout);
    }
    state.counters["assignments"] = double(assignmentsRead);
    state.counters["requests"] = double(requests);
    state.counters["worst_over_floor_pct"] = worstOver * 100;
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["thread_cpu_ms"] = cpu / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * 1000;
    if (app) {
        QFile::remove(app->store.scheduleCache().file());
        History::clear(app->profile.profile().dataFolder());
    }
    app.reset();
}

void firstSync(benchmark::State &state)
{
    sync(state, kRealistic, Kind::firstWithoutHistory);
}
BENCHMARK(firstSync)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

void largeFirstSyncAfterSignIn(benchmark::State &state)
{
    sync(state, kLarge, Kind::firstAfterSignIn);
}
BENCHMARK(largeFirstSyncAfterSignIn)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

void largeLaterSync(benchmark::State &state)
{
    sync(state, kLarge, Kind::later);
}
BENCHMARK(largeLaterSync)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] { printLoad("at the end"); });
}
