/*
 * Shows figures about the saved chats and which of them a clean-up would take, and runs the
 * clean-up, export and import. Two reads feed the pane: `refreshStats` for counts and sizes,
 * `refreshPreview` for the chats up for removal. Both run when a store is handed in, when the
 * account or the chats change elsewhere, and after an action, through `done`. While `confirm` or
 * `importChats` works, `m_changing` mutes the store's chat signal, so the pane reads once at the
 * end. Without a store the actions and both reads return at once.
 */
#include "ChatsPaneModel.h"

#include "settings/Storage.h"
#include "util/DayText.h"
#include "util/FileIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// Adds up the lengths of the image data in every turn, in 64 bits because the photos of many chats
// together can pass what an int holds.
qint64 photoBytes(const QList<SavedChat> &chats)
{
    qint64 total = 0;
    for (const SavedChat &chat : chats)
        for (const ChatTurn &turn : chat.turns)
            for (const QByteArray &image : turn.images)
                total += image.size();
    return total;
}

} // namespace

ChatsPaneModel::ChatsPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_oldestChoices({{.label = QStringLiteral("Oldest 10"), .value = 10},
                       {.label = QStringLiteral("Oldest 25"), .value = 25},
                       {.label = QStringLiteral("Oldest 50"), .value = 50},
                       {.label = QStringLiteral("Custom"), .value = -1}},
                      this)
    , m_photoAges({{.label = QStringLiteral("1 month ago"), .value = 30},
                   {.label = QStringLiteral("3 months ago"), .value = 90},
                   {.label = QStringLiteral("6 months ago"), .value = 180},
                   {.label = QStringLiteral("1 year ago"), .value = 365}},
                  this)
    , m_deletedKeepDays({{.label = QStringLiteral("7 days"), .value = 7},
                         {.label = QStringLiteral("30 days"), .value = 30},
                         {.label = QStringLiteral("90 days"), .value = 90},
                         {.label = QStringLiteral("Never (until I empty it)"), .value = 0}},
                        this)
    , m_cleanupAges({{.label = QStringLiteral("Off (recommended)"), .value = 0},
                     {.label = QStringLiteral("6 months"), .value = 6},
                     {.label = QStringLiteral("1 year"), .value = 12},
                     {.label = QStringLiteral("2 years"), .value = 24}},
                    this)
{
    connect(this, &ViewModel::storeChanged, this, [this] {
        // This runs again for each store handed in. The old connections go first, or the pane
        // would keep following the earlier store, and would react twice if the same one came back.
        disconnect(m_accountConnection);
        disconnect(m_signOutConnection);
        disconnect(m_chatsConnection);
        // Another account saved in the other settings view has chats of its
        // own, and a Disconnect there leaves none signed in: the figures and the
        // clean-up list show the chats of the account signed in now, as the
        // actions work on them, never the titles of the one gone.
        if (BrevantStore *s = store()) {
            const auto followAccount = [this] {
                refreshStats();
                refreshPreview();
            };
            m_accountConnection = connect(s, &BrevantStore::anotherAccountSaved, this, followAccount);
            m_signOutConnection = connect(s, &BrevantStore::needsSignInChanged, this, followAccount);
            // A chat asked, deleted or restored on the Ask page, or cleaned up in the
            // other settings view, while this pane is open.
            m_chatsConnection = connect(s, &BrevantStore::chatsChanged, this, [this] {
                if (m_changing)
                    return;
                refreshStats();
                refreshPreview();
            });
        }
        refreshStats();
        refreshPreview();
    });
    // Whether the backup row shows depends on the backup setting, which the
    // same pane in the other settings view can turn too.
    follow({&Settings::iCloudBackupChanged});
    // `follow` tells of a changed backup switch; this covers the settings themselves being handed
    // in, on which the backup row depends as well.
    connect(this, &ViewModel::settingsChanged, this, &ChatsPaneModel::statsChanged);
}

void ChatsPaneModel::refresh()
{
    // The remembered value keeps the row from being announced again when the switch is as it was.
    // It starts as false, so settings that arrive with the backup off announce nothing here; the
    // connection to `settingsChanged` covers that case.
    if (settings() && settings()->iCloudBackup() != m_backupOn) {
        m_backupOn = settings()->iCloudBackup();
        Q_EMIT statsChanged();
    }
}

