/*
 * Turns a notification request into a JSON object and back. Reading is strict: a missing or
 * mistyped required field, an unknown level or an unreadable date rejects the whole request, so
 * callers never get a half-filled one.
 */
#include "notifications/NotificationRequest.h"

#include "util/IsoDate.h"

QString NotificationRequest::toString(Level level)
{
    switch (level) {
    case Level::passive:
        return QStringLiteral("passive");
    case Level::active:
        return QStringLiteral("active");
    case Level::timeSensitive:
        return QStringLiteral("timeSensitive");
    }
    return {};
}

std::optional<NotificationRequest::Level> NotificationRequest::levelFromString(const QString &text)
{
    // Compares with what toString writes, case included, so the spellings live in one place. A
    // level missing from this list would be written but never read back.
    for (Level level : {Level::passive, Level::active, Level::timeSensitive}) {
        if (toString(level) == text)
            return level;
    }
    return std::nullopt;
}

QJsonObject NotificationRequest::toJson() const
{
    QJsonObject object{
        {QStringLiteral("identifier"), identifier},
        {QStringLiteral("title"), title},
        {QStringLiteral("body"), body},
        {QStringLiteral("sound"), sound},
        {QStringLiteral("level"), toString(level)},
    };
    // Without a date the key is left out, which reads back as no date; a JSON null there would be
    // rejected.
    if (fireDate)
        object.insert(QStringLiteral("fireDate"), IsoDate::write(*fireDate));
    return object;
}

std::optional<NotificationRequest> NotificationRequest::fromJson(const QJsonObject &object)
{
    // A missing key gives an undefined value, which fails the type checks below; empty strings
    // pass them.
    const auto text = [&](const char *key) { return object.value(QLatin1String(key)); };
    if (!text("identifier").isString() || !text("title").isString() || !text("body").isString()
        || !text("sound").isBool() || !text("level").isString())
        return std::nullopt;
    const auto level = levelFromString(text("level").toString());
    if (!level)
        return std::nullopt;
    NotificationRequest request;
    request.identifier = text("identifier").toString();
    request.title = text("title").toString();
    request.body = text("body").toString();
    request.sound = text("sound").toBool();
    request.level = *level;
    if (object.contains(QStringLiteral("fireDate"))) {
        if (!text("fireDate").isString())
            return std::nullopt;
        const auto date = IsoDate::read(text("fireDate").toString());
        if (!date)
            return std::nullopt;
        request.fireDate = date;
    }
    return request;
}
