/*
 * Builds the commands of the menu bar as one flat list and carries out the one named by an id. The
 * constructor splits the list into one MenuModel per menu; after that, a change of sync, demo or
 * lock state builds the list again and copies just the enabled flags into the existing models.
 * trigger also builds a fresh list, so its check goes by the lock scope of that moment and not by
 * what the menus last showed.
 */
#include "views/menu/MenuCommands.h"


#include <algorithm>
#include <iterator>

namespace {

MenuCommand item(const char *menu, const QString &id, const QString &title, const QString &shortcut = {},
                 bool enabled = true)
{
    // The values follow the field order of MenuCommand. applicationWide is left out and stays
    // false unless the helper below sets it.
    return {QString::fromLatin1(menu), id, title, shortcut, enabled};
}

MenuCommand applicationWide(MenuCommand command)
{
    command.applicationWide = true;
    return command;
}

MenuCommand separator(const char *menu)
{
    // The empty id is what marks a separator. Its enabled flag is true in every build, so an
    // update never reports a separator as changed.
    return {QString::fromLatin1(menu), {}, {}, {}, true};
}

// Keeps the order of `all`, which MenuModel::updateEnabled depends on because it pairs entries by
// row.
QList<MenuCommand> entriesOf(const QList<MenuCommand> &all, const QString &menu)
{
    QList<MenuCommand> entries;
    std::copy_if(all.begin(), all.end(), std::back_inserter(entries),
                 [&menu](const MenuCommand &c) { return c.menu == menu; });
    return entries;
}

} // namespace

QString MenuCommands::privacyAddress()
{
    return QStringLiteral("https://brevant.example.org/privacy.html");
}

