#pragma once

#include "util/JsonCodingError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

// Strict readers for the value forms the program's JSON records use. Each
// reads `key` of `object` and throws JsonCodingError when the key is missing,
// holds another JSON type, or its text is not in the required form. `path`
// names the object for the error ("chats[2]"); empty for the top level.
namespace JsonCoding {

QString requireString(const QJsonObject &object, const QString &key, const QString &path);
bool requireBool(const QJsonObject &object, const QString &key, const QString &path);
QJsonArray requireArray(const QJsonObject &object, const QString &key, const QString &path);
QJsonObject requireObject(const QJsonValue &value, const QString &path);

// The 36-character UUID text, hexadecimal digits in either case; braces and
// other forms are refused.
QUuid requireUuid(const QJsonObject &object, const QString &key, const QString &path);
// ISO-8601 with whole seconds and a zone ("2025-09-08T14:03:22Z" or "+02:00");
// a text with fractional seconds is refused.
QDateTime requireDate(const QJsonObject &object, const QString &key, const QString &path);
// One Base64 text (RFC 4648, padded); anything else is refused.
QByteArray requireBase64(const QJsonValue &value, const QString &path);

// The upper-case 36-character text of a UUID, as files name and store it.
QString uuidText(const QUuid &id);

// "path.key", or "key" at the top level.
QString child(const QString &path, const QString &key);
// "path[index]".
QString element(const QString &path, qsizetype index);

} // namespace JsonCoding
