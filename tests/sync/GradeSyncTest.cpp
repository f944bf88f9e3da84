/*
 * Runs whole syncs against a fake portal and checks the data they return, the pages they ask for
 * and the files they leave behind. Most tests set a scenario on the portal, sync through the base
 * fixture or Genesis::fetchAppData, then compare the result with an earlier sync or the stored
 * files. Those about sign-outs and portal outages go through a BrevantStore instead. Some build a
 * changed copy of the fixture portal in a temporary folder. The student's profile supplies the
 * time, so a test moves a clock to choose the day.
 */
#include "portal/PortalTestSupport.h"

#include "ai/AccountKey.h"
#include "data/Credentials.h"
#include "data/GenesisClient.h"
#include "data/GenesisParser.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "school/CVRGrading.h"
#include "settings/AppSettings.h"
#include "settings/Diagnostics.h"
#include "store/BrevantStore.h"
#include "support/QtPrinting.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

QStringList titles(const QList<ChangeEvent> &events)
{
    QStringList out;
    for (const ChangeEvent &event : events)
        out << event.title;
    return out;
}

// Empties the diagnostics folder once the base set-up is done, so what a test finds there comes
// from its own syncs.
class GradeSyncTest : public FakePortalSyncTest
{
protected:
    void SetUp() override
    {
        FakePortalSyncTest::SetUp();
        Diagnostics::clear(student.profile().diagnosticsFolder());
    }

    // The pages asked for, in the order the portal recorded them, so that one comparison covers a
    // missing request, an extra one and a wrong order.
    std::vector<std::string> pages() const
    {
        std::vector<std::string> out;
        for (const FakeGenesis::Request &request : portal.requests())
            out.push_back(request.page);
        return out;
    }
};

