// libFuzzer entry for every reader of the program's own JSON files and the
// portal functions fuzz_parsers leaves out. The same bytes are stored as each
// file (history, change feed, homework, a chat, the schedule cache, settings,
// pending reminders) and read back the way the program reads them; they are
// also imported as a chat archive and read as the update feed. The portal part
// reads the bytes as a page and, line by line, as assignment rows. Anything
// that escapes besides the documented errors, any crash, memory error or broken
// promise is a finding.

#include "ai/ChatStore.h"
#include "data/Credentials.h"
#include "data/GenesisParser.h"
#include "data/GenesisSession.h"
#include "data/History.h"
#include "data/Homework.h"
#include "data/ScheduleCache.h"
#include "html/HtmlError.h"
#include "data/GenesisError.h"
#include "notifications/ReminderScheduler.h"
#include "settings/AppSettings.h"
#include "settings/Profile.h"
#include "updater/UpdateChecker.h"
#include "util/CFormat.h"
#include "util/JsonCodingError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_root;
// The student the stored files belong to, signed in as "fuzz", on its own settings file.
std::unique_ptr<Profile> g_profile;

void store(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void readStoredFiles(const QByteArray &bytes)
{
    store(History::snapshotsFile(g_profile->dataFolder()), bytes);
    for (const Snapshot &snapshot : History::loadSnapshots(g_profile->dataFolder())) {
        if (!std::isfinite(snapshot.overallAverage))
            __builtin_trap();
    }
    store(History::eventsFile(g_profile->dataFolder()), bytes);
    (void)History::loadEvents(g_profile->dataFolder());

    const Homework homework(*g_profile);
    store(homework.file(), bytes);
    (void)homework.load();

    const ChatStore chats(*g_profile);
    store(chats.chatsFolder() + QStringLiteral("/0a6f3f8e-1d2c-4b7a-9e5f-1c2d3e4f5a6b.json"), bytes);
    (void)chats.loadAll();
    (void)SavedChat::fromFileBytes(bytes);

    const ScheduleCache schedule(*g_profile);
    store(schedule.file(), bytes);
    (void)schedule.load();

    const QString settingsPath = g_root + QStringLiteral("/settings.json");
    store(settingsPath, bytes);
    {
        const AppSettingsStore settings(settingsPath);
        (void)AppSettings::blockLeadMinutes(settings);
        (void)AppSettings::quietHours(settings);
        (void)AppSettings::mutedCourses(settings);
        (void)AppSettings::autoCleanupMonths(settings);
        (void)AppSettings::recentlyDeletedDays(settings);
    }

    const QString pendingPath = g_root + QStringLiteral("/pending-notifications.json");
    store(pendingPath, bytes);
    {
        ReminderScheduler scheduler(pendingPath, [] { return QDateTime(QDate(2025, 10, 15), QTime(12, 0)); });
        (void)scheduler.pendingIdentifiers();
    }

    try {
        (void)chats.importData(bytes);
    } catch (const JsonCodingError &) {
    }
    // Imported chats would be read back by every later run: start each run clean.
    QDir(chats.baseDirectory()).removeRecursively();

    const UpdateChecker checker(QStringLiteral("https://updates.example.org/feed.json"), QStringLiteral("2.1"));
    const UpdateChecker::Outcome outcome = checker.read(bytes);
    if (outcome.message.isEmpty())
        __builtin_trap();
    if (outcome.result == UpdateChecker::Result::UpdateAvailable && !outcome.address.startsWith(QStringLiteral("https://")))
        __builtin_trap();
}

// One assignment per line: course, title, earned, possible and status cut at "|".
QList<Assignment> assignmentRows(const QString &text)
{
    QList<Assignment> rows;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        Assignment row;
        row.id = QUuid::createUuid();
        row.course = fields.value(0);
        row.title = fields.value(1);
        row.pointsEarned = CFormat::readNumber(fields.value(2));
        row.pointsPossible = CFormat::readNumber(fields.value(3));
        row.status = fields.value(4) == QLatin1String("m") ? AssignmentStatus::missing : AssignmentStatus::graded;
        rows.append(row);
    }
    return rows;
}

void readPortalPieces(const QByteArray &bytes)
{
    const QString page = QString::fromUtf8(bytes);
    const std::optional<QString> student = GenesisSession::studentID(page);
    if (student && student->isEmpty())
        __builtin_trap();
    (void)GenesisSession::isLoginPage(page);

    const QList<Assignment> rows = assignmentRows(page);
    QList<Course> courses;
    try {
        courses = GenesisParser::parseCourses(page);
    } catch (const GenesisError &) {
    } catch (const HtmlError &) {
    }
    QStringList names;
    for (const Assignment &row : rows) {
        if (!names.contains(row.course))
            names.append(row.course);
    }
    for (const QString &name : std::as_const(names)) {
        Course course;
        course.name = name;
        courses.append(course);
    }
    for (const auto &[name, average] : GenesisParser::pointsAverages(rows, names).asKeyValueRange()) {
        if (!names.contains(name) || std::isnan(average))
            __builtin_trap();
    }
    const QList<Course> before = courses;
    GenesisParser::fillMissingAverages(courses, page, rows);
    if (courses.size() != before.size())
        __builtin_trap();
    for (qsizetype i = 0; i < courses.size(); ++i) {
        // A course that had an average keeps it.
        if (before[i].average > 0 && courses[i] != before[i])
            __builtin_trap();
    }

    const QList<Assignment> merged = GenesisParser::merge({rows, rows.mid(rows.size() / 2), rows});
    QSet<std::pair<QString, QString>> seen;
    for (const Assignment &row : merged) {
        if (seen.contains({row.title, row.course}))
            __builtin_trap();
        seen.insert({row.title, row.course});
    }
    if (merged.size() > rows.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The files live in memory when the machine has /dev/shm: each run writes
    // and flushes several of them.
    const QByteArray base = QFile::exists(QStringLiteral("/dev/shm")) ? "/dev/shm" : "/tmp";
    QByteArray root = base + "/brevant-fuzz-XXXXXX";
    if (!::mkdtemp(root.data()))
        std::abort();
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    static QCoreApplication app(*argc, *argv);
    g_root = QString::fromUtf8(root);
    g_profile = std::make_unique<Profile>(
        std::make_unique<AppSettingsStore>(g_root + QStringLiteral("/profile/settings.json")),
        g_root + QStringLiteral("/profile/data"), g_root + QStringLiteral("/profile/debug_output"));
    g_profile->settings().setValue(Credentials::usernameKey, QStringLiteral("fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readStoredFiles(bytes);
    readPortalPieces(bytes);
    return 0;
}
