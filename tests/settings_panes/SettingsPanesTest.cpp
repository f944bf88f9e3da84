/*
 * Covers the parts the settings window is built from: the table of panes with their names and
 * files, the hour labels, and how a choice becomes text in the settings file and is read back. It
 * also tests the adapter that binds a single setting by name, and two small panes, today's preview
 * and sync, which follow the settings and the store. The checks often write through one object and
 * read through another, so that agreement comes from the stored value and not from a copy in
 * memory.
 */
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/TestProfile.h"
#include "support/WarningCollector.h"
#include "settings/AppSettings.h"
#include "services/SettingValue.h"
#include "views/settings/SettingsPane.h"
#include "views/settings/SyncPaneModel.h"
#include "views/settings/TodayPaneModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using SettingsPane::Pane;

namespace {

// The zone is fixed so that the results do not depend on the machine, and so that the clock change
// tested below falls on a known day. The hour defaults to noon.
QDateTime at(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone("America/New_York"));
}

} // namespace

TEST(SettingsShellTest, PaneTable)
{
    const QList<Pane> panes = SettingsPane::all();
    ASSERT_EQ(panes.size(), 10);
    EXPECT_EQ(SettingsPane::title(Pane::today), QStringLiteral("Today & Schedule"));
    EXPECT_EQ(SettingsPane::symbol(Pane::grades), QStringLiteral("medal.fill"));
    EXPECT_EQ(SettingsPane::tint(Pane::privacy), SettingsPane::tint(Pane::about));
    // Each pane's text must lead back to the same pane, so two panes can never share a name.
    for (Pane pane : panes)
        EXPECT_EQ(SettingsPane::fromString(SettingsPane::toString(pane)), pane);
    // An unknown or empty name gives no pane here. Falling back to the first pane is left to
    // sourceFor.
    EXPECT_EQ(SettingsPane::fromString(QStringLiteral("Account")), std::nullopt);
    EXPECT_EQ(SettingsPane::fromString(QString()), std::nullopt);
    EXPECT_TRUE(SettingsPane::source(Pane::today).endsWith(QStringLiteral("/settings/TodayPane.qml")));

    SettingsPanesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 10);
}

// Every pane is loaded straight from its file: a missing one would leave the
// detail side empty.
TEST(SettingsShellTest, EveryPaneHasAFile)
{
    for (Pane pane : SettingsPane::all()) {
        const QString source = SettingsPane::source(pane);
        EXPECT_TRUE(source.startsWith(QStringLiteral("qrc:/Brevant/settings/"))) << source.toStdString();
        // QFile does not understand qrc: addresses, only paths that begin with a colon. Dropping
        // the first three characters turns "qrc:/Brevant/settings/..." into
        // ":/Brevant/settings/...".
        EXPECT_TRUE(QFile::exists(source.mid(3))) << source.toStdString();
    }
}

// A name that is no pane is logged, and the shell gets the first pane.
TEST(SettingsShellTest, NameNamingNoPaneWarns)
{
    SettingsPanesModel model;
    // Created before the call, so the warning is caught as it is logged.
    WarningCollector warnings;
    EXPECT_EQ(model.sourceFor(QStringLiteral("Account")), SettingsPane::source(SettingsPane::all().first()));
    ASSERT_EQ(warnings.warnings().size(), 1) << warnings.text();
    EXPECT_TRUE(warnings.warnings().first().contains(QLatin1String("No settings pane named \"Account\"")))
            << warnings.text();

    // A known name logs nothing.
    EXPECT_EQ(model.sourceFor(QStringLiteral("privacy")), SettingsPane::source(Pane::privacy));
    // The collector keeps adding up, so a count still at 1 means that the second lookup logged
    // nothing.
    EXPECT_EQ(warnings.warnings().size(), 1) << warnings.text();
}

