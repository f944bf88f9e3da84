/*
 * Checks the settings store and the typed accessors over it: what they give for a fresh, damaged
 * or oddly typed file, and what reaches the disk. Most tests store a value through a typed setter
 * or the raw setValue, then read it back through a typed getter, from the same store or from a new
 * one that reopen() loads from the file. The two failed-write tests put a folder where the file
 * belongs; they must let the writer finish and the event loop run before they ask which changes
 * are unsaved. The quiet-hours test works on plain values and needs no store.
 */
#include "support/TestEnvironment.h"

#include "settings/AppSettings.h"
#include "settings/CourseOverrides.h"
#include "settings/QuietHours.h"
#include "util/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace Key = AppSettings::Key;

// A settings store on a fresh file the test owns.
class AppSettingsTest : public ::testing::Test
{
protected:
    // The reference is good only until reopen(), which destroys the store behind it, so tests call
    // store() afresh each time. A spy made before reopen() hears nothing from the new store.
    AppSettingsStore &store() { return *m_store; }
    // Re-reads the same file into a new store, as a new process would.
    void reopen() { m_store = std::make_unique<AppSettingsStore>(m_store->path()); }

private:
    // GoogleTest builds a new fixture object for each test, so this initializer runs again each
    // time and every test has a store of its own.
    std::unique_ptr<AppSettingsStore> m_store = std::make_unique<AppSettingsStore>(
        TestEnvironment::freshFolder(QStringLiteral("settings")) + QStringLiteral("/settings.json"));
};

TEST_F(AppSettingsTest, FreshStoreGivesTheDefaults)
{
    EXPECT_TRUE(AppSettings::notifyNewGrades(store()));
    EXPECT_FALSE(AppSettings::notifyIncludeScore(store()));
    EXPECT_TRUE(AppSettings::notifyMissing(store()));
    EXPECT_FALSE(AppSettings::notifyBlocks(store()));
    EXPECT_TRUE(AppSettings::notifyWeeklyRecap(store()));
    EXPECT_EQ(AppSettings::blockLeadMinutes(store()), 2);
    // The four values are the enabled flag, the start hour, the end hour and the flag that makes
    // whole weekends quiet.
    EXPECT_EQ(AppSettings::quietHours(store()), (QuietHours{false, 22, 7, false}));
    EXPECT_TRUE(AppSettings::showSeconds(store()));
    EXPECT_FALSE(AppSettings::use24Hour(store()));
    EXPECT_FALSE(AppSettings::saveDiagnostics(store()));
    EXPECT_TRUE(AppSettings::iCloudBackup(store()));
    EXPECT_EQ(AppSettings::recentlyDeletedDays(store()), 30);
    EXPECT_EQ(AppSettings::autoCleanupMonths(store()), 0);
    EXPECT_TRUE(AppSettings::mutedCourses(store()).isEmpty());
}

TEST_F(AppSettingsTest, IntegerReadsOnlyExactWholeNumbers)
{
    struct Case {
        const char *name;
        QJsonValue stored;
        int expected;
    };
    // The default for this key is 2, so an expected 2 means the stored value was refused. The
    // string is not parsed, 5.5 is not rounded, and 1e20 is beyond even a 64-bit integer; true is
    // the one other type let through, as 1.
    const Case cases[] = {
        {"string five", QJsonValue(QStringLiteral("5")), 2},
        {"integer five", QJsonValue(5), 5},
        {"whole double", QJsonValue(5.0), 5},
        {"fraction", QJsonValue(5.5), 2},
        {"boolean true", QJsonValue(true), 1},
        {"out of range", QJsonValue(1e20), 2},
        {"list", QJsonValue(QJsonArray{5}), 2},
    };
    for (const Case &c : cases) {
        // The raw setValue stores the JSON type as given, which lets the loop put a type under the
        // key that setInt would not.
        store().setValue(Key::notifyBlockLead, c.stored);
        EXPECT_EQ(AppSettings::blockLeadMinutes(store()), c.expected) << c.name;
    }
}

TEST_F(AppSettingsTest, BooleanReadsOnlyBooleansAndZeroOrOne)
{
    struct Case {
        const char *name;
        QJsonValue stored;
        bool expected;
    };
    // The default here is false, so the rows that expect true show a value really read. Numbers
    // other than 0 and 1 are not treated as true: 2 falls back to the default, as does the string
    // "true".
    const Case cases[] = {
        {"true", QJsonValue(true), true},
        {"number 0", QJsonValue(0), false},
        {"number 1", QJsonValue(1), true},
        {"number 2", QJsonValue(2), false},
        {"string", QJsonValue(QStringLiteral("true")), false},
    };
    for (const Case &c : cases) {
        store().setValue(Key::notifyBlocks, c.stored);
        EXPECT_EQ(AppSettings::notifyBlocks(store()), c.expected) << c.name;
    }
}

