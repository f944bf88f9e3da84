#include "ChatStore.h"

#include "ai/ChatStoreFiles.h"
#include "ai/AccountKey.h"
#include "settings/Profile.h"
#include "util/Blanks.h"
#include "util/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

using namespace ChatStoreFiles;

namespace {

QString filePath(const QString &folder, const QUuid &id)
{
    return folder + QLatin1Char('/') + SavedChat::fileName(id);
}

// The chat files of a folder: regular entries whose extension is exactly "json".
QFileInfoList chatFiles(const QString &folder)
{
    QFileInfoList files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() == QLatin1String("json"))
            files.append(entry);
    }
    return files;
}

std::optional<SavedChat> readFile(const QString &path)
{
    bool ok = false;
    const QByteArray bytes = FileIO::readAll(path, &ok);
    if (!ok)
        return std::nullopt;
    return SavedChat::fromFileBytes(bytes);
}

std::optional<SavedChat> find(const QUuid &id, const QString &folder, const std::optional<QString> &backup)
{
    QHash<QUuid, SavedChat> chats = read(folder);
    if (!chats.contains(id) && backup)
        chats = read(backup);
    if (!chats.contains(id))
        return std::nullopt;
    return chats.value(id);
}

// Lets a save of `path` still on its way land first, so it cannot overtake what is
// done to the file now.
void settle(const QString &path)
{
    if (FileIO::pendingWrite(path))
        FileIO::waitForWrites();
}

// Removes `path` once a save of it still on its way has landed.
void removeFile(const QString &path)
{
    settle(path);
    QFile::remove(path);
}

// Whether a file of that name holds the chat its name gives, as every file written here does.
bool namedAfterAChat(const QFileInfo &file)
{
    const QUuid named(file.completeBaseName());
    return !named.isNull() && file.fileName() == SavedChat::fileName(named);
}

// The files of `folder` that hold the chat: its own "<ID>.json" and any other copy of
// it under another name (one a file manager made, say), which would otherwise bring
// the chat back once its own file is gone.
QStringList filesHolding(const QUuid &id, const QString &folder)
{
    QStringList paths{filePath(folder, id)};
    for (const QFileInfo &file : chatFiles(folder)) {
        if (namedAfterAChat(file))
            continue;
        const std::optional<SavedChat> copy = readFile(file.filePath());
        if (copy && copy->id == id)
            paths.append(file.filePath());
    }
    return paths;
}

// Removes every file of `folder` that holds the chat.
void removeChat(const QUuid &id, const QString &folder)
{
    for (const QString &path : filesHolding(id, folder))
        removeFile(path);
}

// Writes `chat` into `destination` (and its mirror twin), then removes it from
// `source` (and its twin). A side's source is removed only after that side's
// destination holds the chat; when the local write fails nothing moves at all.
bool move(const SavedChat &chat, const QString &destination, const std::optional<QString> &mirrorDestination,
          const QString &source, const std::optional<QString> &mirrorSource)
{
    if (!write(chat, destination))
        return false;
    const bool mirrored = mirrorDestination && write(chat, *mirrorDestination);
    removeChat(chat.id, source);
    if (mirrored && mirrorSource)
        removeChat(chat.id, *mirrorSource);
    return true;
}

} // namespace

ChatStore::ChatStore(const Profile &profile, std::optional<QString> mirrorBase, Listener listener)
    : m_profile(profile)
    , m_mirrorBase(std::move(mirrorBase))
    , m_listener(std::move(listener))
{
}

void ChatStore::announce() const
{
    if (m_listener.changed)
        m_listener.changed();
}

QString ChatStore::baseDirectory() const
{
    return m_profile.dataFolder() + QStringLiteral("/Chats");
}

QString ChatStore::chatsFolder() const
{
    return baseDirectory() + QLatin1Char('/') + AccountKey::current(m_profile);
}

QString ChatStore::deletedDirectory() const
{
    return chatsFolder() + QStringLiteral("/Recently Deleted");
}