TEST(SettingsShellTest, HourLabels)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    const QDateTime day = at(2025, 10, 15);
    // Hours 0 and 12 are the edges of the twelve-hour clock: both are written as 12, one AM and
    // the other PM. Hour 7 shows that only the 24-hour form has a leading zero.
    const struct {
        int hour;
        const char *twelve, *twentyFour;
    } cases[] = {{0, "12:00 AM", "00:00"}, {12, "12:00 PM", "12:00"}, {22, "10:00 PM", "22:00"}, {7, "7:00 AM", "07:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(SettingsPane::hourLabel(c.hour, day, appSettings), QString::fromUtf8(c.twelve));
    AppSettings::setBool(settings, AppSettings::Key::use24Hour, true);
    for (const auto &c : cases)
        EXPECT_EQ(SettingsPane::hourLabel(c.hour, day, appSettings), QString::fromUtf8(c.twentyFour));
    // Set back, because the label expected next is in the twelve-hour form.
    AppSettings::setBool(settings, AppSettings::Key::use24Hour, false);
    // The spring clock change skips 2 AM: the first time after it.
    EXPECT_EQ(SettingsPane::hourLabel(2, at(2026, 3, 8), appSettings), QStringLiteral("3:00 AM"));
}

TEST(SettingsShellTest, ChoicesAreStoredAsTheirTextsAndAnyOtherValueReadsAsTheDefault)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings s{settings};
    // A choice written through its property, the exact text in settings.json, and the choice read back.
    const auto check = [&](QLatin1StringView key, auto write, auto read, auto choice, const char *text) {
        write(choice);
        EXPECT_EQ(settings.value(key), QJsonValue(QString::fromLatin1(text))) << text;
        // A second store opened on the same path sees only what has reached the disk. It must
        // outlive the settings object built on it in the next line.
        AppSettingsStore file(settings.path()); // the file as the next launch reads it
        Settings reread{file};
        EXPECT_EQ(read(reread), choice) << text;
    };
    using S = Settings;
    namespace Key = AppSettings::Key;
    // Dashboard is written before Today, so the stored text has to change back to "today" even
    // though that is also the default.
    check(Key::startScreen, [&](S::StartScreen c) { s.setStartScreen(c); }, [](S &r) { return r.startScreen(); },
          S::StartScreen::Dashboard, "dashboard");
    check(Key::startScreen, [&](S::StartScreen c) { s.setStartScreen(c); }, [](S &r) { return r.startScreen(); },
          S::StartScreen::Today, "today");
    // Only the first entry spells out std::pair: the element type is deduced from it, and the bare
    // braces after it are converted to that type.
    for (const auto &[choice, text] : {std::pair{S::GpaDisplay::Both, "both"}, {S::GpaDisplay::Weighted, "weighted"},
                                       {S::GpaDisplay::Unweighted, "unweighted"}})
        check(Key::gpaDisplay, [&](S::GpaDisplay c) { s.setGpaDisplay(c); }, [](S &r) { return r.gpaDisplay(); },
              choice, text);
    for (const auto &[choice, text] :
         {std::pair{S::AiReasoning::Quick, "quick"}, {S::AiReasoning::Careful, "careful"}})
        check(Key::aiReasoning, [&](S::AiReasoning c) { s.setAiReasoning(c); }, [](S &r) { return r.aiReasoning(); },
              choice, text);
    for (const auto &[choice, text] : {std::pair{S::LockScope::Off, "off"}, {S::LockScope::App, "app"},
                                       {S::LockScope::Assistant, "assistant"}})
        check(Key::lockScope, [&](S::LockScope c) { s.setLockScope(c); }, [](S &r) { return r.lockScope(); },
              choice, text);
    for (const auto &[choice, text] :
         {std::pair{S::Theme::System, "system"}, {S::Theme::Light, "light"}, {S::Theme::Dark, "dark"}})
        check(Key::theme, [&](S::Theme c) { s.setTheme(c); }, [](S &r) { return r.theme(); }, choice, text);

    // Nothing stored, another case, another type or a text no choice names: the default.
    Settings fresh{settings};
    // "Dashboard" differs from the valid "dashboard" only in its capital letter, so it shows that
    // the texts are matched exactly.
    for (const QJsonValue &odd : {QJsonValue(), QJsonValue(QStringLiteral("Dashboard")), QJsonValue(true),
                                  QJsonValue(QStringLiteral("weird"))}) {
        // The same odd value goes into all five settings, so each of them meets every case.
        for (QLatin1StringView key : {Key::startScreen, Key::gpaDisplay, Key::aiReasoning, Key::lockScope, Key::theme})
            settings.setValue(key, odd);
        // The settings object was made before the loop, so it has to look at the store on each
        // read. By now the checks above had stored other choices, such as "dark" for the theme,
        // and these must no longer show.
        EXPECT_EQ(fresh.startScreen(), S::StartScreen::Today);
        EXPECT_EQ(fresh.gpaDisplay(), S::GpaDisplay::Both);
        EXPECT_EQ(fresh.aiReasoning(), S::AiReasoning::Careful);
        EXPECT_EQ(fresh.lockScope(), S::LockScope::Off);
        EXPECT_EQ(fresh.theme(), S::Theme::System);
    }
}

