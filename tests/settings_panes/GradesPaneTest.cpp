/*
 * Drives the Grades settings pane model over a real store and real settings that share one
 * temporary profile, so a choice made by row index can be followed from the pane to the stored
 * override and back to the GPA line. Helpers look courses up by name, because the setters take an
 * index while the expectations speak of courses. A few tests open two panes on the same store to
 * show that state lives in the settings and not in one pane. The history tests work on files in
 * the profile's data folder, and the last one feeds prepared data through a sync and reads the GPA
 * text after each.
 */
#include "data/History.h"
#include "PaneTestClock.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "settings/AppSettings.h"
#include "services/Settings.h"
#include "settings/CourseOverrides.h"
#include "store/BrevantStore.h"
#include "support/GradeStoreTest.h"
#include "support/OverallFigures.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"
#include "views/GradeFigures.h"
#include "views/settings/GradesPaneModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class GradesPaneTest : public ::testing::Test
{
protected:
    // Each call builds a separate model over the same store and settings, so two panes in one test
    // can learn of each other's changes only through those shared objects.
    std::unique_ptr<GradesPaneModel> makePane()
    {
        auto pane = std::make_unique<GradesPaneModel>();
        pane->setStore(&store);
        pane->setSettings(&appSettings);
        return pane;
    }

    // The reference points into the model's own row list, so it should be read before the pane is
    // changed again. A name that is not listed records a failure and yields an empty row, which
    // lets the remaining checks run.
    static const GradesCourseRow &rowOf(GradesPaneModel &pane, const QString &course)
    {
        for (const GradesCourseRow &row : pane.courses()->rows()) {
            if (row.name == course)
                return row;
        }
        // Static, because the function returns a reference and a plain local would be gone by the
        // time the caller reads it.
        static const GradesCourseRow none;
        ADD_FAILURE() << "no course " << course.toStdString();
        return none;
    }

    // Gives the position that setLevel and setCredits expect. A missing course gives -1 and,
    // unlike in rowOf, records no failure.
    static int indexOf(GradesPaneModel &pane, const QString &course)
    {
        const auto &rows = pane.courses()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].name == course)
                return i;
        }
        return -1;
    }

    // Compact JSON lets a test compare the exact stored bytes: one override reads {"Honors
    // Geometry":false}, and an empty map reads {}.
    QByteArray stored(QLatin1StringView key)
    {
        return QJsonDocument(AppSettings::mapValue(settings(), QString(key))).toJson(QJsonDocument::Compact);
    }

    AppSettingsStore &settings() { return profile.profile().settings(); }

    // The order of these members matters: the store is built from the profile, the keyring and the
    // clock, so they must be declared before it, and they are then destroyed after it.
    MemorySecretStore keyring;
    ManualClock clock;
    PaneTestProfile profile;
    BrevantStore store{profile.profile(), keyring, clock};
    Settings appSettings{profile.profile().settings()};
};

