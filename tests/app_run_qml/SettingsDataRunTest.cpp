/*
 * Drives the settings window of the running application through its chat, privacy, appearance and
 * link panes, using a fresh profile and no portal. Each test stores its chats, files or settings
 * first, then opens the demo and the settings window, because the panes are to be seen with that
 * data in place. Helpers switch panes through a property of the settings shell and press buttons
 * by sending their signal, and each step waits for a named item before going on. Results are read
 * both from the items on screen and from the stores behind them, and each test ends by requiring
 * that QML gave no warnings.
 */
#include "AppObjects.h"
#include "ai/ChatStore.h"
#include "design/SectionLayout.h"
#include "settings/Diagnostics.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"
#include "util/FileIO.h"
#include "views/settings/ChatsPaneModel.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Makes a chat with a single user turn, aged by daysAgo so that the clean-up of old chats has
// something to choose from. The id is new on each call, so chats saved in a loop do not replace
// one another.
SavedChat sampleChat(int daysAgo, const QString &text, QList<QByteArray> images = {})
{
    SavedChat chat;
    chat.id = QUuid::createUuid();
    chat.mode = QStringLiteral("grades");
    // Derived by the store's own function, so the title is formed as the application forms it.
    chat.title = ChatStore::title(text);
    // Counted back from the real clock: 40 gives a chat last changed forty days ago and, by the
    // next line, created a minute before that.
    chat.updated = QDateTime::currentDateTime().addDays(-daysAgo);
    chat.created = chat.updated.addSecs(-60);
    chat.turns = {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, text, std::move(images)}};
    return chat;
}

// Everything under the window, the popups' layer included.
QQuickItem *root(QQuickWindow *window)
{
    QQuickItem *item = window->contentItem();
    // Climbs to the item without a parent, so that a search from there also reaches dialogs that
    // lie outside the content item.
    while (item->parentItem())
        item = item->parentItem();
    return item;
}

// Emits the button's clicked signal directly, without a mouse event. False when no such button is
// shown. The enabled state plays no part, so a test that cares about it has to check isEnabled()
// itself.
bool press(QQuickWindow *window, const QString &name)
{
    QQuickItem *button = AppRun::shown(root(window), name);
    return button && QMetaObject::invokeMethod(button, "clicked");
}

// The demo's main window, then the settings window from the menu; null when
// either does not show.
QQuickWindow *openSettings(AppObjects &objects, QQmlApplicationEngine &engine)
{
    // The demo is opened before the QML is loaded, so the main window comes up with a student in
    // it.
    if (!objects.openDemoWithoutAccount() || !objects.load(engine))
        return nullptr;
    if (!QTest::qWaitForWindowExposed(AppRun::window(engine, QStringLiteral("mainWindow"))))
        return nullptr;
    objects.commands().trigger(QStringLiteral("settings"));
    QQuickWindow *window = AppRun::window(engine, QStringLiteral("settingsWindow"));
    // The shell is checked here because showPane() uses it without a null check; call that only
    // with a window returned from here.
    if (!window || !QTest::qWaitForWindowExposed(window)
        || !AppRun::shown(window->contentItem(), QStringLiteral("settingsShell")))
        return nullptr;
    return window;
}

// Shows the settings pane `pane` and waits for its item named `shownName`.
bool showPane(QQuickWindow *window, const char *pane, const char *shownName)
{
    // Sets the property straight on the shell, so no click on a navigation entry is needed. The
    // switch need not be immediate, hence the wait of up to three seconds for an item of the new
    // pane.
    AppRun::shown(window->contentItem(), QStringLiteral("settingsShell"))->setProperty("pane", QString::fromUtf8(pane));
    return QTest::qWaitFor([&] { return AppRun::shown(window->contentItem(), QString::fromUtf8(shownName)); }, 3000);
}

// The texts of the shown items under `item` that start with `prefix`.
QStringList shownTexts(QQuickItem *item, const QString &prefix)
{
    QStringList texts;
    // An invisible item hides its children too, so the whole branch is left out.
    if (!item->isVisible())
        return texts;
    // An item without a text property yields an empty string, which no prefix used here matches.
    const QString text = item->property("text").toString();
    if (text.startsWith(prefix))
        texts << text;
    for (QQuickItem *child : item->childItems())
        texts << shownTexts(child, prefix);
    return texts;
}

} // namespace

