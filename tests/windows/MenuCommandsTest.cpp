/*
 * Checks the list of menu commands and the object that carries them out. The first tests call the
 * static build() with plain syncing, demo and lock scope values and compare titles, shortcuts and
 * enabled flags. The trigger test then runs commands by id against the fixture's navigator and
 * lock and a pair of callbacks, and looks at what changed there. The last test goes through a
 * whole AppObjects instead, so it covers the path from the lock scope setting to the menu models.
 */
#include "AppObjects.h"
#include "fakes/ManualClock.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/TestProfile.h"
#include "views/menu/MenuCommands.h"

#include <gtest/gtest.h>

namespace {

// Keeps the items of one menu in build order, one string each. An empty id reads "---", a shortcut
// follows the title after a space, and a disabled item ends in " (off)", so a disabled Sync Now
// reads "Sync Now Ctrl+R (off)".
QStringList describe(const QList<MenuCommand> &items, const QString &menu)
{
    QStringList lines;
    for (const MenuCommand &c : items) {
        if (c.menu != menu)
            continue;
        lines << (c.id.isEmpty() ? QStringLiteral("---")
                                 : c.title + (c.shortcut.isEmpty() ? QString() : QLatin1Char(' ') + c.shortcut)
                                       + (c.enabled ? QString() : QStringLiteral(" (off)")));
    }
    return lines;
}

class MenuCommandsTest : public ::testing::Test
{
protected:
    AppSettingsStore &settings() { return profile.profile().settings(); }

    TestProfile profile;
    // settings() reads profile, so profile has to stay declared above: members are initialised in
    // declaration order.
    Settings appSettings{settings()};
    ScriptedAuthenticator auth;
    ManualClock clock;
    ActivationMonitor monitor;
    Navigator navigator;
};

} // namespace

TEST_F(MenuCommandsTest, ItemsInOrderWithShortcuts)
{
    const auto items = MenuCommands::build(false, false, AppLock::Scope::App);
    EXPECT_EQ(describe(items, QStringLiteral("Brevant")),
              (QStringList{"About Brevant", "Check for Updates…", "---", "Settings… Ctrl+,", "Lock Brevant Ctrl+Shift+L", "---",
                           "Quit Brevant Ctrl+Q"}));
    EXPECT_EQ(describe(items, QStringLiteral("File")), QStringList{"Report for Parents… Ctrl+Shift+P"});
    EXPECT_EQ(describe(items, QStringLiteral("View")), (QStringList{"Sync Now Ctrl+R", "---"}));
    EXPECT_EQ(describe(items, QStringLiteral("Go")),
              (QStringList{"Today Ctrl+1", "Dashboard Ctrl+2", "Courses Ctrl+3", "Assignments Ctrl+4",
                           "Homework Ctrl+5", "Calendar Ctrl+6", "Grade Simulator Ctrl+7", "History Ctrl+8",
                           "Ask Brevant Ctrl+9", "Send Feedback", "Settings", "---", "Quick Search… Ctrl+K",
                           "Search Assignments Ctrl+F"}));
    EXPECT_EQ(describe(items, QStringLiteral("Help")),
              (QStringList{"What's New in Brevant", "Brevant Privacy"}));
}

TEST_F(MenuCommandsTest, EnabledRules)
{
    // Builds a fresh list for each question. An id that is not in the list is reported as a
    // failure of its own, because the false returned for it would otherwise satisfy the
    // EXPECT_FALSE checks below.
    auto enabled = [](bool syncing, bool demo, AppLock::Scope scope, const char *id) {
        for (const MenuCommand &c : MenuCommands::build(syncing, demo, scope))
            if (c.id == QLatin1String(id))
                return c.enabled;
        ADD_FAILURE() << id;
        return false;
    };
    EXPECT_TRUE(enabled(false, false, AppLock::Scope::Off, "sync"));
    EXPECT_FALSE(enabled(true, false, AppLock::Scope::Off, "sync"));
    EXPECT_FALSE(enabled(false, true, AppLock::Scope::Off, "sync"));
    EXPECT_FALSE(enabled(false, false, AppLock::Scope::Off, "lock"));
    // The lock item needs some scope other than Off, not the whole-app one: Assistant is enough.
    EXPECT_TRUE(enabled(false, false, AppLock::Scope::Assistant, "lock"));
}