TEST_F(AppSettingsTest, StoredTypeSurvivesANewProcess)
{
    // A string goes under a key that is read as an integer. It must stay a string in the file, so
    // that the integer getter refuses it and gives 2 while the string getter still returns "5".
    AppSettings::setString(store(), Key::notifyBlockLead, QStringLiteral("5"));
    AppSettings::setStringList(store(), Key::mutedCourses, {QStringLiteral("Art")});
    AppSettings::setDouble(store(), QStringLiteral("brevant.test.double"), 2.25);
    // The new store is built before the old one is destroyed, so it may read while the old one's
    // write is still waiting. It must see those bytes as if they were already on disk.
    reopen();
    EXPECT_EQ(AppSettings::blockLeadMinutes(store()), 2);
    EXPECT_EQ(AppSettings::stringValue(store(), Key::notifyBlockLead), QStringLiteral("5"));
    EXPECT_EQ(AppSettings::mutedCourses(store()), QSet<QString>{QStringLiteral("Art")});
    // 2.25 has an exact binary form, so comparing with EXPECT_EQ is sound, and it differs from the
    // fallback of 0.
    EXPECT_EQ(AppSettings::doubleValue(store(), QStringLiteral("brevant.test.double"), 0), 2.25);

    // Setting an integer replaces the stored string along with its type, so the same getter that
    // gave 2 now gives 5.
    AppSettings::setInt(store(), Key::notifyBlockLead, 5);
    reopen();
    EXPECT_EQ(AppSettings::blockLeadMinutes(store()), 5);
}

TEST_F(AppSettingsTest, UnreadableFileIsKeptAndReadsAsDefaults)
{
    const QString path = store().path();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    reopen();
    EXPECT_EQ(AppSettings::blockLeadMinutes(store()), 2);
    // The damaged file is set aside as a copy beside the path, so the next save cannot destroy the
    // only trace of its contents.
    EXPECT_EQ(FileIO::keptCopies(path).size(), 1);
    // A store that began from a damaged file must still be able to save. The value 4 differs from
    // the default 2, so reading it after reopen() proves that a readable file was written.
    AppSettings::setInt(store(), Key::notifyBlockLead, 4);
    reopen();
    EXPECT_EQ(AppSettings::blockLeadMinutes(store()), 4);
}

TEST_F(AppSettingsTest, ChangedIsEmittedOnlyForRealChanges)
{
    // Four calls give two signals. The second setBool repeats the value and use24Hour was never
    // stored, so neither counts; the first setBool and the removal of showSeconds do. The signal's
    // argument is the key.
    QSignalSpy spy(&store(), &AppSettingsStore::changed);
    AppSettings::setBool(store(), Key::showSeconds, false);
    AppSettings::setBool(store(), Key::showSeconds, false);
    store().remove(Key::use24Hour);
    store().remove(Key::showSeconds);
    // This stops the test on a wrong count, as the at() calls below would otherwise reach past the
    // end of the list.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QString(Key::showSeconds));
    EXPECT_EQ(spy.at(1).at(0).toString(), QString(Key::showSeconds));
}

