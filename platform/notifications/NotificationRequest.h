#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One local notification as the program hands it to the notification center.
struct NotificationRequest {
    enum class Level { passive, active, timeSensitive };

    QString identifier;
    QString title;
    QString body;
    // The default sound, or none.
    bool sound = true;
    Level level = Level::active;
    // None: deliver at once. Otherwise fire once when the clock reaches this
    // moment (whole seconds, like calendar date components).
    std::optional<QDateTime> fireDate;

    QJsonObject toJson() const;
    // nullopt when a field is missing or has the wrong type.
    static std::optional<NotificationRequest> fromJson(const QJsonObject &object);

    static QString toString(Level level);
    static std::optional<Level> levelFromString(const QString &text);

    bool operator==(const NotificationRequest &) const = default;
};
