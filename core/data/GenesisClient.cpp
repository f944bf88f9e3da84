#include "data/GenesisClient.h"

#include "data/GenesisError.h"
#include "data/BellScheduleParser.h"
#include "data/GenesisParser.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/PortalLogging.h"
#include "data/ScheduleCache.h"
#include "school/CVRGrading.h"
#include "settings/CourseOverrides.h"
#include "settings/Diagnostics.h"
#include "settings/Profile.h"
#include "util/DayText.h"
#include "util/OffThread.h"

#include <QTextBoundaryFinder>

#include <utility>

namespace {

QString trimOneSlash(const QString &host)
{
    return host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host;
}

// Parsed on the worker, so a large page never holds up the window.
QCoro::Task<DaySchedule> parseDay(QString page, QDate day)
{
    return OffThread::run(
        [page = std::move(page), day] { return GenesisParser::parseBellSchedule(page, day.startOfDay()); });
}

// User-perceived characters, as the sync log counts a page.
qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString describe(const std::exception &error)
{
    if (const auto *genesis = dynamic_cast<const GenesisError *>(&error))
        return genesis->message();
    return QString::fromUtf8(error.what());
}

using Parameters = QMap<QString, QString>;

Parameters params(std::initializer_list<std::pair<const char *, QString>> items)
{
    Parameters out;
    for (const auto &[name, value] : items)
        out.insert(QString::fromLatin1(name), value);
    return out;
}

// The first range holding today. On a day outside every range (a weekend or break between
// two periods, a day the portal leaves out, the summer) the period that ended last still
// holds the student's work: the latest one that started before today. Only before the
// first period has begun is it the one that starts first. Of equal starts, the first met.
std::optional<MarkingPeriodRange> currentPeriod(const QList<MarkingPeriodRange> &ranges, const QDateTime &now)
{
    for (const MarkingPeriodRange &range : ranges) {
        if (range.contains(now))
            return range;
    }
    const QDate today = now.toLocalTime().date();
    std::optional<MarkingPeriodRange> latestBegun;
    std::optional<MarkingPeriodRange> earliest;
    for (const MarkingPeriodRange &range : ranges) {
        if (range.start.toLocalTime().date() < today && (!latestBegun || range.start > latestBegun->start))
            latestBegun = range;
        if (!earliest || range.start < earliest->start)
            earliest = range;
    }
    return latestBegun ? latestBegun : earliest;
}

// A student-data page. One cut off inside its document but delivered whole still parses,
// without the rows after the cut: the history would record those courses and assignments
// as gone, and the next sync would bring them back as new. Such a page is a failed read.
QCoro::Task<QString> getWholePage(GenesisSession &session, QString address)
{
    QString page = co_await session.get(address);
    // Searched from the end, where a whole page has it.
    if (page.lastIndexOf(QLatin1String("</html"), -1, Qt::CaseInsensitive) < 0) {
        qCWarning(lcPortal) << "a page without its end arrived:" << address;
        throw GenesisError::network(QStringLiteral("Request failed: The page arrived incomplete."));
    }
    co_return page;
}

struct Landing {
    QString page;
    QString studentID;
};

// Signs in, reads the landing page and finds the student id in it.
QCoro::Task<Landing> signIn(GenesisSession &session, const QString &username, const QString &password)
{
    co_await session.login(username, password);
    Landing landing;
    landing.page = co_await session.get(session.homeURL());
    const std::optional<QString> studentID = GenesisSession::studentID(landing.page);
    if (!studentID)
        throw GenesisError::parse(QStringLiteral("Signed in, but no student id appeared in the landing page."));
    landing.studentID = *studentID;
    co_return landing;
}

} // namespace