// Goes through the panes in one run, in an order that matters: the chats are cleaned up while they
// are still reachable, the erase dialog is only cancelled so the profile survives, and the lock is
// closed last because it hides panes used earlier.
TEST(SettingsDataRunTest, AssistantChatsPrivacyAndAppearancePanes)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    // Seven chats, 40, 70, 100 and so on up to 220 days old. The third also carries an image of
    // 2048 bytes, so the stored chats include an attachment.
    for (int i = 0; i < 7; ++i)
        objects.store().chats().save(
            sampleChat(40 + 30 * i, QStringLiteral("How is my chemistry grade trending? (%1)").arg(i),
                       i == 2 ? QList<QByteArray>{QByteArray(2048, 'x')} : QList<QByteArray>{}));
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    const auto show = [&](const char *pane, const char *shownName) { return showPane(window, pane, shownName); };

    ASSERT_TRUE(show("ai", "keyField"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-ai")));

    ASSERT_TRUE(show("chats", "exportButton"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-chats")));
    ASSERT_TRUE(press(window, QStringLiteral("moveOldestButton")));
    // Looked up from the root, not the content item, as the confirmation belongs to the popups'
    // layer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("chatsConfirmButton")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-chats-confirm")));
    // The confirmed clean-up tells an open Ask page, once.
    QSignalSpy chatsNotices(&objects.assistantNotices(), &AssistantNotices::chatsChanged);
    ASSERT_TRUE(press(window, QStringLiteral("chatsConfirmButton")));
    // All seven are old enough to be moved, so the count of current chats falls to zero.
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().chats().stats(objects.profile().now()).chats == 0; }, 3000));
    EXPECT_EQ(chatsNotices.count(), 1);

    ASSERT_TRUE(show("privacy", "lockScopePicker"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-privacy")));
    ASSERT_TRUE(press(window, QStringLiteral("deleteEverything")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("eraseConfirm")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-erase")));
    // Only the way out is taken; confirming would erase the profile that the rest of the test
    // uses.
    ASSERT_TRUE(press(window, QStringLiteral("eraseCancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AppRun::shown(root(window), QStringLiteral("eraseConfirm")); }, 3000));

    ASSERT_TRUE(show("appearance", "compactSwitch"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-appearance")));
    // A preset writes its colours to the settings at once, so the stored background can be
    // compared right after the press.
    ASSERT_TRUE(press(window, QStringLiteral("preset-workshop")));
    EXPECT_EQ(AppSettings::stringValue(objects.profile().settings(), AppSettings::Key::backgroundHex),
                                       QStringLiteral("#121110"));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-appearance-workshop")));
    ASSERT_TRUE(press(window, QStringLiteral("customize-dashboard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("sectionEditorDone")); }, 3000));
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-sections")));
    ASSERT_TRUE(press(window, QStringLiteral("sectionEditorDone")));
    // Puts the default look back before the lock is tested.
    ASSERT_TRUE(press(window, QStringLiteral("preset-default")));

    // With the lock closed, the panes it guards show the unlock prompt instead.
    AppSettings::setString(objects.profile().settings(), AppSettings::Key::lockScope, QStringLiteral("assistant"));
    // The scope is stored first, so the lock closes with the assistant scope in force.
    objects.lock().lockNow();
    ASSERT_TRUE(objects.lock().locked());
    for (const char *pane : {"ai", "chats", "privacy"}) {
        ASSERT_TRUE(show(pane, "lockedView")) << pane;
        // This picker was on show in the privacy pane earlier, so finding it now would mean the
        // pane's content is still visible behind the prompt.
        EXPECT_FALSE(AppRun::shown(window->contentItem(), QStringLiteral("lockScopePicker"))) << pane;
    }
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-locked")));
    // Appearance is not covered by the lock and must still open while it is closed.
    ASSERT_TRUE(show("appearance", "compactSwitch"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// With the main window's Settings page and the settings window both on Chats &
// Storage, a clean-up confirmed in the window shows in the page's figures and
// in the chats its own clean-up would move.
TEST(SettingsDataRunTest, AChatCleanUpInOneSettingsViewShowsInTheOther)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    // Three chats, 40, 70 and 100 days old, all of which the clean-up will move.
    for (int i = 0; i < 3; ++i)
        objects.store().chats().save(sampleChat(40 + 30 * i, QStringLiteral("Is my essay grade in yet? (%1)").arg(i)));
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showPane(window, "chats", "moveOldestButton"));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    objects.navigator().setScreen(Navigator::Screen::Settings);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(main->contentItem(), QStringLiteral("settingsPage"))); }, 3000));
    page->setProperty("pane", QStringLiteral("chats"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(page, QStringLiteral("moveOldestButton")); }, 3000));
    // The model that belongs to the page in the main window. The clean-up is done in the other
    // window, so a change here shows that the news travelled between the two.
    auto *onPage = page->findChild<ChatsPaneModel *>();
    ASSERT_NE(onPage, nullptr);
    // The figures before the clean-up. Without them a page that had never counted the chats could
    // pass the checks for zero below.
    ASSERT_EQ(onPage->chatsText(), QStringLiteral("3"));
    ASSERT_EQ(onPage->previewCount(), 3);

    ASSERT_TRUE(press(window, QStringLiteral("moveOldestButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(root(window), QStringLiteral("chatsConfirmButton")); }, 3000));
    ASSERT_TRUE(press(window, QStringLiteral("chatsConfirmButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().chats().stats(objects.profile().now()).chats == 0; }, 3000));
    // The store is already empty at this point; the page may learn of it a little later, so its
    // figure is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return onPage->chatsText() == QStringLiteral("0"); }, 3000))
        << onPage->chatsText().toStdString();
    // The chats are moved, not destroyed: the three that left the first figure turn up in this
    // one.
    EXPECT_EQ(onPage->deletedText(), QStringLiteral("3"));
    EXPECT_EQ(onPage->previewCount(), 0);
    // With no chats left there is nothing for a complete deletion to act on.
    EXPECT_FALSE(onPage->canDeleteAll());
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("settings-data-chats-cleaned-elsewhere")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The storage table measures the student's own folders and shows each of them
// in Files; the diagnostics row measures and deletes the diagnostic files.
// The clean-up question names the chats it moves and the keep time stored when
// it is asked, also after the keep time was chosen in the other settings view.
TEST(SettingsDataRunTest, TheCleanUpQuestionIsWordedWhenItIsAsked)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    for (int i = 0; i < 3; ++i)
        objects.store().chats().save(sampleChat(40 + i, QStringLiteral("How is my chemistry grade trending? (%1)").arg(i)));
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showPane(window, "chats", "moveOldestButton"));
    QQuickItem *pane = AppRun::shown(window->contentItem(), QStringLiteral("chatsPane"));
    ASSERT_NE(pane, nullptr);
    // Found by object name while it is still closed; the same dialog object is used for all three
    // rounds, so wording kept from an earlier round would show.
    QObject *dialog = pane->findChild<QObject *>(QStringLiteral("chatsConfirm"));
    ASSERT_NE(dialog, nullptr);

    // Zero days stands for keeping deleted chats without a limit, which needs a wording of its
    // own.
    const std::pair<int, const char *> keepTimes[] = {{30, "30 days"}, {7, "7 days"}, {0, "as long as you like"}};
    for (const auto &[days, wording] : keepTimes) {
        // Changed through the settings object while the pane is already open, just as a choice
        // made in another view would reach it.
        objects.settings().setRecentlyDeletedDays(days);
        ASSERT_TRUE(press(window, QStringLiteral("moveOldestButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 3000));
        // Still three in each round, because the question is closed every time without being
        // confirmed.
        EXPECT_EQ(dialog->property("title").toString().toStdString(), "Move 3 oldest chats to Recently Deleted?");
        EXPECT_EQ(dialog->property("text").toString().toStdString(),
                  std::string("You can restore them from Ask Brevant for ") + wording + ".");
        QMetaObject::invokeMethod(dialog, "close");
        // The dialog must be fully gone, or the next round's wait for it to open could be met by
        // the one still closing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000));
    }
    // Asking three times has moved nothing.
    EXPECT_EQ(objects.store().chats().stats(objects.profile().now()).chats, 3);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Puts files of known size into the profile's folders, then compares the sizes the pane shows with
// them. The files are written before the window opens, so they are there when the pane measures.
TEST(SettingsDataRunTest, PrivacyPaneMeasuresAndShowsTheStudentsFolders)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    objects.store().chats().save(sampleChat(1, QStringLiteral("How is my chemistry grade trending?")));
    FileIO::waitForWrites(); // the chat's save made the data folder the history goes in
    QFile history(objects.profile().dataFolder() + QStringLiteral("/history.json"));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    // 3 * 1024 * 1024 is 3,145,728 bytes, which reads as 3.1 MB in units of a million bytes; units
    // of 1024 would have given 3.0.
    history.write(QByteArray(3 * 1024 * 1024, ' '));
    history.close();
    // Switched on before the write below, which is handed these settings.
    AppSettings::setBool(objects.profile().settings(), AppSettings::Key::saveDiagnostics, true);
    // Ten characters, hence the 10 bytes expected in the diagnostics row.
    Diagnostics::write(objects.profile().settings(), objects.profile().diagnosticsFolder(), QStringLiteral("0123456789"),
                       QStringLiteral("page.html"));
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showPane(window, "privacy", "lockScopePicker"));

    QQuickItem *content = window->contentItem();
    const QStringList chats = shownTexts(content, QStringLiteral("This computer · "));
    ASSERT_EQ(chats.size(), 1);
    // The size of a saved chat is not fixed by the test, so it is only required not to be zero.
    EXPECT_NE(chats.first().toStdString(), "This computer · 0 bytes");
    // Joined into one string, so that a missing or a second row shows up in the failure message.
    EXPECT_EQ(shownTexts(content, QStringLiteral(".local/share › Brevant · ")).join(u'|').toStdString(),
              ".local/share › Brevant · 3.1 MB");
    // The chats' folder and the data folder, each with its own button.
    EXPECT_EQ(AppRun::allShown(content, QStringLiteral("showFolderButton")).size(), 2);

    QQuickItem *size = AppRun::shown(content, QStringLiteral("diagnosticsSize"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->property("text").toString().toStdString(), "Diagnostic files: 10 bytes");
    QQuickItem *remove = AppRun::shown(content, QStringLiteral("deleteDiagnostics"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(AppRun::shoot(window, QStringLiteral("settings-data-privacy-measured")));
    ASSERT_TRUE(press(window, QStringLiteral("deleteDiagnostics")));
    // The deletion takes the folder itself away, not just the files in it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(objects.profile().diagnosticsFolder()).exists(); }, 3000));
    // Read from the same item as before, so the row has to update in place without the pane being
    // opened again.
    EXPECT_EQ(size->property("text").toString().toStdString(), "Diagnostic files: 0 bytes");
    // With nothing left to delete, the button has to switch itself off.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The links out to the web read their titles alone; the symbol beside the
// title, drawn from the symbol table, says that they open in the browser.
TEST(SettingsDataRunTest, LinksToTheWebShowTheirTitlesBesideTheOpenSymbol)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    // Pane, object name of the link and the exact title expected on it.
    const struct {
        const char *pane;
        const char *link;
        const char *title;
    } links[] = {
        {"ai", "keyPageLink", "Open Google AI Studio"},
        {"privacy", "privacyLink", "Read the full privacy page"},
    };
    for (const auto &link : links) {
        ASSERT_TRUE(showPane(window, link.pane, link.link)) << link.pane;
        QQuickItem *button = AppRun::shown(window->contentItem(), QString::fromUtf8(link.link));
        QQuickItem *label = AppRun::find(button, QStringLiteral("buttonLabel"));
        ASSERT_NE(label, nullptr) << link.link;
        // Compared in full, so an arrow or any other character added to the title would fail.
        EXPECT_EQ(label->property("text").toString().toStdString(), link.title);
        // icon.name is a grouped property: QObject::property() does not resolve the dotted path,
        // QQmlProperty does.
        EXPECT_EQ(QQmlProperty::read(button, QStringLiteral("icon.name")).toString().toStdString(),
                  "arrow.up.right.square")
            << link.link;
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The settings window's section editor, opened for one page after another,
// offers every move that can be made: each section but the first moves up,
// each but the last moves down, as in the arrangement the student saved.
TEST(SettingsDataRunTest, TheSectionEditorOffersEachMoveThatCanBeMade)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    // Saved before the window opens, and with changes ahead of greeting, so the dashboard's editor
    // is checked on an order the student chose.
    objects.settings().setSectionOrder(QStringLiteral("dashboard:changes,greeting"));
    QQmlApplicationEngine engine;
    QQuickWindow *window = openSettings(objects, engine);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showPane(window, "appearance", "customize-dashboard"));
    for (const SectionLayout::Page page : SectionLayout::allPages()) {
        const QString name = SectionLayout::toString(page);
        SCOPED_TRACE(name.toStdString());
        // The button's name is built from the page's name, as in customize-dashboard.
        ASSERT_TRUE(press(window, QStringLiteral("customize-") + name));
        // Worked out from the same saved order, so the expected first and last sections are those
        // the student would see.
        const QList<SectionLayout::Section> sections =
            SectionLayout::arrangement(page, objects.settings().sectionOrder());
        // Waits for the buttons of the last section, so the list is filled to its end before the
        // rows are checked.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return AppRun::shown(root(window), QStringLiteral("moveUp_") + sections.last().id); }, 3000));
        for (qsizetype i = 0; i < sections.size(); ++i) {
            SCOPED_TRACE(sections.at(i).id.toStdString());
            QQuickItem *up = AppRun::shown(root(window), QStringLiteral("moveUp_") + sections.at(i).id);
            QQuickItem *down = AppRun::shown(root(window), QStringLiteral("moveDown_") + sections.at(i).id);
            ASSERT_TRUE(up && down);
            // With three sections, the first can only move down, the middle one both ways and the
            // last only up; a page with a single section offers neither move.
            EXPECT_EQ(up->isEnabled(), i > 0);
            EXPECT_EQ(down->isEnabled(), i < sections.size() - 1);
        }
        ASSERT_TRUE(press(window, QStringLiteral("sectionEditorDone")));
        // The editor uses the same button names for each page, so it has to be gone before the
        // next one opens, or the old one's buttons could be found instead.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !AppRun::shown(root(window), QStringLiteral("sectionEditorDone")); },
                                    3000));
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
