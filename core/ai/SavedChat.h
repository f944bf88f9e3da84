#pragma once

#include "ai/ChatTurn.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One saved assistant conversation. Live chats have no `deletedAt`; chats in
// Recently Deleted carry the moment they were moved there.
struct SavedChat {
    QUuid id;
    QString mode;  // "grades"; older chats may hold "homework"
    QString title;
    QDateTime created;
    QDateTime updated; // every newest/oldest order and the mirror merge go by this
    bool answerMode = false;
    QList<ChatTurn> turns;
    std::optional<QDateTime> deletedAt;

    bool operator==(const SavedChat &) const = default;

    // The chat file's object: dates as ISO-8601 UTC with whole seconds,
    // "deletedAt" only when set.
    QJsonObject toJson() const;
    // Every key but "deletedAt" is required, in the chat and in each turn; keys
    // of other names are ignored. Throws JsonCodingError otherwise.
    static SavedChat fromJson(const QJsonValue &value, const QString &path = {});

    // The compact bytes of a chat file.
    QByteArray toFileBytes() const;
    // Reads a chat file's bytes; nullopt when they are not one readable chat.
    static std::optional<SavedChat> fromFileBytes(const QByteArray &bytes);

    // "<ID>.json", the id in upper case.
    QString fileName() const;
    static QString fileName(const QUuid &id);
};

size_t qHash(const SavedChat &chat, size_t seed = 0);
