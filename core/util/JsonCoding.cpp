/*
 * Reads typed members out of JSON records and turns each failed check into a JsonCodingError that
 * carries the path of the value. The readers that take a key go through required() for its
 * presence, then test the JSON type before converting, because QJsonValue's own conversions return
 * a default on a wrong type instead of failing. child() and element() extend a path one level at a
 * time, so an error deep in a document reads like "chats[2].id".
 */
#include "JsonCoding.h"

#include "util/IsoDate.h"

#include <QRegularExpression>

namespace JsonCoding {

namespace {

// A key that holds null counts as present: the null is returned and then fails the caller's type
// test as typeMismatch, not keyNotFound.
QJsonValue required(const QJsonObject &object, const QString &key, const QString &path)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw JsonCodingError(JsonCodingError::Kind::keyNotFound, child(path, key),
                              QStringLiteral("missing key \"%1\"").arg(key));
    return it.value();
}

[[noreturn]] void mismatch(const QString &path, const char *expected)
{
    throw JsonCodingError(JsonCodingError::Kind::typeMismatch, path,
                          QStringLiteral("expected %1").arg(QLatin1String(expected)));
}

} // namespace

QString child(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QString element(const QString &path, qsizetype index)
{
    return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString requireString(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = required(object, key, path);
    if (!value.isString())
        mismatch(child(path, key), "a string");
    return value.toString();
}

bool requireBool(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = required(object, key, path);
    if (!value.isBool())
        mismatch(child(path, key), "a boolean");
    return value.toBool();
}

QJsonArray requireArray(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = required(object, key, path);
    if (!value.isArray())
        mismatch(child(path, key), "an array");
    return value.toArray();
}

// Unlike the keyed readers, this takes the value itself, so `path` must already name that value,
// as for an array element.
QJsonObject requireObject(const QJsonValue &value, const QString &path)
{
    if (!value.isObject())
        mismatch(path, "an object");
    return value.toObject();
}

QUuid requireUuid(const QJsonObject &object, const QString &key, const QString &path)
{
    // The pattern runs first because QUuid::fromString also takes braces and answers unreadable
    // text with a null UUID instead of an error. \z, unlike $, refuses a trailing line break.
    static const QRegularExpression form(QStringLiteral(
        "\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    const QString text = requireString(object, key, path);
    if (!form.match(text).hasMatch())
        throw JsonCodingError(JsonCodingError::Kind::dataCorrupted, child(path, key),
                              QStringLiteral("not a UUID"));
    return QUuid::fromString(text);
}

QDateTime requireDate(const QJsonObject &object, const QString &key, const QString &path)
{
    static const QRegularExpression form(QStringLiteral(
        "\\A\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})\\z"));
    const QString text = requireString(object, key, path);
    // The pattern checks only the shape; IsoDate::read then refuses impossible values, so a month
    // of 13 matches the form but still ends as dataCorrupted.
    const std::optional<QDateTime> date =
        form.match(text).hasMatch() ? IsoDate::read(text) : std::nullopt;
    if (!date)
        throw JsonCodingError(JsonCodingError::Kind::dataCorrupted, child(path, key),
                              QStringLiteral("not an ISO-8601 date with whole seconds"));
    return *date;
}

QByteArray requireBase64(const QJsonValue &value, const QString &path)
{
    if (!value.isString())
        mismatch(path, "a Base64 string");
    const QString text = value.toString();
    // An empty string passes both tests below and gives empty bytes.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // The Latin-1 conversion turns other characters into '?', which Base64 refuses;
    // unpadded text is refused as well, as RFC 4648 writes it padded.
    if (!decoded || text.size() % 4 != 0)
        throw JsonCodingError(JsonCodingError::Kind::dataCorrupted, path,
                              QStringLiteral("not Base64 data"));
    return *decoded;
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace JsonCoding