TEST_F(GradeSyncTest, FirstSyncReturnsThePortalsDataAndRecordsIt)
{
    const AppData data = sync();

    // Sixteen requests: home, signin and home to sign in, the two grade pages, the two summary
    // pages, one course page for each of four courses and one bell page for each of five school
    // days.
    EXPECT_EQ(pages(), (std::vector<std::string>{"home", "signin", "home", "grading", "assignments", "weeklysummary",
                                                 "gradebook", "coursesummary", "coursesummary", "coursesummary",
                                                 "coursesummary", "bell", "bell", "bell", "bell", "bell"}));
    std::vector<std::string> courseCodes;
    for (const FakeGenesis::Request &request : portal.requests()) {
        if (request.page == "coursesummary")
            courseCodes.push_back(request.param("courseCode") + "/" + request.param("courseSection") + "/" + request.param("mp"));
    }
    // In the order of the summary's links.
    EXPECT_EQ(courseCodes, (std::vector<std::string>{"MA201/3/MP2", "SC310/1/MP2", "EN100/2/MP2", "SS205/4/MP2"}));
    EXPECT_EQ(data.studentName, QStringLiteral("Leo"));
    EXPECT_EQ(data.schoolYear, QStringLiteral("2025-26"));
    EXPECT_EQ(data.markingPeriod, QStringLiteral("Marking Period 2"));
    ASSERT_TRUE(data.currentPeriod);
    EXPECT_EQ(data.currentPeriod->start, TestEnvironment::local(2025, 11, 10));
    EXPECT_EQ(data.currentPeriod->end, TestEnvironment::local(2026, 1, 30));
    EXPECT_EQ(data.lastSync, QStringLiteral("Today, 3:05 PM"));

    ASSERT_EQ(data.courses.size(), 4);
    const Course &algebra = data.courses[0];
    EXPECT_EQ(algebra.name, QStringLiteral("Algebra 2 Honors"));
    EXPECT_DOUBLE_EQ(algebra.average, 91.2);
    EXPECT_EQ(algebra.teacher, QStringLiteral("Lin, Peter"));
    EXPECT_EQ(algebra.categories, (QMap<QString, double>{{QStringLiteral("Tests"), 50},
                                                         {QStringLiteral("Quizzes"), 30},
                                                         {QStringLiteral("Homework"), 20}}));
    // With no earlier sync to compare with, the change is unset. It is not zero, which a later
    // sync reports for a course whose average stayed the same.
    EXPECT_FALSE(algebra.change);
    // AP Biology shows no percentage on the grading page: the summary's figure fills it;
    // US History's comes from the points of its graded assignments.
    EXPECT_DOUBLE_EQ(data.courses[1].average, 88.5);
    EXPECT_DOUBLE_EQ(data.courses[3].average, 80.0);
    EXPECT_EQ(data.courses[3].categories, (QMap<QString, double>{}));
    EXPECT_DOUBLE_EQ(data.overallAverage, 88.2);
    // Both GPAs are compared with CVRGrading run on the returned courses, so this checks that the
    // sync worked from the averages it hands out, including those filled in from other pages. It
    // does not check the grading scale itself.
    EXPECT_DOUBLE_EQ(data.estimatedGPA, CVRGrading::gpa(data.courses, {}));
    EXPECT_DOUBLE_EQ(data.weightedGPA, CVRGrading::weightedGPA(data.courses, {}));

    ASSERT_EQ(data.assignments.size(), 9);
    EXPECT_EQ(data.assignments[0].title, QStringLiteral("Quadratics Test"));
    EXPECT_EQ(titles(data.changes), QStringList{QStringLiteral("First Genesis sync — baseline recorded")});
    // The trend has one point for the one sync so far, and its value is the overall average above.
    ASSERT_EQ(data.trend.size(), 1);
    EXPECT_DOUBLE_EQ(data.trend[0].value, 88.2);

    // A day without a letter is listed as "-", so it shows up in its own place in a failure
    // instead of shifting the days after it.
    QStringList letters;
    for (const DaySchedule &day : data.schedule)
        letters << day.letter.value_or(QStringLiteral("-"));
    EXPECT_EQ(letters, (QStringList{"C", "D", "A", "A", "B"}));
    EXPECT_EQ(data.schedule[0].date, TestEnvironment::local(2025, 12, 17));
    EXPECT_EQ(data.schedule[0].blocks.size(), 4);

    EXPECT_EQ(History::loadSnapshots(student.profile().dataFolder()).size(), 1);
    // 0600: Qt reports the owner's bits twice, as owner and as the current user.
    EXPECT_EQ(QFileInfo(History::snapshotsFile(student.profile().dataFolder())).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The cache must give back exactly the days the sync returned, since a later sync whose school
    // day pages fail leaves it as the only copy.
    EXPECT_EQ(ScheduleCache(student.profile()).load(), data.schedule);
    // Diagnostics were not switched on here, so the sync must not even make their folder.
    EXPECT_FALSE(QDir(student.profile().diagnosticsFolder()).exists());
}

TEST_F(GradeSyncTest, SecondSyncReportsWhatChanged)
{
    sync();
    // The second grade set moves Algebra 2 Honors from 91.2 to 92.0, the change of 0.8 checked
    // below. Over four courses that is 0.8 / 4 = 0.2, in line with the overall average going from
    // 88.2 to 88.4.
    portal.setScenario({.gradeSet = 2});
    const AppData data = sync();

    EXPECT_EQ(data.courses[0].change, std::optional<double>(0.8));
    EXPECT_EQ(data.courses[1].change, std::optional<double>(0.0));
    const QStringList events = titles(data.changes);
    // The pattern stops at the dash because the rest of the title varies with the score. The count
    // of one also catches a quiz reported twice.
    EXPECT_EQ(events.filter(QRegularExpression(QStringLiteral("^Unit 4 Quiz graded — "))).size(), 1) << events.join('\n').toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Algebra 2 Honors average increased to 92.0%"))) << events.join('\n').toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Overall average up to 88.4%"))) << events.join('\n').toStdString();
    // New events go in front of older ones, so the first sync's baseline entry ends up last
    // instead of being replaced.
    EXPECT_EQ(events.last(), QStringLiteral("First Genesis sync — baseline recorded"));
    EXPECT_EQ(History::loadSnapshots(student.profile().dataFolder()).size(), 2);
    EXPECT_EQ(data.trend.size(), 2);
}

TEST_F(GradeSyncTest, DiagnosticsKeepThePagesAndTheSummaryLog)
{
    AppSettings::setBool(student.profile().settings(), AppSettings::Key::saveDiagnostics, true);
    sync();

    const QDir folder(student.profile().diagnosticsFolder());
    // The list is exact: the sign-in and bell pages are not kept. The two summary pages are
    // numbered in the order they are fetched, 0 for the weekly summary and 1 for the gradebook.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{"assignments.html", "course_EN100.html", "course_MA201.html", "course_SC310.html",
                           "course_SS205.html", "gradebook_summary_0.html", "gradebook_summary_1.html",
                           "grading.html", "home.html", "sync_log.txt"}));
    // This session only builds the two addresses the log should name; nothing is fetched with it.
    GenesisSession addresses(portal.host());
    const QString weekly = addresses.pageURL(FakeGenesis::studentID, {{"tab2", "gradebook"}, {"tab3", "weeklysummary"}});
    const QString gradebook = addresses.pageURL(FakeGenesis::studentID, {{"tab2", "gradebook"}});
    const QString weeklyPage = QString::fromUtf8(FileIO::readAll(folder.filePath("gradebook_summary_0.html")));
    const QString gradebookPage = QString::fromUtf8(FileIO::readAll(folder.filePath("gradebook_summary_1.html")));
    // The lengths in the log count the characters of the decoded text, not the bytes of the file,
    // so the saved pages are decoded from UTF-8 before they are measured.
    EXPECT_EQ(QString::fromUtf8(FileIO::readAll(folder.filePath("sync_log.txt"))),
              QStringLiteral("OK %1 (%2 chars)\nOK %3 (%4 chars)\n")
                  .arg(weekly).arg(weeklyPage.size()).arg(gradebook).arg(gradebookPage.size()));
}

