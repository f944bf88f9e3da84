#pragma once

#include "ai/ChatStore.h"
#include "data/Credentials.h"
#include "settings/AppSettings.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

// Every chat test starts on an empty chats folder of its own, signed in as
// "abc", with no mirror, the settings at their defaults and a fixed clock. The
// profile sits on the process's settings store, which the tests change directly.
class ChatFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        signIn(QStringLiteral("abc"));
        useMirror(std::nullopt);
        QDir().mkpath(base);
    }

    void signIn(const QString &username)
    {
        AppSettings::setString(profile.profile().settings(), Credentials::usernameKey, username);
    }

    // The store with its mirror in `mirrorBase`, whatever the backup setting
    // says; without one the mirror follows the setting and the Cloud Drive folder.
    void useMirror(const std::optional<QString> &mirrorBase) { chatStore.emplace(profile.profile(), mirrorBase); }

    static QDateTime utc(const char *iso)
    {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
    }

    // A chat with one user turn, updated at `updated`.
    static SavedChat chat(const QDateTime &updated, const QString &text = QStringLiteral("How am I doing?"),
                          QList<QByteArray> images = {})
    {
        SavedChat c;
        c.id = QUuid::createUuid();
        c.mode = QStringLiteral("grades");
        c.title = ChatStore::title(text);
        c.created = updated.addSecs(-60);
        c.updated = updated;
        c.turns = {ChatTurn{QUuid::createUuid(), ChatTurn::Role::user, text, std::move(images)}};
        return c;
    }

    static QString fileIn(const QString &folder, const SavedChat &c) { return folder + QLatin1Char('/') + c.fileName(); }

    static QJsonObject fileObject(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static QStringList jsonFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }

    static QList<QUuid> ids(const QList<SavedChat> &chats)
    {
        QList<QUuid> result;
        for (const SavedChat &c : chats)
            result.append(c.id);
        return result;
    }

    const QDateTime now = utc("2026-05-31T16:00:00Z");
    TestProfile profile{now};
    // The chats folder, empty at the start.
    const QString base = profile.profile().dataFolder() + QStringLiteral("/Chats");
    std::optional<ChatStore> chatStore;
};
