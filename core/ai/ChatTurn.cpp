/*
 * Converts one turn of a chat to and from JSON and hashes it. toJson() and fromJson() must agree
 * on the four keys, since reading requires them all, "images" even when the array is empty. A bad
 * field throws JsonCodingError, so no half-filled turn is returned.
 */
#include "ChatTurn.h"

#include "util/JsonCoding.h"

#include <QHashFunctions>
#include <QJsonArray>

QString ChatTurn::roleToString(Role role)
{
    switch (role) {
    case Role::user:
        return QStringLiteral("user");
    case Role::model:
        return QStringLiteral("model");
    }
    return {};
}

std::optional<ChatTurn::Role> ChatTurn::roleFromString(const QString &text)
{
    // Searching through roleToString() keeps both directions on the same spelling. A new role must
    // join this list too, or its saved turns would be rejected as unknown.
    for (const Role role : {Role::user, Role::model}) {
        if (roleToString(role) == text)
            return role;
    }
    return std::nullopt;
}

QJsonObject ChatTurn::toJson() const
{
    QJsonArray encoded;
    // JSON has no binary type, so images become base64 text, a third larger: 300 bytes take 400
    // characters.
    for (const QByteArray &image : images)
        encoded.append(QString::fromLatin1(image.toBase64()));
    return QJsonObject{
        {QStringLiteral("id"), JsonCoding::uuidText(id)},
        {QStringLiteral("role"), roleToString(role)},
        {QStringLiteral("text"), text},
        {QStringLiteral("images"), encoded},
    };
}

ChatTurn ChatTurn::fromJson(const QJsonValue &value, const QString &path)
{
    using namespace JsonCoding;
    const QJsonObject object = requireObject(value, path);
    ChatTurn turn;
    turn.id = requireUuid(object, QStringLiteral("id"), path);
    const std::optional<Role> role = roleFromString(requireString(object, QStringLiteral("role"), path));
    if (!role)
        throw JsonCodingError(JsonCodingError::Kind::dataCorrupted, child(path, QStringLiteral("role")),
                              QStringLiteral("unknown role"));
    turn.role = *role;
    turn.text = requireString(object, QStringLiteral("text"), path);
    const QJsonArray images = requireArray(object, QStringLiteral("images"), path);
    const QString imagesPath = child(path, QStringLiteral("images"));
    for (qsizetype i = 0; i < images.size(); ++i)
        turn.images.append(requireBase64(images.at(i), element(imagesPath, i)));
    return turn;
}

size_t qHash(const ChatTurn &turn, size_t seed)
{
    // The images are hashed in sequence, so the same images in another order generally give
    // another hash.
    return qHashMulti(seed, turn.id, int(turn.role), turn.text,
                      qHashRange(turn.images.begin(), turn.images.end()));
}
