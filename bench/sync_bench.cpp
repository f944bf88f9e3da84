// One whole grade sync against the fake portal with the real 0.6 s pacing, on a portal of
// realistic size: 8 courses and 300 assignments. Every iteration starts from a cleared
// history and is reported on its own line; the figure that matters is how far the wall
// time lies above the pacing floor (0.6 s for every request after the first). A second
// run syncs over a full history of 90 snapshots of 2,000 assignments (12.9 MB) and
// reports the window thread's CPU time beside that of the first run.
#include "data/GenesisClient.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "fakes/FakeGenesis.h"
#include "support/AwaitTask.h"
#include "support/TestEnvironment.h"
#include "util/Clock.h"
#include "util/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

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
};
const char *const kCategories[] = {"Tests", "Quizzes", "Homework"};
constexpr int kAssignments = 300;

QByteArray page(const char *title, const QByteArray &body)
{
    return "<!DOCTYPE html>\n<html><head><title>Genesis Parent Access - " + QByteArray(title)
        + "</title></head>\n<body>\n" + body + "</body></html>\n";
}

QByteArray grading()
{
    QByteArray rows;
    for (const PortalCourse &c : kCourses)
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

QByteArray assignments()
{
    QByteArray rows;
    for (int i = 0; i < kAssignments; ++i) {
        const PortalCourse &c = kCourses[i % 8];
        const char *category = kCategories[i % 3];
        const QByteArray due = QByteArray::number(9 + (i / 60) % 4) + '/' + QByteArray::number(1 + i % 28);
        QByteArray grade = i % 13 == 0 ? QByteArray("Missing")
            : i % 7 == 0               ? QByteArray("Not Graded Pts: 20")
                                       : QByteArray::number(12 + i % 9) + " / 20";
        rows += "  <tr class=\"listroweven\">\n    <td class=\"cellLeft\" nowrap>Mon<br>" + due
            + "</td>\n    <td class=\"cellLeft\"><div>" + c.name + "</div><div style=\"font-size:8pt\">" + c.teacher
            + "</div></td>\n    <td class=\"cellLeft\"><b>Assignment " + QByteArray::number(i)
            + "</b><div style=\"font-style:italic\">" + category + "</div>\n    </td>\n    <td class=\"cellCenter\">"
            + grade + "</td>\n    <td class=\"cellLeft\">" + category + "</td>\n    <td class=\"cellCenter\">" + due
            + "/25</td>\n  </tr>\n";
    }
    return page("Gradebook", "<table class=\"list\" width=\"100%\">\n  <tr class=\"listheading\">\n"
                             "    <td>Due</td><td>Course</td><td>Assignment</td><td>Grade</td><td>Category</td>"
                             "<td>Posted</td>\n  </tr>\n"
                                 + rows + "</table>\n");
}

QByteArray summary(const char *title)
{
    QByteArray rows;
    for (const PortalCourse &c : kCourses)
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
bool writePortal(const QString &root)
{
    const QString fake = QStringLiteral(BREVANT_FIXTURES_DIR "/portal/fake");
    QDir().mkpath(root + QStringLiteral("/fake"));
    for (const QString &name : QDir(fake).entryList(QDir::Files))
        QFile::copy(fake + u'/' + name, root + QStringLiteral("/fake/") + name);
    const QString site = root + QStringLiteral("/site/");
    QDir().mkpath(site);
    bool ok = QFile::copy(QStringLiteral(BREVANT_FIXTURES_DIR "/portal/site/home.html"), site + "home.html");
    ok = ok && FileIO::writeAtomically(site + "grading.html", grading(), false);
    ok = ok && FileIO::writeAtomically(site + "assignments.html", assignments(), false);
    ok = ok && FileIO::writeAtomically(site + "summary-weekly.html", summary("Weekly Summary"), false);
    ok = ok && FileIO::writeAtomically(site + "summary-gradebook.html", summary("Gradebook"), false);
    for (const PortalCourse &c : kCourses)
        ok = ok && FileIO::writeAtomically(site + "course_" + c.code + ".html", coursePage(c), false);
    return ok;
}

double threadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A full history from an earlier session: 90 snapshots of 2,000 assignments, written a
// day ago (so it is read as a settled file, not one being written just now).
const QByteArray &largeHistory()
{
    static const QByteArray file = [] {
        QList<Snapshot> snapshots;
        for (int sync = 0; sync < History::maxSnapshots; ++sync) {
            Snapshot s;
            s.takenAt = TestEnvironment::local(2026, 9, 1, 7, 0).addSecs(sync * 43'200);
            s.overallAverage = 88;
            for (const PortalCourse &c : kCourses)
                s.courseAverages.insert(QString::fromLatin1(c.name), 90);
            for (int i = 0; i < 2000; ++i)
                s.assignmentResults.insert(QStringLiteral("%1|Assignment number %2").arg(kCourses[i % 8].name).arg(i),
                                           QStringLiteral("Graded|%1 / 20").arg(12 + (i + sync) % 9));
            snapshots.append(s);
        }
        History::clear();
        History::save(snapshots);
        const QByteArray bytes = FileIO::readAll(History::snapshotsFile());
        History::clear();
        return bytes;
    }();
    return file;
}

void sync(benchmark::State &state, bool withLargeHistory)
{
    QTemporaryDir fixtures;
    if (!fixtures.isValid() || !writePortal(fixtures.path())) {
        state.SkipWithError("the portal fixture cannot be written");
        return;
    }
    FakeGenesis portal(fixtures.path().toStdString());
    if (!portal.start()) {
        state.SkipWithError("the fake portal cannot listen");
        return;
    }
    // A Wednesday: five school days ahead, so the sync makes all its requests.
    Clock::setFixedNow(TestEnvironment::local(2026, 12, 16, 15, 5));
    const QString username = QString::fromStdString(portal.username());
    const QString password = QString::fromStdString(portal.password());
    const double delay = std::chrono::duration<double>(GenesisSession::requestDelay()).count();
    double worstOver = 0;
    double cpu = 0;
    qsizetype requests = 0;
    qsizetype assignmentsRead = 0;
    int iteration = 0;
    for (auto _ : state) {
        // Every iteration is a first sync: no history, no schedule cache.
        History::clear();
        QFile::remove(ScheduleCache::file());
        if (withLargeHistory) {
            FileIO::writeAtomically(History::snapshotsFile(), largeHistory(), true);
            QFile file(History::snapshotsFile());
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime);
        }
        portal.clearRequests();
        const double cpuBefore = threadSeconds();
        const auto started = std::chrono::steady_clock::now();
        const AppData data = AwaitTask::run(Genesis::fetchAppData(portal.host(), username, password));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double busy = threadSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        assignmentsRead = data.assignments.size();
        requests = qsizetype(portal.requests().size());
        // No requests would leave no floor at all rather than a negative one.
        const double floor = delay * double(std::max<qsizetype>(requests - 1, 0));
        const double over = floor > 0 ? (wall - floor) / floor : 0;
        worstOver = std::max(worstOver, over);
        cpu += busy;
        std::printf("  iteration %d: %lld requests, wall %.3f s, floor %.3f s, %+.2f %% over the floor, "
                    "window thread %.1f ms CPU\n",
                    ++iteration, static_cast<long long>(requests), wall, floor, over * 100, busy * 1000);
        std::fflush(stdout);
    }
    state.counters["assignments"] = double(assignmentsRead);
    state.counters["requests"] = double(requests);
    state.counters["worst_over_floor_pct"] = worstOver * 100;
    state.counters["thread_cpu_ms"] = cpu / double(state.iterations()) * 1000;
    History::clear();
    QFile::remove(ScheduleCache::file());
    Clock::setNowFunction({});
}

void fullSync(benchmark::State &state)
{
    sync(state, false);
}
BENCHMARK(fullSync)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

void fullSyncOverLargeHistory(benchmark::State &state)
{
    sync(state, true);
}
BENCHMARK(fullSyncOverLargeHistory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::pinBeforeQt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(TestEnvironment::home()).removeRecursively();
    return 0;
}
