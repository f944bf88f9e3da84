#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One message of an assistant conversation, as the chat files keep it.
struct ChatTurn {
    enum class Role { user, model };

    QUuid id;
    Role role = Role::user;
    QString text;
    QList<QByteArray> images; // one byte block per attached image

    bool operator==(const ChatTurn &) const = default;

    // "user" or "model".
    static QString roleToString(Role role);
    static std::optional<Role> roleFromString(const QString &text);

    // {"id", "role", "text", "images"}: the id as upper-case UUID text, each
    // image as one Base64 text.
    QJsonObject toJson() const;
    // Every key is required; throws JsonCodingError for a missing key, a value
    // of another type, an unknown role or an image that is not Base64. `path`
    // names the turn in the error.
    static ChatTurn fromJson(const QJsonValue &value, const QString &path = {});
};

size_t qHash(const ChatTurn &turn, size_t seed = 0);