void ChatsPaneModel::setDesktop(DesktopServices *desktop)
{
    if (m_desktop == desktop)
        return;
    m_desktop = desktop;
    Q_EMIT desktopChanged();
}

QString ChatsPaneModel::chatsText() const
{
    // Before the first read the text is empty, which keeps "not known yet" apart from a real "0".
    // The other figures do the same.
    return m_stats ? QString::number(m_stats->chats) : QString();
}

QString ChatsPaneModel::spaceText() const
{
    return m_stats ? Storage::format(m_stats->bytes) : QString();
}

QString ChatsPaneModel::photosText() const
{
    return m_stats ? QString::number(m_stats->photos) + QStringLiteral(" (") + Storage::format(m_stats->photoBytes)
            + QLatin1Char(')')
                   : QString();
}

QString ChatsPaneModel::deletedText() const
{
    return m_stats ? QString::number(m_stats->deleted) : QString();
}

bool ChatsPaneModel::cloudDriveAvailable() const
{
    return ChatStore::iCloudDriveAvailable();
}

bool ChatsPaneModel::backupRowShown() const
{
    // The store and the settings are tested before they are used, as either can be absent. The row
    // needs all of it: the drive, a backup folder and the switch turned on.
    return ChatStore::iCloudDriveAvailable() && store() && store()->chats().backupFolder().has_value() && settings()
        && settings()->iCloudBackup();
}

void ChatsPaneModel::setOldestCount(int count)
{
    if (count == m_oldestCount)
        return;
    m_oldestCount = count;
    // With a store in place this also announces the property itself, whose notify signal is
    // `previewChanged`. The -1 of "Custom" may be kept as it is, because the read goes through
    // `count()`.
    refreshPreview();
}

void ChatsPaneModel::setCustomCount(int count)
{
    // Clamped before the comparison: 0 becomes 1 and 5000 becomes 1000, and a value that lands on
    // the present one causes no new read.
    count = std::clamp(count, 1, 1000);
    if (count == m_customCount)
        return;
    m_customCount = count;
    refreshPreview();
}

void ChatsPaneModel::setPhotoDays(int days)
{
    if (days == m_photoDays)
        return;
    m_photoDays = days;
    refreshPreview();
}

QString ChatsPaneModel::moreText() const
{
    // The 5 is the number of rows `refreshPreview` puts in the list, and the two must change
    // together. With 12 chats the text is "and 7 more"; with 5 or fewer it is empty.
    const int beyond = int(m_previewChats.size()) - 5;
    return beyond > 0 ? QStringLiteral("and ") + QString::number(beyond) + QStringLiteral(" more") : QString();
}

QString ChatsPaneModel::freesText() const
{
    // Sums every chat that would go, not just the five listed.
    qint64 total = 0;
    for (const SavedChat &chat : m_previewChats)
        total += ChatStore::size(chat);
    return QStringLiteral("Frees about ") + Storage::format(total);
}

QString ChatsPaneModel::moveLabel() const
{
    return QStringLiteral("Move ") + QString::number(m_previewChats.size()) + QStringLiteral(" to Recently Deleted…");
}

QString ChatsPaneModel::photoSummary() const
{
    if (m_photoChats.isEmpty())
        return QStringLiteral("No older chats have photos.");
    const qsizetype n = m_photoChats.size();
    // One chat reads "1 chat", three read "3 chats". The size counts the photos alone, not the
    // text of those chats.
    return QString::number(n) + QStringLiteral(" chat") + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(", ")
        + Storage::format(photoBytes(m_photoChats)) + QStringLiteral(" of photos");
}

QString ChatsPaneModel::retentionText() const
{
    const int days = settings() ? settings()->recentlyDeletedDays() : 0;
    // 0 is the stored value for keeping chats until emptied, and missing settings read the same
    // way.
    return days == 0 ? QStringLiteral("as long as you like") : QString::number(days) + QStringLiteral(" days");
}

QString ChatsPaneModel::confirmTitle(Action action) const
{
    // The counts in these titles come from the lists `refreshPreview` last read; `confirm` asks
    // the store afresh, so its report can name another number.
    switch (action) {
    case Action::DeleteOldest:
        return QStringLiteral("Move ") + QString::number(m_previewChats.size())
            + QStringLiteral(" oldest chats to Recently Deleted?");
    case Action::StripPhotos:
        return QStringLiteral("Remove photos from ") + QString::number(m_photoChats.size()) + QStringLiteral(" chats?");
    case Action::EmptyDeleted: return QStringLiteral("Erase everything in Recently Deleted?");
    case Action::DeleteAll: return QStringLiteral("Move every chat to Recently Deleted?");
    }
    // Every action returns above, so this is reached only by a value outside the enum.
    return {};
}