QHash<QUuid, SavedChat> ChatStoreFiles::read(const std::optional<QString> &folder)
{
    QHash<QUuid, SavedChat> chats;
    if (!folder)
        return chats;
    // Two files can hold one chat (a copy under another name): the later `updated` is
    // the chat, and on equal dates the chat's own file, whatever order the folder lists
    // them in. A delete then moves what the student last saw.
    QSet<QUuid> fromOwnFile;
    const auto take = [&](SavedChat chat, const QString &path) {
        const bool own = QFileInfo(path).fileName() == chat.fileName();
        const auto it = chats.constFind(chat.id);
        if (it != chats.constEnd()
            && (it->updated > chat.updated || (it->updated == chat.updated && (fromOwnFile.contains(chat.id) || !own))))
            return;
        if (own)
            fromOwnFile.insert(chat.id);
        else
            fromOwnFile.remove(chat.id);
        chats.insert(chat.id, std::move(chat));
    };
    // A saved chat still on its way to the disk is read as it will be there.
    const QHash<QString, QByteArray> pending = FileIO::pendingWrites(*folder);
    for (const QFileInfo &file : chatFiles(*folder)) {
        if (pending.contains(file.filePath()))
            continue;
        if (auto chat = readFile(file.filePath()))
            take(*std::move(chat), file.filePath());
    }
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (QFileInfo(it.key()).suffix() != QLatin1String("json"))
            continue;
        if (auto chat = SavedChat::fromFileBytes(it.value()))
            take(*std::move(chat), it.key());
    }
    return chats;
}

bool ChatStoreFiles::write(const SavedChat &chat, const QString &folder)
{
    const QString path = filePath(folder, chat.id);
    settle(path);
    return FileIO::writeAtomically(path, chat.toFileBytes(), true);
}

void ChatStoreFiles::erase(const QUuid &id, const QString &folder, const std::optional<QString> &backup)
{
    removeChat(id, folder);
    if (backup)
        removeChat(id, *backup);
}

bool ChatStore::store(const SavedChat &chat) const
{
    if (chat.turns.isEmpty())
        return false;
    const bool written = write(chat, chatsFolder());
    if (const auto mirror = backupFolder())
        write(chat, *mirror);
    return written;
}

QFuture<bool> ChatStore::storeBehind(const SavedChat &chat) const
{
    if (chat.turns.isEmpty())
        return QtFuture::makeReadyFuture(true);
    const QByteArray bytes = chat.toFileBytes();
    QFuture<bool> written = FileIO::writeBehind(filePath(chatsFolder(), chat.id), bytes);
    const auto mirror = backupFolder();
    if (!mirror)
        return written;
    // The next listing brings a chat that only the mirror holds back into the account folder.
    QList<QFuture<bool>> both{written, FileIO::writeBehind(filePath(*mirror, chat.id), bytes)};
    return QtFuture::whenAll(both.begin(), both.end()).then([](const QList<QFuture<bool>> &done) {
        return std::any_of(done.begin(), done.end(), [](const QFuture<bool> &copy) { return copy.result(); });
    });
}

bool ChatStore::moveToDeleted(const QUuid &id, const QDateTime &now) const
{
    const auto mirror = backupFolder();
    std::optional<SavedChat> chat = find(id, chatsFolder(), mirror);
    if (!chat)
        return false;
    chat->deletedAt = now;
    return move(*chat, deletedDirectory(), backupDeletedDirectory(), chatsFolder(), mirror);
}

QList<SavedChat> ChatStore::loadAll() const
{
    migrateLegacyChats();
    QList<SavedChat> chats = merged(chatsFolder(), backupFolder());
    std::sort(chats.begin(), chats.end(),
              [](const SavedChat &a, const SavedChat &b) { return a.updated > b.updated; });
    return chats;
}

std::optional<SavedChat> ChatStore::load(const QUuid &id) const
{
    if (!backupFolder()) {
        const QString path = filePath(chatsFolder(), id);
        std::optional<SavedChat> own;
        if (const std::optional<QByteArray> pending = FileIO::pendingWrite(path))
            own = SavedChat::fromFileBytes(*pending);
        else
            own = readFile(path);
        if (own && own->id == id)
            return own;
    }
    const QList<SavedChat> chats = loadAll();
    const auto it = std::find_if(chats.begin(), chats.end(), [&](const SavedChat &chat) { return chat.id == id; });
    if (it == chats.end())
        return std::nullopt;
    return *it;
}