TEST_F(GradeSyncTest, ExpiredSessionSignsInAgainAndGoesOn)
{
    AppSettings::setBool(student.profile().settings(), AppSettings::Key::saveDiagnostics, true);
    // The session runs out on the weekly summary, the first of the two summary pages, which puts
    // the new sign-in in the middle of a sync.
    portal.setScenario({.expireSessionOn = "weeklysummary"});
    const AppData data = sync();

    const std::vector<std::string> all = pages();
    const std::vector<std::string> head(all.begin(), all.begin() + 10);
    // After home and signin the sync goes on with the gradebook: the page that hit the expired
    // session is not asked for again. The gradebook's links are enough to reach the course pages,
    // so the marking period is still found below.
    EXPECT_EQ(head, (std::vector<std::string>{"home", "signin", "home", "grading", "assignments", "weeklysummary",
                                              "home", "signin", "gradebook", "coursesummary"}));
    const QStringList log = QString::fromUtf8(FileIO::readAll(student.profile().diagnosticsFolder() + "/sync_log.txt")).split('\n');
    // Two log lines, each ending in a newline, split into three pieces, the last of them empty.
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith("FAIL ") && log[0].endsWith(": The Genesis session expired.")) << log[0].toStdString();
    EXPECT_TRUE(log[1].startsWith("OK ")) << log[1].toStdString();
    EXPECT_EQ(data.markingPeriod, QStringLiteral("Marking Period 2"));
    EXPECT_EQ(data.schedule.size(), 5);
}