QString ChatsPaneModel::confirmMessage(Action action) const
{
    switch (action) {
    case Action::DeleteOldest:
        return QStringLiteral("You can restore them from Ask Brevant for ") + retentionText() + QLatin1Char('.');
    case Action::StripPhotos: return QStringLiteral("The text of these chats stays. The photos can't be brought back.");
    case Action::EmptyDeleted:
        return QStringLiteral("These chats are erased for good, from this computer and the Cloud Drive backup.");
    case Action::DeleteAll: return QStringLiteral("You can restore them for ") + retentionText() + QLatin1Char('.');
    }
    return {};
}

QString ChatsPaneModel::confirmButton(Action action) const
{
    switch (action) {
    case Action::DeleteOldest: return QStringLiteral("Move");
    case Action::StripPhotos: return QStringLiteral("Remove Photos");
    case Action::EmptyDeleted: return QStringLiteral("Erase");
    case Action::DeleteAll: return QStringLiteral("Move All");
    }
    return {};
}

void ChatsPaneModel::confirm(Action action)
{
    if (!store())
        return;
    // The flag goes back on every way out, an exception included. It is still set while `done`
    // runs, which does no harm because `done` calls the two reads directly.
    const QScopedValueRollback changing(m_changing, true);
    const ChatStore &chats = store()->chats();
    // One moment serves the whole action, so the check after emptying goes by the same time as the
    // emptying.
    const QDateTime now = this->now();
    switch (action) {
    case Action::DeleteOldest: {
        // Counts what the store handed back, not the number asked for, which can be larger than
        // the number of chats there are.
        const int moved = int(chats.deleteOldest(count(), now).size());
        done(QStringLiteral("Moved ") + QString::number(moved) + QStringLiteral(" chats to Recently Deleted."));
        return;
    }
    case Action::StripPhotos:
        // The photos are removed while the argument is worked out, so `done` already reads the
        // figures without them.
        done(QStringLiteral("Freed ") + Storage::format(chats.stripPhotos(m_photoDays, now)) + QLatin1Char('.'));
        return;
    case Action::EmptyDeleted:
        chats.emptyRecentlyDeleted(now);
        // A file that could not be removed keeps its chat in Recently Deleted.
        if (!chats.loadDeleted(now).isEmpty())
            done(QStringLiteral("Couldn't erase everything in Recently Deleted. Try again."), true);
        else
            done(QStringLiteral("Recently Deleted is empty."));
        return;
    case Action::DeleteAll:
        chats.deleteAll(now);
        // A chat whose deleted copy could not be written stays where it was.
        if (!chats.loadAll().isEmpty())
            done(QStringLiteral("Couldn't move every chat to Recently Deleted. Try again."), true);
        else
            done(QStringLiteral("All chats moved to Recently Deleted."));
        return;
    }
}

void ChatsPaneModel::setBackup(bool on)
{
    if (!settings() || on == settings()->iCloudBackup())
        return;
    // Stored before the load below, so that the load runs with the backup already on.
    settings()->setICloudBackup(on);
    // Loading merges both folders, which fills a newly enabled backup.
    if (on && store())
        store()->chats().loadAll();
    // The merge can bring in chats that were only in the backup folder, so the figures and the
    // list are read again.
    refreshStats();
    refreshPreview();
}

QString ChatsPaneModel::exportFileName(const QDateTime &now)
{
    // The UTC date can differ from the local one: 23:30 on 1 February 2025, five hours behind UTC,
    // gives "2025-02-02".
    return QStringLiteral("Brevant Chats ") + now.toUTC().date().toString(Qt::ISODate) + QStringLiteral(".json");
}