QFuture<bool> ChatStore::save(const SavedChat &chat) const
{
    // Every answer saves its chat, on the window's thread: the disk's flushes are left
    // to the writer's thread, which tells the caller how the write went.
    QFuture<bool> written = storeBehind(chat);
    if (chat.turns.isEmpty() || !m_listener.changed || !m_listener.context)
        return written;
    // Told once the write is done, so that the folder's size then counts the chat
    // without the listener's thread waiting on the disk. The caller gets the chained
    // future: Qt 6.4 keeps one continuation per future.
    return written.then(m_listener.context, [changed = m_listener.changed](bool landed) {
        changed();
        return landed;
    });
}

void ChatStore::deleteChat(const QUuid &id, const QDateTime &now) const
{
    if (moveToDeleted(id, now))
        announce();
}

void ChatStore::restore(const QUuid &id) const
{
    const auto mirrorDeleted = backupDeletedDirectory();
    std::optional<SavedChat> chat = find(id, deletedDirectory(), mirrorDeleted);
    if (!chat)
        return;
    // The chat came back meanwhile (an imported archive held it) and was saved since:
    // the older copy in Recently Deleted must not overwrite it.
    const std::optional<SavedChat> live = find(id, chatsFolder(), backupFolder());
    if (live && live->updated > chat->updated) {
        erase(id, deletedDirectory(), mirrorDeleted);
        announce();
        return;
    }
    chat->deletedAt.reset();
    if (move(*chat, chatsFolder(), backupFolder(), deletedDirectory(), mirrorDeleted))
        announce();
}

void ChatStore::eraseForever(const QUuid &id) const
{
    erase(id, deletedDirectory(), backupDeletedDirectory());
    announce();
}

QString ChatStore::title(const QString &text)
{
    static const QRegularExpression lineBreaks(
        QStringLiteral("\r\n|[\n\u000B\u000C\r\u0085\u2028\u2029]"));
    const QStringList lines = text.split(lineBreaks, Qt::SkipEmptyParts);
    // A text of nothing but line breaks names nothing.
    if (lines.isEmpty())
        return QStringLiteral("New chat");
    QString line = lines.first();

    line = Blanks::trimmed(line);
    if (line.isEmpty())
        return QStringLiteral("New chat");

    // Count what a reader sees as characters, so an emoji or an accented
    // letter is never cut in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    qsizetype count = 0;
    qsizetype cut = 0;
    while (graphemes.toNextBoundary() != -1) {
        ++count;
        if (count == 40)
            cut = graphemes.position();
    }
    if (count >= 43)
        return line.left(cut) + QChar(0x2026);
    return line;
}

void ChatStore::migrateLegacyChats() const
{
    const QString base = baseDirectory();
    if (!QFileInfo(base).isDir())
        return;
    const QFileInfoList legacyFiles = chatFiles(base);
    if (legacyFiles.isEmpty())
        return;

    const QString account = chatsFolder();
    const QHash<QUuid, SavedChat> local = read(account);
    const QHash<QUuid, SavedChat> mirror = read(backupFolder());
    const auto asNewOrNewer = [](const QHash<QUuid, SavedChat> &chats, const SavedChat &chat) {
        const auto it = chats.constFind(chat.id);
        return it != chats.constEnd() && it->updated >= chat.updated;
    };

    for (const QFileInfo &file : legacyFiles) {
        const std::optional<SavedChat> chat = readFile(file.filePath());
        if (!chat)
            continue;
        // An older legacy copy must not replace what the account has since saved.
        if (!asNewOrNewer(local, *chat) && !asNewOrNewer(mirror, *chat))
            store(*chat);
        // The account's copy may be a save still on its way.
        settle(filePath(account, chat->id));
        if (QFileInfo::exists(filePath(account, chat->id)))
            QFile::remove(file.filePath());
    }
}

