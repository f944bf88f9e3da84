#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// JSON text whose object members keep the order they are given in. QJsonObject
// always writes its members sorted by key, which breaks file formats that fix
// their member order.
namespace OrderedJson {

// One value as compact JSON text, exactly as QJsonDocument writes it.
QByteArray value(const QJsonValue &value);

// The size of `text` as value() writes it, and the same text appended to `out`: straight
// from the string, without a document, for text that needs no escaping.
qsizetype stringSize(QStringView text);
void appendString(QByteArray &out, QStringView text);

// An object made of already-written member values, in the given order.
QByteArray object(const QList<std::pair<QString, QByteArray>> &members);

// An array made of already-written elements.
QByteArray array(const QList<QByteArray> &elements);

// Follows JSON text byte by byte to tell the bytes of strings, quotes included, from the rest.
class StringTracker {
public:
    // True when `c`, the next byte, belongs to a string.
    bool inString(char c)
    {
        if (!open) {
            open = c == '"';
            return open;
        }
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            open = false;
        return true;
    }

private:
    bool open = false;
    bool escaped = false;
};

// Compact JSON text re-laid out with one member or element per line and four
// spaces per level; empty objects and arrays stay "{}" and "[]".
QByteArray indented(const QByteArray &compact);

} // namespace OrderedJson
