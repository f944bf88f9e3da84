#include "ChatStore.h"

#include "ai/ChatStoreFiles.h"
#include "util/IsoDate.h"
#include "util/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace ChatStoreFiles;

namespace {

const QString archiveFormat = QStringLiteral("brevant-chats-1");

ChatStore::Archive decodeArchive(const QByteArray &data)
{
    using namespace JsonCoding;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonCodingError(JsonCodingError::Kind::dataCorrupted, {},
                              QStringLiteral("not JSON (%1)").arg(error.errorString()));
    if (!document.isObject())
        throw JsonCodingError(JsonCodingError::Kind::typeMismatch, {}, QStringLiteral("expected an object"));
    const QJsonObject object = document.object();

    ChatStore::Archive archive;
    archive.format = requireString(object, QStringLiteral("format"), {});
    archive.exported = requireDate(object, QStringLiteral("exported"), {});
    const QJsonArray chats = requireArray(object, QStringLiteral("chats"), {});
    for (qsizetype i = 0; i < chats.size(); ++i)
        archive.chats.append(SavedChat::fromJson(chats.at(i), element(QStringLiteral("chats"), i)));
    return archive;
}

} // namespace

QByteArray ChatStore::exportData(const QDateTime &now) const
{
    QJsonArray chats;
    for (const SavedChat &chat : loadAll())
        chats.append(chat.toJson());
    // QJsonObject keeps its keys sorted, so the archive's keys come out in order.
    const QJsonObject archive{
        {QStringLiteral("format"), archiveFormat},
        {QStringLiteral("exported"), IsoDate::write(now)},
        {QStringLiteral("chats"), chats},
    };
    return QJsonDocument(archive).toJson(QJsonDocument::Indented);
}

int ChatStore::importData(const QByteArray &data, int *unwritten) const
{
    if (unwritten)
        *unwritten = 0;
    const Archive archive = decodeArchive(data);

    QHash<QUuid, SavedChat> stored;
    for (const SavedChat &chat : loadAll()) {
        if (!stored.contains(chat.id))
            stored.insert(chat.id, chat);
    }

    // A chat of the archive can sit in Recently Deleted (deleted since the export): brought
    // back, it must not show there as well, unless the deleted copy is the newer one.
    QHash<QUuid, SavedChat> deleted = read(deletedDirectory());
    for (const SavedChat &chat : read(backupDeletedDirectory())) {
        const auto it = deleted.constFind(chat.id);
        if (it == deleted.constEnd() || it->updated < chat.updated)
            deleted.insert(chat.id, chat);
    }

    int written = 0;
    for (SavedChat chat : archive.chats) {
        if (chat.turns.isEmpty())
            continue;
        const auto it = stored.constFind(chat.id);
        if (it != stored.constEnd() && it->updated >= chat.updated)
            continue;
        // Deleted after a later change than the archive holds: it stays in Recently
        // Deleted, where it can be restored as it was last.
        const auto gone = deleted.constFind(chat.id);
        if (gone != deleted.constEnd() && gone->updated > chat.updated)
            continue;
        chat.deletedAt.reset();
        if (!store(chat)) {
            if (unwritten)
                ++*unwritten;
            continue;
        }
        if (gone != deleted.constEnd()) {
            erase(chat.id, deletedDirectory(), backupDeletedDirectory());
            deleted.erase(gone);
        }
        // A later copy of the same id in this archive must be newer still.
        stored.insert(chat.id, chat);
        ++written;
    }
    if (written > 0)
        announce();
    return written;
}