// The settings file cannot be written (a folder stands in its place): the store says
// its changes are in memory only, and which keys they are, once the writer is done.
// Only the newest write's outcome counts, as it holds every change before it; one
// that lands, even of a value set again unchanged, makes every change saved again.
TEST_F(AppSettingsTest, AFailedWriteLeavesItsChangesUnsavedUntilAWriteLands)
{
    // The first call lets the writer finish, the second runs the events that bring its outcome to
    // the store on this thread. The other way round, the outcome could still be undelivered when
    // the checks run.
    const auto settled = [] {
        FileIO::waitForWrites();
        QCoreApplication::processEvents();
    };
    QSignalSpy spy(&store(), &AppSettingsStore::unsavedChanged);
    AppSettings::setString(store(), Key::theme, QStringLiteral("dark"));
    settled();
    EXPECT_FALSE(store().unsaved());
    EXPECT_EQ(spy.count(), 0);

    const QString file = store().path();
    // The file exists to be removed only because the theme's write has landed. A folder at the
    // same path then makes every later write fail until it is taken away.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    AppSettings::setString(store(), Key::goals, QStringLiteral("{\"Art\":\"A\"}"));
    settled();
    EXPECT_TRUE(store().unsaved());
    EXPECT_TRUE(store().unsaved(Key::goals));
    // The store goes by the outcomes of its writes, not by what is on disk, so the theme still
    // counts as saved though its file was just removed.
    EXPECT_FALSE(store().unsaved(Key::theme)) << "the theme reached the disk before";
    EXPECT_EQ(spy.count(), 1);

    // Two writes on their way: the second one holds the changes of both.
    spy.clear();
    AppSettings::setBool(store(), Key::compact, true);
    AppSettings::setBool(store(), Key::showSeconds, false);
    settled();
    EXPECT_TRUE(store().unsaved(Key::goals));
    EXPECT_TRUE(store().unsaved(Key::compact));
    // The signal must also come when the store was already unsaved and more keys join the list.
    // Only a lower bound is set, as two writes were under way.
    EXPECT_GE(spy.count(), 1);

    // The same goal picked again is the student trying again: the file is written.
    ASSERT_TRUE(QDir(file).removeRecursively());
    spy.clear();
    QSignalSpy changes(&store(), &AppSettingsStore::changed);
    // The value equals the one in memory, so a plain equality check would skip the write. It must
    // go ahead because this key is still unsaved.
    AppSettings::setString(store(), Key::goals, QStringLiteral("{\"Art\":\"A\"}"));
    settled();
    EXPECT_FALSE(store().unsaved());
    EXPECT_FALSE(store().unsaved(Key::goals));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(changes.count(), 0) << "the value did not change";
    reopen();
    EXPECT_EQ(AppSettings::stringValue(store(), Key::goals), QStringLiteral("{\"Art\":\"A\"}"));
    // Compact was set while writes were failing and never set again, so it can only have come from
    // the goal's write, which saved the whole store. The fallback is false, so true was read from
    // the file.
    EXPECT_TRUE(AppSettings::boolValue(store(), Key::compact, false));
}

// A screen that made a change follows the write to say how it went; the store
// must still learn the outcome (a future runs one continuation only).
TEST_F(AppSettingsTest, AScreenFollowingTheWriteLeavesTheStoreItsOutcome)
{
    const QString file = store().path();
    // An earlier write still on its way could put the file back between the removal and the
    // mkpath, so the writer is emptied first. The removal is unchecked, as there may be no file
    // yet.
    FileIO::waitForWrites();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // Empty means no answer yet, which keeps a continuation that never ran apart from one that
    // reported a failure.
    std::optional<bool> screenHeard;
    AppSettings::setString(store(), Key::geminiModel, QStringLiteral("gemini-test-model"));
    // With the store as context the lambda runs through the event loop of the store's thread. That
    // is why the test waits with qWaitFor, which keeps processing events, and not with a blocking
    // wait.
    store().lastWrite().then(&store(), [&](bool landed) { screenHeard = landed; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenHeard.has_value(); }, 3000));
    EXPECT_EQ(screenHeard, false);
    // The store gets a wait of its own, since the order in which it and the screen hear of the
    // outcome is not promised.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store().unsaved(Key::geminiModel); }, 3000));

    // So trying again with the same name writes the file again.
    ASSERT_TRUE(QDir(file).removeRecursively());
    AppSettings::setString(store(), Key::geminiModel, QStringLiteral("gemini-test-model"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store().unsaved(); }, 3000));
    EXPECT_TRUE(QFileInfo(file).isFile());
}