TEST_F(GradesPaneTest, RowsShowTheAutomaticGuesses)
{
    auto pane = makePane();
    // In Fatal mode the tester stops the program as soon as the list model breaks a rule of Qt's
    // item models.
    QAbstractItemModelTester tester(pane->courses(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(pane->rightNow(), QStringLiteral("Weighted 4.02 · Unweighted 3.71"));
    ASSERT_TRUE(pane->hasCourses());
    EXPECT_FALSE(pane->cleared());

    struct Case {
        const char *course, *level, *credits;
    };
    // The first choice carries the guess in its own text. The 5.5 credits guessed for Biology
    // Honors are none of the fixed choices, so only the Auto entry can show them.
    const Case cases[] = {
        {"Honors Geometry", "Auto (Honors/AP)", "Auto (5 cr)"},
        {"Biology Honors", "Auto (Honors/AP)", "Auto (5.5 cr)"},
        {"English 9", "Auto (Standard)", "Auto (5 cr)"},
        {"Physical Education 9", "Auto (Standard)", "Auto (3.75 cr)"},
    };
    for (const Case &c : cases) {
        const GradesCourseRow &row = rowOf(*pane, QString::fromUtf8(c.course));
        // The order of the choices gives the indexes their meaning: 0 is Auto, 1 is Standard and 2
        // is Honors / AP.
        EXPECT_EQ(row.levelChoices, (QStringList{QString::fromUtf8(c.level), QStringLiteral("Standard"),
                                                 QStringLiteral("Honors / AP")}))
            << c.course;
        // For credits, index 0 is Auto, and 1 to 4 stand for 5, 3.75, 2.5 and 1.25.
        EXPECT_EQ(row.creditChoices,
                  (QStringList{QString::fromUtf8(c.credits), QStringLiteral("5 credits"), QStringLiteral("3.75 credits"),
                               QStringLiteral("2.5 credits"), QStringLiteral("1.25 credits")}))
            << c.course;
        EXPECT_EQ(row.levelIndex, 0);
        EXPECT_EQ(row.creditIndex, 0);
    }

    // Credits are written without trailing zeros or binary rounding noise: 5 gives "5" and not
    // "5.0", and 4.1 stays "4.1".
    const struct {
        double credits;
        const char *text;
    } numbers[] = {{5, "5"}, {5.5, "5.5"}, {3.75, "3.75"}, {1.25, "1.25"}, {2.5, "2.5"}, {4.1, "4.1"}};
    for (const auto &n : numbers)
        EXPECT_EQ(GradeFigures::credits(n.credits), QString::fromUtf8(n.text)) << n.credits;
}

TEST_F(GradesPaneTest, OverridesAreStoredAndTheGpaFollowsAtOnce)
{
    auto pane = makePane();
    const int geometry = indexOf(*pane, QStringLiteral("Honors Geometry"));
    ASSERT_GE(geometry, 0);

    pane->setLevel(geometry, 1); // Standard
    // The map holds true for weighted and false for standard, so choosing Standard stores an
    // explicit false. That differs from having no entry, which means Auto.
    EXPECT_EQ(stored(AppSettings::Key::weightOverrides), QByteArray(R"({"Honors Geometry":false})"));
    // Only the weighted figure drops, from 4.02 to 3.85. The level plays no part in the unweighted
    // one, which stays at 3.71.
    EXPECT_EQ(pane->rightNow(), QStringLiteral("Weighted 3.85 · Unweighted 3.71"));
    EXPECT_EQ(rowOf(*pane, QStringLiteral("Honors Geometry")).levelIndex, 1);

    pane->setLevel(geometry, 0); // Auto removes the entry
    EXPECT_EQ(stored(AppSettings::Key::weightOverrides), QByteArray("{}"));
    EXPECT_EQ(pane->rightNow(), QStringLiteral("Weighted 4.02 · Unweighted 3.71"));

    const int english = indexOf(*pane, QStringLiteral("English 9"));
    pane->setLevel(english, 2);
    EXPECT_EQ(CourseOverrides::weighted(settings()), (QMap<QString, bool>{{QStringLiteral("English 9"), true}}));
    EXPECT_EQ(rowOf(*pane, QStringLiteral("English 9")).levelIndex, 2);

    // Taken after the level override, so getting the same text back at the end shows that only the
    // credit override was undone.
    const QString before = pane->rightNow();
    pane->setCredits(english, 4); // 1.25 credits
    EXPECT_EQ(CourseOverrides::credits(settings()), (QMap<QString, double>{{QStringLiteral("English 9"), 1.25}}));
    EXPECT_EQ(rowOf(*pane, QStringLiteral("English 9")).creditIndex, 4);
    EXPECT_NE(pane->rightNow(), before);
    pane->setCredits(english, 0); // Auto never stores 0
    EXPECT_EQ(stored(AppSettings::Key::creditOverrides), QByteArray("{}"));
    EXPECT_EQ(pane->rightNow(), before);

    // A new pane reads what is stored; a stored value that is no choice matches none.
    CourseOverrides::setCredits(settings(), 4.0, QStringLiteral("English 9"));
    // The level override was never taken back, so the new pane finds index 2. The 4.0 credits
    // stored just above match none of 5, 3.75, 2.5 and 1.25, hence -1 and not a fall back to Auto.
    auto again = makePane();
    EXPECT_EQ(rowOf(*again, QStringLiteral("English 9")).levelIndex, 2);
    EXPECT_EQ(rowOf(*again, QStringLiteral("English 9")).creditIndex, -1);
}

TEST_F(GradesPaneTest, APaneFollowsOverridesStoredElsewhere)
{
    // The settings window's pane stays open while the main window's Settings
    // page changes PE, whose level the weighted GPA leaves out, so the
    // store's data does not change; then a reset removes every override.
    auto open = makePane();
    auto other = makePane();
    const QString pe = QStringLiteral("Physical Education 9");
    const int row = indexOf(*other, pe);
    ASSERT_GE(row, 0);

    // The change is made through one pane and read from the other, which is never told directly.
    other->setLevel(row, 2);
    EXPECT_EQ(rowOf(*open, pe).levelIndex, 2);
    other->setCredits(row, 1);
    EXPECT_EQ(rowOf(*open, pe).creditIndex, 1);

    appSettings.resetAll();
    store.recomputeGPA();
    EXPECT_EQ(rowOf(*open, pe).levelIndex, 0);
    EXPECT_EQ(rowOf(*open, pe).creditIndex, 0);
}

TEST_F(GradesPaneTest, ClearingTheHistoryKeepsTheDataOnScreen)
{
    // Both files are created first, so that their absence later proves a deletion.
    ASSERT_TRUE(FileIO::writeAtomically(History::snapshotsFile(profile.profile().dataFolder()), "[]", true));
    ASSERT_TRUE(FileIO::writeAtomically(History::eventsFile(profile.profile().dataFolder()), "[]", true));
    auto pane = makePane();
    // The trend already loaded in the store is counted before the clear: the files go, but the
    // points in memory must stay.
    const qsizetype trend = store.data().trend.size();
    pane->clearHistory();
    EXPECT_TRUE(pane->cleared());
    EXPECT_FALSE(QFile::exists(History::snapshotsFile(profile.profile().dataFolder())));
    EXPECT_FALSE(QFile::exists(History::eventsFile(profile.profile().dataFolder())));
    EXPECT_EQ(store.data().trend.size(), trend);
    // Nothing left to delete still reports it cleared.
    auto again = makePane();
    // The cleared flag belongs to one pane and is not stored, so a new pane starts without it even
    // though the files are already gone.
    EXPECT_FALSE(again->cleared());
    again->clearHistory();
    EXPECT_TRUE(again->cleared());
}

// A history file that cannot be deleted (a folder stands in its place) would show
// again at the next start: the pane says so instead of "Cleared", and a clear that
// then works says "Cleared" again.
TEST_F(GradesPaneTest, AHistoryThatStaysIsNotReportedCleared)
{
    const QString snapshots = History::snapshotsFile(profile.profile().dataFolder());
    const QString events = History::eventsFile(profile.profile().dataFolder());
    // A folder with another folder inside it takes the place of the snapshots file, and removing
    // it as a file fails.
    ASSERT_TRUE(QDir().mkpath(snapshots + "/stuck"));
    ASSERT_TRUE(FileIO::writeAtomically(events, "[]", true));
    auto pane = makePane();
    pane->clearHistory();
    EXPECT_FALSE(pane->cleared());
    EXPECT_EQ(pane->errorMessage(), GradesPaneModel::notClearedMessage);
    EXPECT_FALSE(QFile::exists(events)) << "what can go still goes";

    ASSERT_TRUE(QDir(snapshots).removeRecursively());
    // The events file went in the first attempt, so this one finds nothing left to delete; it must
    // still succeed and also empty the earlier error message.
    pane->clearHistory();
    EXPECT_TRUE(pane->cleared());
    EXPECT_EQ(pane->errorMessage(), QString());
}

} // namespace

namespace {

// The pane beside a store that syncs the data a test hands it.
class GradesPaneFiguresTest : public GradeStoreTest
{
};

} // namespace

TEST_F(GradesPaneFiguresTest, AGpaWithNoCourseBehindItShowsADash)
{
    GradesPaneModel pane;
    attach(pane);
    // One pane lives through every case, so its text has to change with each sync and cannot be
    // left over from when it was built.
    for (const OverallFigures::Case &c : OverallFigures::cases()) {
        sync(c.data);
        EXPECT_EQ(pane.rightNow(), QStringLiteral("Weighted ") + c.weighted + QStringLiteral(" · Unweighted ") + c.unweighted)
            << c.name;
    }
}