void ChatsPaneModel::exportChats()
{
    if (!m_desktop || !store())
        return;
    // Taken before the file window opens, so the name and the data carry the same time however
    // long the window stays open.
    const QDateTime now = this->now();
    const QString path = m_desktop->saveInDocuments(QStringLiteral("Export All Chats"), exportFileName(now),
                                                    QStringLiteral("JSON (*.json)"));
    // No path means no file was chosen; the pane leaves without reporting an outcome.
    if (path.isEmpty())
        return;
    try {
        // The whole export is built in memory first, so if building it throws, the chosen file has
        // not been touched.
        const QByteArray bytes = store()->chats().exportData(now);
        if (!FileIO::writeAtomically(path, bytes, true)) {
            setOutcome(QStringLiteral("Couldn't export. The file could not be written."), true);
            return;
        }
        // The chats the file holds, which can differ from the figures shown.
        const qsizetype written = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("chats")).toArray().size();
        // Plain `setOutcome` rather than `done`: exporting changes no chats, so there is nothing
        // to read again or to announce.
        setOutcome(QStringLiteral("Exported ") + QString::number(written) + QStringLiteral(" chats."), false);
    } catch (const std::exception &error) {
        setOutcome(QStringLiteral("Couldn't export. ") + QString::fromUtf8(error.what()), true);
    }
}

void ChatsPaneModel::importChats()
{
    if (!m_desktop || !store())
        return;
    const QString path = m_desktop->openFromDocuments(QStringLiteral("Import Chats"), QStringLiteral("JSON (*.json)"));
    if (path.isEmpty())
        return;
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(path, &ok);
    int count = 0;
    // When a file is saved in part, only the failure is reported, but `done` still reads
    // everything again, so the chats that did arrive show up.
    int unwritten = 0;
    // Set after the file window has closed, so that changes made elsewhere while it was open still
    // reach the pane.
    const QScopedValueRollback changing(m_changing, true);
    try {
        // A file that cannot be read takes the same way out as one that is no export, and both
        // give the same message.
        if (!ok)
            throw std::runtime_error("unreadable");
        count = store()->chats().importData(bytes, &unwritten);
    } catch (const std::exception &) {
        setOutcome(QStringLiteral("That file isn't a Brevant chat export."), true);
        return;
    }
    // A chat the file brings that could not be written is not imported, nor is
    // there "nothing new" while it is missing.
    if (unwritten > 0)
        done(QStringLiteral("Couldn't import ") + QString::number(unwritten)
                 + QStringLiteral(" chats: they could not be saved on this computer. Try again."),
             true);
    else
        done(count > 0 ? QStringLiteral("Imported ") + QString::number(count) + QStringLiteral(" chats.")
                       : QStringLiteral("Nothing new to import."));
}

void ChatsPaneModel::revealChats()
{
    if (m_desktop && store())
        m_desktop->revealer().reveal(store()->chats().chatsFolder());
}

void ChatsPaneModel::revealBackup()
{
    if (!store())
        return;
    // There may be no backup folder, and then nothing opens.
    if (const auto folder = store()->chats().backupFolder(); folder && m_desktop)
        m_desktop->revealer().reveal(*folder);
}

void ChatsPaneModel::refreshStats()
{
    if (!store())
        return;
    m_stats = store()->chats().stats(now());
    // Whether the drive is available and the backup row shows hang on this signal too, so they are
    // looked up again with the figures.
    Q_EMIT statsChanged();
}

void ChatsPaneModel::refreshPreview()
{
    if (!store())
        return;
    const QDateTime now = this->now();
    // Asks with the same `count()` that `confirm` passes to `deleteOldest`, and below with the
    // same photo age as `stripPhotos`. They must stay matched, or the pane would show other chats
    // than the ones it removes.
    m_previewChats = store()->chats().oldest(count());
    m_photoChats = store()->chats().chatsWithPhotos(m_photoDays, now);
    // Five chats become rows, while the full lists stay in the members, from which the counts,
    // sizes and labels are worked out. The row's date is the local day of the last update.
    QList<ChatPreviewRow> rows;
    for (const SavedChat &chat : m_previewChats.mid(0, 5))
        rows.append(ChatPreviewRow{.key = chat.id.toString(QUuid::WithoutBraces),
                                   .title = chat.title,
                                   .detail = DayText::longDate(chat.updated.toLocalTime().date(),
                                                               DayText::ShortMonth | DayText::Year)});
    m_preview.setRows(rows);
    Q_EMIT previewChanged();
}

// Call this after the change is made: signals that came during the action were dropped, so the
// reads here are what brings the pane up to date.
void ChatsPaneModel::done(const QString &text, bool isError)
{
    setOutcome(text, isError);
    // Also after a failure: some chats may have moved all the same.
    Q_EMIT chatsChanged();
    refreshStats();
    refreshPreview();
}