// The span includes its start hour and excludes its end hour. With 22 to 7 it wraps past midnight,
// so 22:00 and 3:00 are quiet and 7:00 is not; with 9 to 17, 16:59 is quiet and 17:00 is not.
// Equal hours mean no quiet time, not a full day. The weekend flag works even when the span is
// disabled: Friday 23:59 is not quiet, Saturday noon and Sunday 0:00 are.
TEST(QuietHoursTest, QuietTimeFollowsTheSpan)
{
    struct Case {
        const char *name;
        QuietHours hours;
        QDateTime at;
        bool quiet;
    };
    using TestEnvironment::local;
    // 2026-09-14 is a Monday, 2026-09-19 a Saturday.
    const Case cases[] = {
        {"before wrapping span", {true, 22, 7, false}, local(2026, 9, 14, 21, 59), false},
        {"start of wrapping span", {true, 22, 7, false}, local(2026, 9, 14, 22, 0), true},
        {"night", {true, 22, 7, false}, local(2026, 9, 15, 3, 0), true},
        {"end of wrapping span", {true, 22, 7, false}, local(2026, 9, 15, 7, 0), false},
        {"start of day span", {true, 9, 17, false}, local(2026, 9, 14, 9, 0), true},
        {"last minute of day span", {true, 9, 17, false}, local(2026, 9, 14, 16, 59), true},
        {"end of day span", {true, 9, 17, false}, local(2026, 9, 14, 17, 0), false},
        {"empty span", {true, 8, 8, false}, local(2026, 9, 14, 8, 0), false},
        {"disabled", {false, 22, 7, false}, local(2026, 9, 14, 23, 0), false},
        {"weekend skipped while disabled", {false, 22, 7, true}, local(2026, 9, 19, 12, 0), true},
        {"sunday skipped", {false, 22, 7, true}, local(2026, 9, 20, 0, 0), true},
        {"weekday with weekend skipping", {false, 22, 7, true}, local(2026, 9, 18, 23, 59), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.hours.isQuiet(c.at), c.quiet) << c.name;
}

TEST_F(AppSettingsTest, MutedCoursesAreStoredSorted)
{
    // A QSet has no fixed order, so the list is sorted before it is stored; otherwise the same set
    // could be saved as different lists.
    AppSettings::setMutedCourses(store(), {QStringLiteral("Spanish 2"), QStringLiteral("Biology Honors")});
    EXPECT_EQ(AppSettings::stringListValue(store(), Key::mutedCourses),
              (QStringList{QStringLiteral("Biology Honors"), QStringLiteral("Spanish 2")}));
    EXPECT_EQ(AppSettings::mutedCourses(store()),
              (QSet<QString>{QStringLiteral("Spanish 2"), QStringLiteral("Biology Honors")}));

    // One entry of the wrong type voids the whole list: Art is not kept on its own.
    store().setValue(Key::mutedCourses, QJsonArray{QStringLiteral("Art"), 3});
    EXPECT_TRUE(AppSettings::mutedCourses(store()).isEmpty());
}

TEST_F(AppSettingsTest, CourseOverridesKeepOtherEntries)
{
    CourseOverrides::setWeighted(store(), {{QStringLiteral("Chemistry"), false}});
    // The form that takes a course changes that entry alone, so Chemistry must survive it.
    CourseOverrides::setWeighted(store(), true, QStringLiteral("Honors Geometry"));
    EXPECT_EQ(CourseOverrides::weighted(store()),
              (QMap<QString, bool>{{QStringLiteral("Chemistry"), false},
                                   {QStringLiteral("Honors Geometry"), true}}));

    CourseOverrides::setCredits(store(), {{QStringLiteral("Art"), 2.5}});
    // An empty optional takes the course's entry away. Band has none, so nothing changes and Art
    // stays; the same call for Art then leaves the map empty.
    CourseOverrides::setCredits(store(), std::nullopt, QStringLiteral("Band"));
    EXPECT_EQ(CourseOverrides::credits(store()), (QMap<QString, double>{{QStringLiteral("Art"), 2.5}}));
    CourseOverrides::setCredits(store(), std::nullopt, QStringLiteral("Art"));
    EXPECT_TRUE(CourseOverrides::credits(store()).isEmpty());
}

TEST_F(AppSettingsTest, CourseOverrideMapWithAWrongValueReadsEmpty)
{
    // Override maps are stricter than the boolean getter: the number 1 is not taken as true here,
    // and it voids the whole map, the valid Art entry included.
    store().setValue(Key::weightOverrides,
                     QJsonObject{{QStringLiteral("Art"), true}, {QStringLiteral("Band"), 1}});
    EXPECT_TRUE(CourseOverrides::weighted(store()).isEmpty());
    // The new entry is added to the map as it reads, which is empty, so the result holds Choir
    // alone and Art does not come back.
    CourseOverrides::setWeighted(store(), false, QStringLiteral("Choir"));
    EXPECT_EQ(CourseOverrides::weighted(store()), (QMap<QString, bool>{{QStringLiteral("Choir"), false}}));

    store().setValue(Key::creditOverrides, QJsonObject{{QStringLiteral("Art"), QStringLiteral("5")}});
    EXPECT_TRUE(CourseOverrides::credits(store()).isEmpty());
}

TEST_F(AppSettingsTest, ResetAllKeepsGoalsMarkerAndAccount)
{
    const QStringList resettable = AppSettings::resettable();
    // The number is fixed on purpose: adding or removing a resettable key must be matched here.
    // The set of the same size shows that no key is listed twice.
    EXPECT_EQ(resettable.size(), 39);
    EXPECT_EQ(QSet<QString>(resettable.begin(), resettable.end()).size(), 39);
    // Only the presence of each key matters to the check after the reset, so one string serves for
    // all of them, whatever type they normally hold.
    for (const QString &key : resettable)
        store().setValue(key, QStringLiteral("x"));
    AppSettings::setString(store(), Key::goals, QStringLiteral("{\"Art\":\"A\"}"));
    AppSettings::setString(store(), Key::whatsNewSeen, QStringLiteral("2.1"));
    AppSettings::setInt(store(), Key::lastRecapWeek, 37);
    AppSettings::setString(store(), QStringLiteral("brevant.genesis.username"), QStringLiteral("student42"));
    // This must follow the loop. The string "x" would already read as the default true, so only a
    // stored false shows that the reset brought the default back.
    AppSettings::setBool(store(), Key::notifyNewGrades, false);

    AppSettings::resetAll(store());

    // A reset removes the keys and does not write defaults in their place, hence contains() and
    // not a comparison of values.
    for (const QString &key : resettable)
        EXPECT_FALSE(store().contains(key)) << key.toStdString();
    EXPECT_TRUE(AppSettings::notifyNewGrades(store()));
    EXPECT_EQ(AppSettings::stringValue(store(), Key::goals), QStringLiteral("{\"Art\":\"A\"}"));
    EXPECT_EQ(AppSettings::stringValue(store(), Key::whatsNewSeen), QStringLiteral("2.1"));
    EXPECT_EQ(AppSettings::intValue(store(), Key::lastRecapWeek, 0), 37);
    EXPECT_EQ(AppSettings::stringValue(store(), QStringLiteral("brevant.genesis.username")),
              QStringLiteral("student42"));
}

TEST_F(AppSettingsTest, RemovingEveryBrevantKeyLeavesOthers)
{
    AppSettings::setString(store(), Key::goals, QStringLiteral("g"));
    AppSettings::setString(store(), QStringLiteral("brevant.genesis.username"), QStringLiteral("s"));
    AppSettings::setString(store(), QStringLiteral("other.key"), QStringLiteral("o"));
    AppSettings::removeAllBrevantKeys(store());
    // Comparing the full key list shows both that the foreign key stayed and that nothing else
    // did.
    EXPECT_EQ(store().keys(), QStringList{QStringLiteral("other.key")});
}

TEST_F(AppSettingsTest, TimeOfDayFollowsThe24HourSwitch)
{
    const QDateTime morning = TestEnvironment::local(2026, 9, 14, 9, 5);
    const QDateTime afternoon = TestEnvironment::local(2026, 9, 14, 15, 5);
    EXPECT_EQ(AppSettings::time(store(), morning), QStringLiteral("9:05 AM"));
    EXPECT_EQ(AppSettings::time(store(), afternoon), QStringLiteral("3:05 PM"));
    // The store is not reopened, so time() has to read the switch on each call. The 12-hour form
    // has no leading zero, the 24-hour form has two digits: 9:05 AM becomes 09:05.
    AppSettings::setBool(store(), Key::use24Hour, true);
    EXPECT_EQ(AppSettings::time(store(), morning), QStringLiteral("09:05"));
    EXPECT_EQ(AppSettings::time(store(), afternoon), QStringLiteral("15:05"));
}

TEST(AppSettingsStandardStore, LivesInTheConfigFolder)
{
    EXPECT_TRUE(AppSettingsStore::standardPath().startsWith(TestEnvironment::home()));
    EXPECT_TRUE(AppSettingsStore::standardPath().endsWith(QStringLiteral("/Brevant/settings.json")));
}

TEST(AppSettingsStoreClock, UnreadableFileIsKeptUnderItsOwnersTime)
{
    const QString path = TestEnvironment::freshFolder("unreadable") + QStringLiteral("/settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();

    // The store takes its time from the function passed to it, so the copy's name can be checked
    // exactly: 16:02:09 UTC on 15 October 2025 gives 20251015T160209Z.
    const QDateTime readAt = QDateTime(QDate(2025, 10, 15), QTime(16, 2, 9), Qt::UTC);
    const AppSettingsStore store(path, [readAt] { return readAt; });
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_EQ(FileIO::keptCopies(path), QStringList{path + QStringLiteral(".unreadable-20251015T160209Z")});
}