TEST(SettingsShellTest, SettingValueIsTypedByItsFallbackAndFollowsTheStore)
{
    TestProfile profile;
    AppSettingsStore &settings = profile.profile().settings();
    Settings appSettings{settings};
    SettingValue display;
    // The three calls together define the binding: where to read, which setting, and what to
    // return, and in which type, when nothing usable is stored.
    display.setSettings(&appSettings);
    display.setName(QStringLiteral("gpaDisplay"));
    display.setFallback(QStringLiteral("both"));
    EXPECT_TRUE(display.valid());
    EXPECT_EQ(display.value(), QVariant(QStringLiteral("both")));
    // Attached once the binding is complete, so the count covers only changes in the store.
    QSignalSpy changed(&display, &SettingValue::valueChanged);
    AppSettings::setString(settings, AppSettings::Key::gpaDisplay, QStringLiteral("weighted"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(display.value(), QVariant(QStringLiteral("weighted")));
    AppSettings::setString(settings, AppSettings::Key::hideGrades, QStringLiteral("yes")); // another key: no signal
    EXPECT_EQ(changed.count(), 1);

    // A value stored with another type reads as the fallback; writing stores the fallback's type.
    SettingValue hide;
    hide.setSettings(&appSettings);
    hide.setName(QStringLiteral("hideGrades"));
    hide.setFallback(false);
    // The text "yes" stored above is still there. It is not a boolean, so it is not taken as true,
    // and the fallback false is returned.
    EXPECT_EQ(hide.value(), QVariant(false));
    hide.setValue(true);
    // The fallback given here is false, so true can come only from a stored boolean.
    EXPECT_TRUE(AppSettings::boolValue(settings, AppSettings::Key::hideGrades, false));
    EXPECT_EQ(hide.value(), QVariant(true));

    SettingValue minutes;
    minutes.setSettings(&appSettings);
    minutes.setName(QStringLiteral("autoSyncMinutes"));
    minutes.setFallback(15);
    AppSettings::setString(settings, AppSettings::Key::autoSyncMinutes, QStringLiteral("30"));
    // The text "30" is not turned into a number, so the fallback 15 is returned.
    EXPECT_EQ(minutes.value(), QVariant(15));
    minutes.setValue(30);
    // Reading with 0 as the fallback shows that a real number was stored and has replaced the
    // text.
    EXPECT_EQ(AppSettings::intValue(settings, AppSettings::Key::autoSyncMinutes, 0), 30);

    SettingValue unknown;
    unknown.setSettings(&appSettings);
    unknown.setName(QStringLiteral("brevant.grades.hide")); // a key, not a setting's name
    unknown.setFallback(QStringLiteral("x"));
    // An unknown name makes the binding invalid, but it can still be read and then gives its
    // fallback.
    EXPECT_FALSE(unknown.valid());
    EXPECT_EQ(unknown.value(), QVariant(QStringLiteral("x")));
}

TEST(TodayPaneTest, PreviewFollowsBothClockSettings)
{
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile{at(2025, 10, 15)};
    AppSettingsStore &settings = profile.profile().settings();
    BrevantStore store{profile.profile(), keyring, clock};
    Settings appSettings{settings};
    TodayPaneModel pane;
    pane.setStore(&store);
    pane.setSettings(&appSettings);
    EXPECT_EQ(pane.preview(), QStringLiteral("Block 2 · 1:05 PM · 23:14 left"));
    // Without seconds the time left is rounded up, so 23:14 becomes 24 minutes and not 23.
    AppSettings::setBool(settings, AppSettings::Key::showSeconds, false);
    EXPECT_EQ(pane.preview(), QStringLiteral("Block 2 · 1:05 PM · 24 min left"));
    AppSettings::setBool(settings, AppSettings::Key::use24Hour, true);
    EXPECT_EQ(pane.preview(), QStringLiteral("Block 2 · 13:05 · 24 min left"));
    // Turning the seconds back on while the 24-hour clock stays completes the four combinations
    // and shows that neither setting affects the other.
    AppSettings::setBool(settings, AppSettings::Key::showSeconds, true);
    EXPECT_EQ(pane.preview(), QStringLiteral("Block 2 · 13:05 · 23:14 left"));
}

TEST(SyncPaneTest, SourceAndSampleButtonFollowTheStore)
{
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile;
    BrevantStore store{profile.profile(), keyring, clock};
    SyncPaneModel pane;
    pane.setStore(&store);
    // Sample data is on screen before the demo is started, because there is no account yet. The
    // button therefore still offers to try it: its label follows the demo state and not the source
    // line.
    EXPECT_EQ(pane.sourceLine(), QStringLiteral("Sample data"));
    EXPECT_EQ(pane.sampleLabel(), QStringLiteral("Try Sample Data"));
    EXPECT_EQ(pane.syncLabel(), QStringLiteral("Sync Now"));
    EXPECT_TRUE(pane.lastSyncLine().startsWith(QStringLiteral("Last sync: ")));
    pane.toggleSample();
    EXPECT_TRUE(store.isDemo());
    EXPECT_EQ(pane.sampleLabel(), QStringLiteral("Leave Sample Data"));
    pane.syncNow(); // nothing happens in the demo
    EXPECT_FALSE(pane.syncing());
    // The same call that entered the demo leaves it again, so its effect depends on the state of
    // the store.
    pane.toggleSample();
    EXPECT_FALSE(store.isDemo());
}
