/*
 * Measures the app's folders, lists what is stored where, and passes lock and reveal actions on to
 * the objects QML sets. Measuring and listing are separate steps: refreshSizes() reads the disk
 * into m_sizes and then calls rebuildRows(), which builds the rows from those numbers and emits
 * changed(). refresh() measures only when the store is a different one from m_measured, and
 * otherwise just rebuilds the rows. The store, settings, lock and desktop can each be null, and
 * the methods check for that before using them.
 */
#include "PrivacyPaneModel.h"

#include "ai/ChatStore.h"
#include "settings/Diagnostics.h"
#include "settings/Profile.h"
#include "settings/Storage.h"
#include "util/FileIO.h"
#include "views/menu/MenuCommands.h"

// The option lists are members that also have this object as parent. Members are destroyed before
// the QObject base deletes its children, so they are not deleted twice. The delay values are
// minutes, so "1 hour" is 60.
PrivacyPaneModel::PrivacyPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_lockScopes({{.label = QStringLiteral("Off"), .value = int(Settings::LockScope::Off)},
                    {.label = QStringLiteral("Whole app"), .value = int(Settings::LockScope::App)},
                    {.label = QStringLiteral("Ask Brevant only"), .value = int(Settings::LockScope::Assistant)}},
                   this)
    , m_lockDelays({{.label = QStringLiteral("1 minute"), .value = 1},
                    {.label = QStringLiteral("5 minutes"), .value = 5},
                    {.label = QStringLiteral("15 minutes"), .value = 15},
                    {.label = QStringLiteral("1 hour"), .value = 60}},
                   this)
{
    // The lock scope decides lockControlsEnabled, and the backup setting decides whether the
    // backup row is listed.
    follow({&Settings::lockScopeChanged, &Settings::iCloudBackupChanged});
    refreshSizes();
}

void PrivacyPaneModel::setLock(AppLock *lock)
{
    if (m_lock == lock)
        return;
    m_lock = lock;
    Q_EMIT lockChanged();
}

void PrivacyPaneModel::setDesktop(DesktopServices *desktop)
{
    if (m_desktop == desktop)
        return;
    m_desktop = desktop;
    Q_EMIT desktopChanged();
}

bool PrivacyPaneModel::lockControlsEnabled() const
{
    // Without settings the controls stay disabled.
    return settings() && !settings()->lockScopeStoredOff();
}

QString PrivacyPaneModel::diagnosticsText() const
{
    return QStringLiteral("Diagnostic files: ") + Storage::format(m_sizes.diagnostics);
}

QString PrivacyPaneModel::privacyAddress() const
{
    return MenuCommands::privacyAddress();
}

void PrivacyPaneModel::chooseScope(Settings::LockScope scope)
{
    if (!settings() || scope == settings()->lockScope())
        return;
    settings()->setLockScope(scope);
}

void PrivacyPaneModel::lockNow()
{
    if (m_lock)
        m_lock->lockNow();
}

void PrivacyPaneModel::deleteDiagnostics()
{
    // Clearing comes before measuring, so the new size reaches diagnosticsText and
    // canDeleteDiagnostics through changed().
    if (store())
        Diagnostics::clear(store()->profile().diagnosticsFolder());
    refreshSizes();
}

void PrivacyPaneModel::reveal(const QString &path)
{
    // Storage rows without a folder have an empty key, so revealing one does nothing.
    if (m_desktop && !path.isEmpty())
        m_desktop->revealer().reveal(path);
}

void PrivacyPaneModel::refresh()
{
    // Measuring waits for pending writes and reads the folders, so a mere settings change reuses
    // the sizes already in m_sizes.
    if (store() != m_measured)
        refreshSizes();
    else
        rebuildRows();
}

void PrivacyPaneModel::refreshSizes()
{
    // Recorded even when null, so that a store arriving later differs from it and refresh()
    // measures again.
    m_measured = store();
    // A chat, the notes or a page on its way to the disk counts once it has landed.
    FileIO::waitForWrites();
    // Without a store the three sizes are 0, which also turns canDeleteDiagnostics off.
    const qint64 chats = store() ? Storage::size(store()->chats().chatsFolder()) : 0;
    const qint64 support = store() ? Storage::size(store()->profile().dataFolder()) : 0;
    const qint64 diagnostics = store() ? Diagnostics::size(store()->profile().diagnosticsFolder()) : 0;
    m_sizes = Sizes{support, chats, diagnostics};
    rebuildRows();
}

void PrivacyPaneModel::rebuildRows()
{
    const ChatStore *chats = store() ? &store()->chats() : nullptr;
    QList<StorageRow> rows{
        StorageRow{.title = QStringLiteral("Genesis password"),
                .detail = QStringLiteral("System keyring (encrypted by the keyring)"),
                .symbol = QStringLiteral("key.fill")},
        StorageRow{.title = QStringLiteral("Gemini API key"), .detail = QStringLiteral("System keyring"),
                .symbol = QStringLiteral("key.fill")},
        StorageRow{.key = chats ? chats->chatsFolder() : QString(),
                .title = QStringLiteral("Chats"),
                .detail = QStringLiteral("This computer · ") + Storage::format(m_sizes.chats),
                .symbol = QStringLiteral("bubble.left.fill")},
    };
    // The backup row is added only when the chat store names a backup folder, so the list has six
    // rows with it and five without.
    if (const auto backup = chats ? chats->backupFolder() : std::nullopt)
        rows.append(StorageRow{.key = *backup, .title = QStringLiteral("Chat backups"),
                               .detail = QStringLiteral("Cloud Drive › Brevant"), .symbol = QStringLiteral("icloud.fill")});
    rows.append(StorageRow{.key = store() ? store()->profile().dataFolder() : QString(),
                        .title = QStringLiteral("Grade history, schedule and chats"),
                        .detail = QStringLiteral(".local/share › Brevant · ") + Storage::format(m_sizes.support),
                        .symbol = QStringLiteral("internaldrive.fill")});
    rows.append(StorageRow{.title = QStringLiteral("Settings"), .detail = QStringLiteral(".config › Brevant"),
                        .symbol = QStringLiteral("gearshape.fill")});
    m_storage.setRows(rows);
    // Emitted even if no row differs, because the diagnostics text and the lock controls notify
    // through this signal too.
    Q_EMIT changed();
}