// A sync that fails on a page it cannot do without must end in an error before it writes anything.
// One good sync comes first, so there are files that a failing one could spoil.
TEST_F(GradeSyncTest, FailedSyncLeavesStoredFilesUntouched)
{
    sync();
    const QMap<QString, QByteArray> before = storedFiles();
    struct Case {
        const char *name;
        FakeGenesis::Scenario scenario;
        GenesisError expected;
    };
    // Each case also serves the second grade set. Anything a failing sync recorded would then
    // differ from the files of the first sync and show up in the comparison.
    const QList<Case> cases = {
        {"missing grading table", {.missingGradingTable = true, .gradeSet = 2},
         GenesisError::parse("No grading table found. Expected a table.list with columns Course and Teacher.")},
        {"no student id", {.landingWithoutStudentID = true, .gradeSet = 2},
         GenesisError::parse("Signed in, but no student id appeared in the landing page.")},
        {"dropped grading page", {.dropConnectionOn = "grading", .gradeSet = 2}, GenesisError::network("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        portal.setScenario(c.scenario);
        // fetchAppData is called directly because the error itself is wanted here. The empty
        // braces pass no check of whether the sync is still wanted.
        const std::optional<GenesisError> error =
            errorOf(Genesis::fetchAppData(student.profile(), portal.host(), username(), password(), {}, unpaced()));
        ASSERT_TRUE(error);
        // An expected error without a message leaves the wording open: only the opening words of
        // the actual error are compared. The other cases must match in full.
        if (c.expected.message().isEmpty())
            EXPECT_TRUE(error->message().startsWith("Request failed: ")) << *error;
        else
            EXPECT_EQ(*error, c.expected);
        EXPECT_EQ(storedFiles(), before);
    }
}

// A grade page the portal failed to give (a server error, or a page cut off inside its HTML
// though whole by its length) is a portal that is not answering: the grades already shown
// stay, nothing is recorded, and the next good sync finds nothing new.
TEST_F(GradeSyncTest, AFailedGradePageKeepsTheGradesShownAndRecordsNothing)
{
    // The host and the account are saved before the store is built, and useGenesis() comes before
    // the first sync. That first sync has to succeed, because the grades it shows are what each
    // failure below must leave in place.
    MemorySecretStore keyring;
    ManualClock clock;
    Credentials::setHost(student.profile().settings(), portal.host());
    Credentials::saveAccount(student.profile().settings(), keyring, username(), password());
    BrevantStore::Services portalCalls; // the real portal pipeline
    portalCalls.portalLimits = unpaced();
    BrevantStore store(student.profile(), keyring, clock, portalCalls);
    store.useGenesis();
    ASSERT_TRUE(AwaitTask::run(store.syncGenesis()));
    // A copy, so later syncs of the store cannot change what the comparisons are made with.
    const AppData shown = store.data();

    const QString serverError = QStringLiteral(
        "Genesis returned a server error (%1). The portal may be down for maintenance.");
    const QString incomplete = QStringLiteral("Request failed: The page arrived incomplete.");
    // A case that names no status gets the portal's 500, as the first one shows. A cut page has no
    // status to report and so gets the other banner text.
    const struct {
        const char *name;
        FakeGenesis::Scenario scenario;
        QString banner;
    } cases[] = {
        {"grading page 500", {.serverErrorOn = "grading"}, serverError.arg(500)},
        {"assignment list 502", {.serverErrorOn = "assignments", .serverErrorStatus = 502}, serverError.arg(502)},
        {"grading page 503", {.serverErrorOn = "grading", .serverErrorStatus = 503}, serverError.arg(503)},
        {"grading page cut", {.cutOn = "grading"}, incomplete},
        {"assignment list cut", {.cutOn = "assignments"}, incomplete},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew in every round, since the good sync that ended the round before may have
        // written files of its own.
        const QMap<QString, QByteArray> before = storedFiles();
        portal.setScenario(c.scenario);
        EXPECT_FALSE(AwaitTask::run(store.syncGenesis()));
        // The failure has to arrive as the portal being down and not as a sync error: the first is
        // set with the exact text, the second stays empty.
        EXPECT_EQ(store.genesisDown(), std::optional<QString>(c.banner));
        EXPECT_EQ(store.syncError(), std::nullopt);
        EXPECT_EQ(store.data().courses.size(), shown.courses.size());
        EXPECT_EQ(store.data().assignments.size(), shown.assignments.size());
        EXPECT_EQ(storedFiles(), before);

        // The same grades again: nothing to report.
        portal.setScenario({});
        ASSERT_TRUE(AwaitTask::run(store.syncGenesis()));
        // Had the failed sync recorded missing or partial grades, this good one would find
        // differences and add events. Equal titles show that it compared itself with the last good
        // grades.
        EXPECT_EQ(titles(store.data().changes), titles(shown.changes));
        EXPECT_EQ(store.genesisDown(), std::nullopt);
    }
}

// A summary or course page the portal failed to give is skipped like any failed one, not
// read for links and weights; a failed school day keeps what the schedule cache had.
TEST_F(GradeSyncTest, FailedSummaryCourseAndSchoolDayPagesAreSkipped)
{
    AppSettings::setBool(student.profile().settings(), AppSettings::Key::saveDiagnostics, true);
    // A complete sync first, both to fill the schedule cache and to give the values that the cases
    // must still reach when a page that does not matter to them fails.
    const AppData whole = sync();
    const QList<DaySchedule> cachedDays = ScheduleCache(student.profile()).load();
    ASSERT_EQ(cachedDays.size(), 5);

    const struct {
        const char *name;
        FakeGenesis::Scenario scenario;
        const char *failedSummary; // the summary page whose log line says FAIL, if any
    } cases[] = {
        {"weekly summary 500", {.serverErrorOn = "weeklysummary"}, "weeklysummary"},
        {"weekly summary cut", {.cutOn = "weeklysummary"}, "weeklysummary"},
        {"course pages 503", {.serverErrorOn = "coursesummary", .serverErrorStatus = 503}, nullptr},
        {"course pages cut", {.cutOn = "coursesummary"}, nullptr},
        {"school days 500", {.serverErrorOn = "bell"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        portal.setScenario(c.scenario);
        const AppData data = sync();
        const QStringList log =
            QString::fromUtf8(FileIO::readAll(student.profile().diagnosticsFolder() + "/sync_log.txt")).split('\n');
        // Still two lines and the empty end after several syncs into the same folder: each sync
        // starts the log afresh instead of adding to it.
        ASSERT_EQ(log.size(), 3);
        // Only the weekly summary, logged first, is ever made to fail here. Failed course and
        // school day pages leave both log lines at OK.
        EXPECT_EQ(log[0].startsWith("FAIL "), c.failedSummary != nullptr) << log[0].toStdString();
        EXPECT_TRUE(log[1].startsWith("OK ")) << log[1].toStdString();
        if (c.scenario.serverErrorOn == "coursesummary" || c.scenario.cutOn == "coursesummary") {
            // No course page came: no marking period, and the weights the grading page gave.
            EXPECT_EQ(data.markingPeriod, QStringLiteral("All marking periods"));
            // The grading page gives no weights for this course, so without its course page the
            // categories stay empty rather than keeping those of the sync before.
            EXPECT_TRUE(data.courses[0].categories.isEmpty());
        } else {
            EXPECT_EQ(data.markingPeriod, whole.markingPeriod);
            EXPECT_EQ(data.courses[0].categories, whole.courses[0].categories);
        }
        // When the school day pages fail, the returned schedule is empty although the cache still
        // holds five days. The sync does not fill the gap from the cache, and it must not store
        // the empty list over it either.
        if (c.scenario.serverErrorOn == "bell")
            EXPECT_TRUE(data.schedule.isEmpty());
        else
            EXPECT_EQ(data.schedule, whole.schedule);
        // Waits for writes still under way, so a cache overwritten late would be seen by the
        // comparison below.
        FileIO::waitForWrites();
        EXPECT_EQ(ScheduleCache(student.profile()).load(), cachedDays);
    }
}

// The fixture portal copied under `root`, for a test to change its pages; false when a file
// cannot be copied.
bool copyFixturePortal(const QString &root)
{
    // The folder under `root` has to be fresh, as QFile::copy does not overwrite an existing file
    // and returns false. The copy stands before `&& copied`, so the remaining files are still
    // tried after one has failed and the failure is remembered.
    const QString fixtures = QStringLiteral(BREVANT_FIXTURES_DIR "/portal");
    bool copied = true;
    for (const QString &folder : {QStringLiteral("fake"), QStringLiteral("site")}) {
        QDir().mkpath(root + u'/' + folder);
        for (const QString &name : QDir(fixtures + u'/' + folder).entryList(QDir::Files))
            copied = QFile::copy(fixtures + u'/' + folder + u'/' + name, root + u'/' + folder + u'/' + name) && copied;
    }
    return copied;
}

// A year of assignments: the fixture portal with its assignment rows repeated, each title
// numbered, to `rows` rows.
bool writeLargePortal(const QString &root, int rows)
{
    const QString fixtures = QStringLiteral(BREVANT_FIXTURES_DIR "/portal");
    if (!copyFixturePortal(root))
        return false;
    const QString page = QString::fromUtf8(FileIO::readAll(fixtures + QStringLiteral("/site/assignments.html")));
    const QString rowStart = QStringLiteral("  <tr class=\"listroweven\">");
    // The page is cut into three: the text before the first row, the rows, and the text from the
    // closing table tag on. No other table may close before the rows, because the first closing
    // tag is taken as their end.
    const qsizetype first = page.indexOf(rowStart);
    const qsizetype end = page.indexOf(QStringLiteral("</table>"));
    const QStringList fixtureRows = page.mid(first, end - first).split(rowStart, Qt::SkipEmptyParts);
    static const QRegularExpression title(QStringLiteral("<b>([^<]*)</b>"));
    QString body;
    for (int row = 0; row < rows; ++row) {
        // The rows repeat in turn, and splitting removed the opening tag of each, so it is put
        // back in front. The row number goes behind the title, so "Quadratics Test" in row 40
        // would become "Quadratics Test 40", which keeps copies of one fixture row apart.
        QString copy = fixtureRows[row % fixtureRows.size()];
        body += rowStart + copy.replace(title, QStringLiteral("<b>\\1 %1</b>").arg(row));
    }
    const QString large = page.left(first) + body + page.mid(end);
    const QString path = root + QStringLiteral("/site/assignments.html");
    QFile::remove(path);
    return FileIO::writeAtomically(path, large.toUtf8(), false);
}

TEST_F(GradeSyncTest, WindowThreadKeepsRunningWhileAYearOfAssignmentsIsParsed)
{
    QTemporaryDir root;
    ASSERT_TRUE(writeLargePortal(root.path(), 2000));
    FakeGenesis large(root.path().toStdString());
    ASSERT_TRUE(large.start());

    using Steady = std::chrono::steady_clock;
    // A timer with interval zero fires on each pass of the event loop. The gap between two
    // neighbouring ticks is therefore how long this thread was held up by something else.
    std::vector<Steady::time_point> ticks;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { ticks.push_back(Steady::now()); });
    ticker.start(0);
    const AppData data =
        AwaitTask::run(Genesis::fetchAppData(student.profile(), large.host(), username(), password(), {}, unpaced()));
    ticker.stop();
    large.stop();

    // The same assignments as a parse in place, and how long that holds this thread.
    const QString page = QString::fromUtf8(FileIO::readAll(root.path() + QStringLiteral("/site/assignments.html")));
    const Steady::time_point parseStart = Steady::now();
    const QList<Assignment> inPlace =
        GenesisParser::merge({GenesisParser::parseAssignments(page, std::nullopt)});
    const Steady::duration parseTime = Steady::now() - parseStart;
    // The counts are asserted first because the loop below reads both lists by the same index.
    ASSERT_EQ(data.assignments.size(), 2000);
    ASSERT_EQ(inPlace.size(), data.assignments.size());
    for (qsizetype i = 0; i < inPlace.size(); ++i) {
        Assignment expected = inPlace[i];
        expected.id = data.assignments[i].id; // made anew by each parse
        EXPECT_EQ(data.assignments[i], expected) << i;
    }

    // From the request for the assignment page to the next request, the page comes in and is
    // parsed. Parsed on this thread, the loop would stand still for the whole parse once.
    const std::vector<FakeGenesis::Request> requests = large.requests();
    // Both this request and the one after it are needed, as their arrival times mark the two ends
    // of the stretch that is looked at.
    const auto asked = std::find_if(requests.begin(), requests.end(),
                                    [](const FakeGenesis::Request &request) { return request.page == "assignments"; });
    ASSERT_TRUE(asked != requests.end() && asked + 1 != requests.end());
    Steady::duration longest {};
    for (size_t i = 1; i < ticks.size(); ++i) {
        // Takes each gap that overlaps the stretch, even one that starts before it or ends after
        // it. With requests at 100 and 180 ms, a gap from 90 to 110 counts and one from 60 to 95
        // does not.
        if (ticks[i] > asked->arrival && ticks[i - 1] < (asked + 1)->arrival)
            longest = std::max(longest, ticks[i] - ticks[i - 1]);
    }
    // The limit comes from the parse just timed on the same machine, so it grows on a slow one. If
    // that parse took 80 ms, no gap may reach 40, while a parse on this thread would make one of
    // about 80.
    EXPECT_LT(longest, parseTime / 2);
}

// The four course pages, in the order the summary links them, each with the marking period
// written in `periods` (as "Marking Period 3<br>2/2/26 to 4/9/26").
bool writeCoursePeriods(const QString &root, const QStringList &periods)
{
    // Matches the period's name, the line break and the dates up to the next tag. The text put in
    // its place matches again, so the same files can be rewritten for every case without a fresh
    // copy.
    static const QRegularExpression period(QStringLiteral("Marking Period \\d\\s*<br>[^<]*"));
    const QStringList codes = {QStringLiteral("MA201"), QStringLiteral("SC310"), QStringLiteral("EN100"),
                               QStringLiteral("SS205")};
    bool written = true;
    for (qsizetype index = 0; index < codes.size(); ++index) {
        const QString path = root + QStringLiteral("/site/course_") + codes[index] + QStringLiteral(".html");
        QString page = QString::fromUtf8(FileIO::readAll(path));
        page.replace(period, periods[index]);
        written = FileIO::writeAtomically(path, page.toUtf8(), false) && written;
    }
    return written;
}

TEST_F(GradeSyncTest, ADayOutsideEveryMarkingPeriodKeepsThePeriodThatEndedLast)
{
    using TestEnvironment::local;
    // A portal of its own, since its pages are rewritten for each case and the shared fixture must
    // stay as it is.
    QTemporaryDir root;
    ASSERT_TRUE(copyFixturePortal(root.path()));
    FakeGenesis portalOfAYear(root.path().toStdString());
    ASSERT_TRUE(portalOfAYear.start());

    // Four quarters with a weekend between each two; before the last weekend also Friday
    // 10 April, a grading day on no page at all.
    const QStringList quarters = {QStringLiteral("Marking Period 1<br>9/2/25 to 11/14/25"),
                                  QStringLiteral("Marking Period 2<br>11/17/25 to 1/30/26"),
                                  QStringLiteral("Marking Period 3<br>2/2/26 to 4/9/26"),
                                  QStringLiteral("Marking Period 4<br>4/13/26 to 6/19/26")};
    // Two pages for each start: of equal starts the page linked first counts.
    const QStringList equalStarts = {QStringLiteral("Marking Period 1<br>9/2/25 to 11/14/25"),
                                     QStringLiteral("Marking Period 2<br>9/2/25 to 1/30/26"),
                                     QStringLiteral("Marking Period 3<br>2/2/26 to 4/9/26"),
                                     QStringLiteral("Marking Period 4<br>2/2/26 to 6/19/26")};
    // The start dates decide. On 31 January, Marking Period 2 is the latest to have begun, as 3
    // starts on 2 February. In the summer with equal starts, 3 wins over 4 although 4 ends later,
    // because both begin on 2 February and 3 is linked first. Before the year nothing has begun,
    // and the earliest start is taken.
    const struct {
        const char *moment;
        const QStringList &periods;
        QDateTime now;
        QString period; // its name and its first day
    } cases[] = {
        {"a school day", quarters, local(2025, 12, 17, 15, 5), "Marking Period 2 from 2025-11-17"},
        {"the last day of a period, late", quarters, local(2026, 1, 30, 23, 59), "Marking Period 2 from 2025-11-17"},
        {"the weekend after it", quarters, local(2026, 1, 31, 9, 0), "Marking Period 2 from 2025-11-17"},
        {"the grading day the portal leaves out", quarters, local(2026, 4, 10, 7, 30),
         "Marking Period 3 from 2026-02-02"},
        {"the first day of the next period", quarters, local(2026, 4, 13, 0, 0), "Marking Period 4 from 2026-04-13"},
        {"the summer", quarters, local(2026, 7, 20, 12, 0), "Marking Period 4 from 2026-04-13"},
        {"before the year", quarters, local(2025, 8, 25, 12, 0), "Marking Period 1 from 2025-09-02"},
        {"the summer, equal starts", equalStarts, local(2026, 7, 20, 12, 0), "Marking Period 3 from 2026-02-02"},
        {"before the year, equal starts", equalStarts, local(2025, 8, 25, 12, 0), "Marking Period 1 from 2025-09-02"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(writeCoursePeriods(root.path(), c.periods)) << c.moment;
        // The sync gets no date as an argument; the day reaches it through the profile's clock, so
        // that must be set before the call.
        wallClock.set(c.now);
        const AppData data = AwaitTask::run(
            Genesis::fetchAppData(student.profile(), portalOfAYear.host(), username(), password(), {}, unpaced()));
        ASSERT_TRUE(data.currentPeriod) << c.moment;
        // Name and first day are compared as one text, so a period with the right name but another
        // period's dates fails too. The start is turned into local time first, as its date could
        // differ in another zone.
        EXPECT_EQ(data.currentPeriod->name + QStringLiteral(" from ")
                      + data.currentPeriod->start.toLocalTime().date().toString(Qt::ISODate),
                  c.period)
            << c.moment;
        EXPECT_EQ(data.markingPeriod, data.currentPeriod->name) << c.moment;
    }
    portalOfAYear.stop();
    EXPECT_TRUE(portalOfAYear.unexpected().empty());
}

TEST_F(GradeSyncTest, SchoolYearFallsBackToTheYearOfToday)
{
    // The year turns on 1 August: 31 July 2027 still belongs to 2026-27, and a day later it is
    // 2027-28. The second half keeps two digits, so 2099 is followed by 00.
    EXPECT_EQ(Genesis::schoolYearOf(QDate(2026, 12, 16)), QStringLiteral("2026-27"));
    EXPECT_EQ(Genesis::schoolYearOf(QDate(2027, 7, 31)), QStringLiteral("2026-27"));
    EXPECT_EQ(Genesis::schoolYearOf(QDate(2027, 8, 1)), QStringLiteral("2027-28"));
    EXPECT_EQ(Genesis::schoolYearOf(QDate(2099, 9, 1)), QStringLiteral("2099-00"));
}

} // namespace

TEST_F(GradeSyncTest, SyncOverlappingASignOutOrAnotherAccountRecordsNothing)
{
    const struct {
        const char *name;
        std::function<void(BrevantStore &)> interrupt;
    } cases[] = {
        {"a sign-out", [](BrevantStore &store) { store.signOut(); }},
        // Return in the Account pane's password field saves another account while a sync runs.
        {"another account saved",
         [](BrevantStore &store) { store.saveAccount(QStringLiteral("sibling7"), QStringLiteral("pw7")); }},
    };
    for (const auto &c : cases) {
        // The trigger below counts requests, so those of the case before must go, or it would fire
        // before this sync had got anywhere.
        portal.clearRequests();
        MemorySecretStore keyring;
        ManualClock clock;
        // A profile for each case, so nothing stored by one can hide or cause a failure in the
        // next.
        TestProfile profile{wallClock.now()};
        Credentials::setHost(profile.profile().settings(), portal.host());
        Credentials::saveAccount(profile.profile().settings(), keyring, username(), password());
        profile.profile().settings().setValue(Credentials::usernameKey, username());
        BrevantStore::Services portalCalls; // the real portal pipeline
        portalCalls.portalLimits = unpaced();
        BrevantStore store(profile.profile(), keyring, clock, portalCalls);
        store.useGenesis();
        // Read before the interruption, since the store may point to another cache file once the
        // account has changed. Both files are checked at the end.
        const QString firstAccountsCache = store.scheduleCache().file();

        // The student acts while the grade pages are still coming in.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &store, [&] {
            // In the order of a first sync the third request is the landing page after signing in,
            // so the grade pages are still to come. The store must also be syncing, so the
            // interruption cannot land before or after the sync.
            if (portal.requests().size() >= 3 && store.isSyncing()) {
                c.interrupt(store);
                watch.stop();
            }
        });
        watch.start(1);
        EXPECT_FALSE(AwaitTask::run(store.syncGenesis())) << c.name;
        // The timer stops only once the interruption has run. If it is still active, the sync
        // ended undisturbed and the checks below would prove nothing.
        EXPECT_FALSE(watch.isActive()) << c.name << " came too late to test anything";
        // Waits for the writes handed over so far, since a file that is merely late would pass for
        // one that was never written.
        FileIO::waitForWrites();

        EXPECT_TRUE(History::loadSnapshots(store.profile().dataFolder()).isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(store.scheduleCache().file())) << c.name;
        EXPECT_FALSE(QFile::exists(firstAccountsCache)) << c.name;
        EXPECT_NE(store.studentName(), QStringLiteral("Leo")) << c.name;
        EXPECT_FALSE(store.isLive()) << c.name;
    }
}

TEST_F(GradeSyncTest, DisconnectAfterTheSchoolDaysCameInLeavesTheHistoryCleared)
{
    // An earlier sync of the account, so that a snapshot written back would be its second.
    sync();
    const QString folder = student.profile().dataFolder();
    ASSERT_EQ(History::loadSnapshots(folder).size(), 1);

    // The student disconnects (the history is cleared, the sync is no longer wanted) right
    // after the sync stored the school days, while it still works out the averages.
    bool disconnected = false;
    // The first call clears the history and still answers yes, every later one answers no. A sync
    // that asked only once would go on to write its snapshot into the cleared folder, so it has to
    // ask again before recording.
    const auto stillWanted = [&] {
        if (disconnected)
            return false;
        disconnected = true;
        History::clear(folder);
        return true;
    };
    // The outcome is not looked at, because only what is left on disk matters here.
    AwaitTask::run(Genesis::fetchAppData(student.profile(), portal.host(), username(), password(), stillWanted,
                                         unpaced()));
    FileIO::waitForWrites();
    // Shows that the sync asked at all; without that call the history would never have been
    // cleared.
    ASSERT_TRUE(disconnected);

    // The next account's first sync would otherwise compare itself with this account's grades.
    EXPECT_TRUE(History::loadSnapshots(folder).isEmpty());
    EXPECT_TRUE(History::loadEvents(folder).isEmpty());
}

TEST_F(GradeSyncTest, OneInstantChoosesThePeriodAndTheDaysOfASyncAcrossMidnight)
{
    // The sync starts a second before midnight, and each read of the clock finds it a second later.
    QDateTime clock = TestEnvironment::local(2025, 12, 17, 23, 59, 59);
    // The student's own settings and files, read as another process would.
    const Profile lateNight(std::make_unique<AppSettingsStore>(student.profile().settings().path()),
                            student.profile().dataFolder(), student.profile().diagnosticsFolder(), [&clock] {
        const QDateTime now = clock;
        clock = clock.addSecs(1);
        return now;
    });
    const AppData data =
        AwaitTask::run(Genesis::fetchAppData(lateNight, portal.host(), username(), password(), {}, unpaced()));
    ASSERT_FALSE(data.schedule.isEmpty());
    // The marking period was chosen on Wednesday: so is the first school day shown.
    EXPECT_EQ(data.schedule.first().date, TestEnvironment::local(2025, 12, 17));
    // Days chosen from a second read would begin on the 18th, whose letter is D in the first
    // test's list, instead of C on the 17th.
    EXPECT_EQ(data.schedule.first().letter, QStringLiteral("C"));
}
