/*
 * Converts a saved conversation to and from the JSON of its file, and derives its file name and
 * hash. Writing goes through toJson to compact bytes; reading parses the bytes, then fromJson
 * checks and fills the fields. fromJson reports bad data by throwing, which fromFileBytes turns
 * into an empty result.
 */
#include "SavedChat.h"

#include "util/IsoDate.h"
#include "util/JsonCoding.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>

QJsonObject SavedChat::toJson() const
{
    QJsonArray encodedTurns;
    for (const ChatTurn &turn : turns)
        encodedTurns.append(turn.toJson());
    QJsonObject object{
        {QStringLiteral("id"), JsonCoding::uuidText(id)},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("title"), title},
        {QStringLiteral("created"), IsoDate::write(created)},
        {QStringLiteral("updated"), IsoDate::write(updated)},
        {QStringLiteral("answerMode"), answerMode},
        {QStringLiteral("turns"), encodedTurns},
    };
    if (deletedAt)
        object.insert(QStringLiteral("deletedAt"), IsoDate::write(*deletedAt));
    return object;
}

// A new stored field has to be added here and in toJson. Making it required would stop files
// written without it from loading.
SavedChat SavedChat::fromJson(const QJsonValue &value, const QString &path)
{
    using namespace JsonCoding;
    const QJsonObject object = requireObject(value, path);
    SavedChat chat;
    chat.id = requireUuid(object, QStringLiteral("id"), path);
    chat.mode = requireString(object, QStringLiteral("mode"), path);
    chat.title = requireString(object, QStringLiteral("title"), path);
    chat.created = requireDate(object, QStringLiteral("created"), path);
    chat.updated = requireDate(object, QStringLiteral("updated"), path);
    chat.answerMode = requireBool(object, QStringLiteral("answerMode"), path);
    const QJsonArray turns = requireArray(object, QStringLiteral("turns"), path);
    const QString turnsPath = child(path, QStringLiteral("turns"));
    // Each turn gets a path built from its index, and one turn that throws rejects the whole chat.
    for (qsizetype i = 0; i < turns.size(); ++i)
        chat.turns.append(ChatTurn::fromJson(turns.at(i), element(turnsPath, i)));
    if (object.contains(QStringLiteral("deletedAt")))
        chat.deletedAt = requireDate(object, QStringLiteral("deletedAt"), path);
    return chat;
}

QByteArray SavedChat::toFileBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<SavedChat> SavedChat::fromFileBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON whose top level is an array is refused here as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    try {
        return fromJson(document.object());
    } catch (const JsonCodingError &) {
        return std::nullopt;
    }
}

QString SavedChat::fileName() const
{
    return fileName(id);
}

// The name depends on the id alone, so retitling a chat keeps its file name.
QString SavedChat::fileName(const QUuid &id)
{
    return JsonCoding::uuidText(id) + QStringLiteral(".json");
}

// Covers the same fields as operator==, so equal chats hash alike. Setting deletedAt changes the
// input, so a chat used as a hash key must not be modified in place.
size_t qHash(const SavedChat &chat, size_t seed)
{
    return qHashMulti(seed, chat.id, chat.mode, chat.title, chat.created, chat.updated,
                      chat.answerMode, qHashRange(chat.turns.begin(), chat.turns.end()),
                      chat.deletedAt ? qHash(*chat.deletedAt) : size_t(0));
}