MenuCommands::MenuCommands(Navigator *navigator, AppLock *lock, Actions actions, QString version, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_lock(lock)
    , m_actions(std::move(actions))
    , m_version(std::move(version))
{
    // Both state flags are still false here, so Sync Now starts enabled until a setter says
    // otherwise. The models are children of this object and are deleted with it.
    const QList<MenuCommand> all = items();
    for (const QString &title : menuTitles())
        m_menus.append(new MenuModel(title, entriesOf(all, title), this));
}

QList<MenuCommand> MenuCommands::build(bool isSyncing, bool isDemo, AppLock::Scope scope)
{
    // The arguments decide only whether the lock and sync items are enabled. An item added or left
    // out by state would shift the rows after it, and the flags would land on the wrong entries
    // when the menus are refreshed.
    QList<MenuCommand> items;
    items << item("Brevant", QStringLiteral("about"), QStringLiteral("About Brevant"))
          << item("Brevant", QStringLiteral("checkForUpdates"), QStringLiteral("Check for Updates…"))
          << separator("Brevant")
          << item("Brevant", QStringLiteral("settings"), QStringLiteral("Settings…"), QStringLiteral("Ctrl+,"))
          << applicationWide(item("Brevant", QStringLiteral("lock"), QStringLiteral("Lock Brevant"),
                                  QStringLiteral("Ctrl+Shift+L"), scope != AppLock::Scope::Off))
          << separator("Brevant")
          << applicationWide(
                 item("Brevant", QStringLiteral("quit"), QStringLiteral("Quit Brevant"), QStringLiteral("Ctrl+Q")));
    items << item("File", QStringLiteral("report"), QStringLiteral("Report for Parents…"),
                  QStringLiteral("Ctrl+Shift+P"));
    items << item("View", QStringLiteral("sync"), QStringLiteral("Sync Now"), QStringLiteral("Ctrl+R"),
                  !isSyncing && !isDemo)
          << separator("View");
    for (Navigator::Screen screen : Navigator::allScreens()) {
        const std::optional<int> key = Navigator::shortcut(screen);
        // trigger cuts off the "go:" prefix and parses the rest, so Navigator::screenFromString
        // must accept what toString gives. A screen with key 3 gets "Ctrl+3"; one without a key
        // gets an empty shortcut.
        items << item("Go", QStringLiteral("go:") + Navigator::toString(screen), Navigator::title(screen),
                      key ? QStringLiteral("Ctrl+%1").arg(*key) : QString());
    }
    items << separator("Go")
          << item("Go", QStringLiteral("quickSearch"), QStringLiteral("Quick Search…"), QStringLiteral("Ctrl+K"))
          << item("Go", QStringLiteral("searchAssignments"), QStringLiteral("Search Assignments"),
                  QStringLiteral("Ctrl+F"));
    items << item("Help", QStringLiteral("whatsNew"), QStringLiteral("What's New in Brevant"))
          << item("Help", QStringLiteral("privacy"), QStringLiteral("Brevant Privacy"));
    return items;
}

QString MenuCommands::aboutVersion() const
{
    return QStringLiteral("Version ") + (m_version.isEmpty() ? QStringLiteral("dev") : m_version);
}

QStringList MenuCommands::menuTitles()
{
    // These must match the menu names given to the items in build. An item under a name not listed
    // here could still be triggered by id but would appear in no menu.
    return {QStringLiteral("Brevant"), QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Go"),
            QStringLiteral("Help")};
}

QList<MenuCommand> MenuCommands::items() const
{
    // A missing lock counts as Off, which disables the lock item.
    return build(m_syncing, m_demo, m_lock ? m_lock->scope() : AppLock::Scope::Off);
}

void MenuCommands::setSyncing(bool syncing)
{
    if (m_syncing == syncing)
        return;
    m_syncing = syncing;
    // The menus are brought up to date before the signal, so a handler of stateChanged already
    // finds the new enabled flags in them.
    refresh();
    Q_EMIT stateChanged();
}

void MenuCommands::setDemo(bool demo)
{
    if (m_demo == demo)
        return;
    m_demo = demo;
    refresh();
    Q_EMIT stateChanged();
}

void MenuCommands::refresh()
{
    const QList<MenuCommand> all = items();
    // as_const keeps the loop from detaching the implicitly shared list, which could copy it.
    for (MenuModel *menu : std::as_const(m_menus))
        menu->updateEnabled(entriesOf(all, menu->title()));
}

bool MenuCommands::trigger(const QString &id)
{
    const QList<MenuCommand> all = items();
    const auto found = std::find_if(all.begin(), all.end(), [&](const MenuCommand &c) { return c.id == id; });
    // Separators share the empty id, so an empty `id` would find the first of them; the isEmpty
    // test turns it away. The end test must come before `found` is dereferenced.
    if (id.isEmpty() || found == all.end() || !found->enabled)
        return false;
    // An action left unset is skipped, since calling an empty std::function throws. trigger still
    // returns true then: the result says that the id named an enabled item.
    auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    if (id.startsWith(QLatin1String("go:"))) {
        if (auto screen = Navigator::screenFromString(id.mid(3)))
            m_navigator->setScreen(*screen);
    } else if (id == QLatin1String("about")) {
        Q_EMIT aboutRequested();
    } else if (id == QLatin1String("checkForUpdates")) {
        call(m_actions.checkForUpdates);
    } else if (id == QLatin1String("settings")) {
        Q_EMIT settingsRequested();
    } else if (id == QLatin1String("lock")) {
        // m_lock cannot be null here: without a lock the scope reads as Off, the item is disabled
        // and the check above has already returned.
        m_lock->lockNow();
    } else if (id == QLatin1String("quit")) {
        call(m_actions.quit);
    } else if (id == QLatin1String("report")) {
        m_navigator->setShowingReport(true);
    } else if (id == QLatin1String("sync")) {
        call(m_actions.syncNow);
    } else if (id == QLatin1String("quickSearch")) {
        m_navigator->setShowingSearch(true);
    } else if (id == QLatin1String("searchAssignments")) {
        m_navigator->setScreen(Navigator::Screen::Assignments);
        m_navigator->setSearchFocused(true);
    } else if (id == QLatin1String("whatsNew")) {
        m_navigator->setShowingWhatsNew(true);
    } else if (id == QLatin1String("privacy")) {
        if (m_actions.openUrl)
            m_actions.openUrl(privacyAddress());
    }
    return true;
}