namespace Genesis {

QString bellScheduleURL(const QString &host, const QString &studentID, const QDateTime &day)
{
    return trimOneSlash(host) + QLatin1String("/genesis/parents?tab1=studentdata&tab2=studentsummary")
        + QLatin1String("&action=ajaxGetBellScheduleForDateJsp&studentid=") + studentID
        + QLatin1String("&scheduleDate=") + day.toLocalTime().date().toString(QStringLiteral("MM/dd/yyyy"))
        + QLatin1String("&schedView=daily&mpToView=");
}

QString schoolYearOf(const QDate &day)
{
    // A school year runs from August to July.
    const int firstYear = day.month() >= 8 ? day.year() : day.year() - 1;
    return QStringLiteral("%1-%2").arg(firstYear).arg((firstYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

QCoro::Task<QList<DaySchedule>> fetchSchedule(GenesisSession &session, QString host, QString studentID,
                                              QDateTime now)
{
    const QDate today = now.toLocalTime().date();
    QList<DaySchedule> days;
    for (int offset = 0; offset < 7; ++offset) {
        const QDate day = today.addDays(offset);
        if (!day.isValid() || day.dayOfWeek() >= 6)
            continue;
        try {
            const QString page = co_await session.get(bellScheduleURL(host, studentID, day.startOfDay()));
            QCoro::Task<DaySchedule> parsing = parseDay(page, day);
            days.append(co_await std::move(parsing));
        } catch (const std::exception &error) {
            session.throwIfStopped();
            // A day that cannot be fetched is left out.
            qCWarning(lcPortal) << "bell schedule of" << day << "skipped:" << describe(error);
        }
    }
    co_return days;
}

QCoro::Task<QList<DaySchedule>> fetchSchedule(QString host, QString username, QString password,
                                              QList<QDateTime> dates, GenesisLimits limits)
{
    GenesisSession session(host, limits);
    const Landing landing = co_await signIn(session, username, password);
    QList<DaySchedule> days;
    for (const QDateTime &point : dates) {
        const QDate day = point.toLocalTime().date();
        const QString page = co_await session.get(bellScheduleURL(host, landing.studentID, day.startOfDay()));
        QCoro::Task<DaySchedule> parsing = parseDay(page, day);
        days.append(co_await std::move(parsing));
    }
    co_return days;
}

QCoro::Task<AppData> fetchAppData(const Profile &profile, QString host, QString username, QString password,
                                  std::function<bool()> stillWanted, GenesisLimits limits)
{
    const Profile::NowSource now = profile.nowSource();
    // The pages and the log go to the diagnostics folder while the student has it on.
    const auto keepCopy = [&profile](const QString &text, const QString &name) {
        Diagnostics::write(profile.settings(), profile.diagnosticsFolder(), text, name);
    };
    // A large history is decoded on the history's worker while the pages come in, not in the
    // window's thread; a sync that the store started has it in memory already.
    History::startPreload(profile.dataFolder());
    GenesisSession session(host, limits);
    const Landing signedIn = co_await signIn(session, username, password);
    const QString &landing = signedIn.page;
    const QString &studentID = signedIn.studentID;

    // Addresses are formed before each co_await: GCC 12 cannot keep a braced list's
    // temporaries alive across a suspension.
    const QString gradingAddress = session.pageURL(studentID, params({{"tab2", QStringLiteral("grading")}}));
    const QString grading = co_await getWholePage(session, gradingAddress);
    keepCopy(landing, QStringLiteral("home.html"));
    keepCopy(grading, QStringLiteral("grading.html"));
    // Every page is parsed on the worker, at the same point of the sync as it is fetched, so
    // the window keeps drawing through a year of assignments and errors come in the same order.
    struct GradingRead {
        QList<Course> courses;
        QString studentName;
        std::optional<QString> schoolYear;
    };
    QCoro::Task<GradingRead> parsingGrading = OffThread::run([grading, username] {
        GradingRead read;
        read.courses = GenesisParser::parseCourses(grading);
        read.studentName = GenesisParser::studentName(grading, username);
        read.schoolYear = GenesisParser::schoolYear(grading);
        return read;
    });
    GradingRead gradingRead = co_await std::move(parsingGrading);
    QList<Course> courses = std::move(gradingRead.courses);

    const QString assignmentAddress = session.pageURL(studentID, params({{"tab2", QStringLiteral("gradebook")},
                                                                        {"tab3", QStringLiteral("listassignments")},
                                                                        {"fldDateRange", QStringLiteral("allMP")}}));
    const QString assignmentPage = co_await getWholePage(session, assignmentAddress);
    keepCopy(assignmentPage, QStringLiteral("assignments.html"));
    QCoro::Task<QList<Assignment>> parsingAssignments = OffThread::run([assignmentPage] {
        return GenesisParser::merge({GenesisParser::parseAssignments(assignmentPage, std::nullopt)});
    });
    const QList<Assignment> assignments = co_await std::move(parsingAssignments);

    // Two pages may serve as the gradebook summary; both are tried, the first fetched wins.
    const QList<Parameters> candidates = {
        params({{"tab2", QStringLiteral("gradebook")}, {"tab3", QStringLiteral("weeklysummary")}}),
        params({{"tab2", QStringLiteral("gradebook")}}),
    };
    std::optional<QString> summary;
    QString syncLog;
    for (int index = 0; index < candidates.size(); ++index) {
        const QString address = session.pageURL(studentID, candidates[index]);
        try {
            const QString page = co_await getWholePage(session, address);
            keepCopy(page, QStringLiteral("gradebook_summary_%1.html").arg(index));
            syncLog += QStringLiteral("OK %1 (%2 chars)\n").arg(address).arg(characterCount(page));
            if (!summary)
                summary = page;
        } catch (const std::exception &error) {
            session.throwIfStopped();
            qCWarning(lcPortal) << "gradebook summary" << index << "failed:" << describe(error);
            syncLog += QStringLiteral("FAIL %1: %2\n").arg(address, describe(error));
        }
        if (!session.isAuthenticated()) {
            // The session expired on this candidate: sign in again; if that fails, the
            // later pages fail as "Not signed in." and are skipped as usual.
            try {
                co_await session.login(username, password);
            } catch (const std::exception &) {
            }
        }
    }
    keepCopy(syncLog, QStringLiteral("sync_log.txt"));
    session.throwIfStopped();

    // Course pages in the order of the summary's links; a later link of the same
    // course name replaces the earlier page.
    QList<std::pair<QString, QString>> coursePages;
    QCoro::Task<QList<GenesisParser::CourseLink>> parsingLinks = OffThread::run([summary] {
        return summary ? GenesisParser::courseSummaryLinks(*summary) : QList<GenesisParser::CourseLink>();
    });
    const QList<GenesisParser::CourseLink> links = co_await std::move(parsingLinks);
    for (const GenesisParser::CourseLink &link : links) {
        const QString address = session.pageURL(studentID, params({{"tab2", QStringLiteral("gradebook")},
                                                                   {"tab3", QStringLiteral("coursesummary")},
                                                                   {"courseCode", link.code},
                                                                   {"courseSection", link.section},
                                                                   {"mp", link.markingPeriod}}));
        QString page;
        try {
            page = co_await getWholePage(session, address);
        } catch (const std::exception &error) {
            session.throwIfStopped();
            qCWarning(lcPortal) << "course page" << link.code << "skipped:" << describe(error);
            continue;
        }
        const auto same = std::find_if(coursePages.begin(), coursePages.end(),
                                       [&](const auto &entry) { return entry.first == link.name; });
        if (same != coursePages.end())
            same->second = page;
        else
            coursePages.append({link.name, page});
        // The code comes from the portal: Diagnostics keeps the name inside its folder.
        keepCopy(page, QStringLiteral("course_") + link.code + QStringLiteral(".html"));
    }

    session.throwIfStopped();

    struct CoursePagesRead {
        QList<MarkingPeriodRange> ranges;
        QList<QMap<QString, double>> weights; // one for each course page, in order
    };
    QCoro::Task<CoursePagesRead> parsingCoursePages = OffThread::run([coursePages] {
        CoursePagesRead read;
        for (const auto &[name, page] : coursePages) {
            if (const std::optional<MarkingPeriodRange> range = GenesisParser::markingPeriodRange(page))
                read.ranges.append(*range);
        }
        for (const auto &[name, page] : coursePages)
            read.weights.append(GenesisParser::categoryWeights(page));
        return read;
    });
    const CoursePagesRead coursePagesRead = co_await std::move(parsingCoursePages);
    // One instant picks the marking period, the school days fetched and the school year,
    // so that a sync running across midnight or a period's end gives them all for one day.
    const QDateTime chosenAt = now();
    const std::optional<MarkingPeriodRange> period = currentPeriod(coursePagesRead.ranges, chosenAt);

    for (qsizetype index = 0; index < coursePages.size(); ++index) {
        for (Course &course : courses) {
            if (GenesisParser::sameCourse(course.name, coursePages[index].first))
                course.categories = coursePagesRead.weights[index];
        }
    }

    const QList<DaySchedule> schedule = co_await fetchSchedule(session, host, studentID, chosenAt);
    // A student who signed out while the pages came in must not find this
    // account's grades or classes written back afterwards.
    const bool record = !stillWanted || stillWanted();
    if (record)
        ScheduleCache(profile).merge(schedule);

    QCoro::Task<QList<Course>> filling = OffThread::run([courses, summary, assignments]() mutable {
        GenesisParser::fillMissingAverages(courses, summary, assignments);
        return courses;
    });
    courses = co_await std::move(filling);
    const double overall = GenesisParser::overallAverage(courses);
    // Asked again after that wait: a sign-out or another account saved meanwhile has
    // cleared the history already, and a snapshot queued after that clear would stay
    // for the next account to be compared with. Nothing suspends between this answer
    // and the queueing below, so a later clear still runs after the write.
    const bool recordHistory = record && (!stillWanted || stillWanted());
    // Deltas, snapshot, change feed, both files and the trend are worked out on the history's
    // worker, after the read started above; this thread stays free for the window meanwhile.
    QCoro::Task<History::SyncRecord> recording =
        History::recordSync(profile.dataFolder(), courses, overall, assignments, now(), recordHistory);
    History::SyncRecord recorded = co_await std::move(recording);
    courses = std::move(recorded.courses);

    const QDateTime syncedAt = now();
    AppData data;
    data.studentName = gradingRead.studentName;
    data.schoolYear = gradingRead.schoolYear.value_or(schoolYearOf(chosenAt.toLocalTime().date()));
    data.markingPeriod = period ? period->name : QStringLiteral("All marking periods");
    data.overallAverage = overall;
    // The overrides as they are now, after the wait for the pages.
    const CVRGrading::Overrides overrides = CourseOverrides::all(profile.settings());
    data.estimatedGPA = CVRGrading::gpa(courses, overrides);
    data.weightedGPA = CVRGrading::weightedGPA(courses, overrides);
    // When the sync finished, in a fixed pattern with upper-case AM/PM, whatever the user's locale.
    // The moment itself is kept too: the screens stay open for days and name it again as they pass.
    data.lastSyncAt = syncedAt;
    data.lastSync = QStringLiteral("Today, ") + DayText::timeOfDay(syncedAt);
    data.courses = courses;
    data.assignments = assignments;
    data.changes = std::move(recorded.changes);
    data.trend = std::move(recorded.trend);
    data.historyUnsaved = !recorded.saved;
    data.schedule = schedule;
    data.currentPeriod = period;
    co_return data;
}

} // namespace Genesis