TEST_F(MenuCommandsTest, TriggerActsOnlyWhenEnabled)
{
    int syncs = 0;
    QString opened;
    MenuCommands::Actions actions;
    // The callbacks write to locals by reference, so those locals are declared before the commands
    // object that keeps the callbacks.
    actions.syncNow = [&] { ++syncs; };
    actions.openUrl = [&](const QString &url) { opened = url; };
    AppLock lock(appSettings, &auth, &clock, &monitor);
    MenuCommands commands(&navigator, &lock, actions, QStringLiteral("2.1"));

    EXPECT_TRUE(commands.trigger(QStringLiteral("sync")));
    commands.setSyncing(true);
    EXPECT_FALSE(commands.trigger(QStringLiteral("sync")));
    commands.setSyncing(false);
    commands.setDemo(true);
    EXPECT_FALSE(commands.trigger(QStringLiteral("sync")));
    // Of the three sync requests above one was accepted. The other two returned false and must not
    // have reached the callback either, which the return value alone would not show.
    EXPECT_EQ(syncs, 1);

    EXPECT_FALSE(commands.trigger(QStringLiteral("lock"))); // scope off
    // Nothing is called on the commands object between the refused lock and the accepted one, so
    // the new scope has to reach it through the lock or the settings.
    AppSettings::setString(settings(), AppSettings::Key::lockScope, QStringLiteral("assistant"));
    lock.scopeChanged();
    EXPECT_TRUE(commands.trigger(QStringLiteral("lock")));
    EXPECT_TRUE(lock.locked());

    EXPECT_TRUE(commands.trigger(QStringLiteral("go:assistant")));
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Assistant);
    EXPECT_TRUE(commands.trigger(QStringLiteral("searchAssignments")));
    EXPECT_EQ(navigator.screen(), Navigator::Screen::Assignments);
    EXPECT_TRUE(navigator.searchFocused());
    commands.trigger(QStringLiteral("quickSearch"));
    commands.trigger(QStringLiteral("report"));
    commands.trigger(QStringLiteral("whatsNew"));
    // Opening one of these does not close the others: the three flags are raised one after another
    // and still hold together.
    EXPECT_TRUE(navigator.showingSearch() && navigator.showingReport() && navigator.showingWhatsNew());
    commands.trigger(QStringLiteral("privacy"));
    // Only the scheme and the end of the address are checked, so the host can change without
    // touching this test.
    EXPECT_TRUE(opened.startsWith(QLatin1String("https://")) && opened.endsWith(QLatin1String("/privacy.html")));
}

TEST_F(MenuCommandsTest, AboutLineShowsTheVersionItWasGiven)
{
    const struct {
        const char *version;
        const char *line;
    } cases[] = {
        {"2.1", "Version 2.1"},
        {"10.0.3", "Version 10.0.3"},
        {"", "Version dev"}, // a build without a version
    };
    AppLock lock(appSettings, &auth, &clock, &monitor);
    for (const auto &c : cases) {
        // Empty actions are enough here, since no command is triggered.
        MenuCommands commands(&navigator, &lock, {}, QString::fromUtf8(c.version));
        EXPECT_EQ(commands.version(), QString::fromUtf8(c.version));
        EXPECT_EQ(commands.aboutVersion(), QString::fromUtf8(c.line)) << c.version;
    }
}

// "Lock Brevant" follows the lock scope as the application wires it, whether
// or not a window with a menu bar is shown.
TEST(MenuCommandsWiringTest, LockItemFollowsTheScopeWithoutAMenuBar)
{
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    // Reads the item through the model roles, as a view would, and searches again on each call.
    // With no lock row in any menu it returns nullopt, which equals neither true nor false, so a
    // missing item fails the checks below instead of passing as unavailable.
    const auto lockAvailable = [&]() -> std::optional<bool> {
        for (const MenuModel *menu : objects.commands().menus()) {
            for (int row = 0; row < menu->rowCount(); ++row) {
                const QModelIndex index = menu->index(row);
                if (index.data(MenuModel::commandIdRole).toString() == QLatin1String("lock"))
                    return index.data(MenuModel::availableRole).toBool();
            }
        }
        return std::nullopt;
    };
    EXPECT_EQ(lockAvailable(), false);
    objects.settings().setLockScope(Settings::LockScope::App);
    EXPECT_EQ(lockAvailable(), true);
    // Going back to Off shows that the row is updated in both directions, not just switched on
    // once.
    objects.settings().setLockScope(Settings::LockScope::Off);
    EXPECT_EQ(lockAvailable(), false);
}
