#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringView>

// Pieces for writing JSON text by hand, for files whose member order is fixed:
// QJsonObject always writes its members sorted by key.
namespace OrderedJson {

// One value as compact JSON text, exactly as QJsonDocument writes it.
QByteArray value(const QJsonValue &value);

// The size of `text` as value() writes it, and the same text appended to `out`: straight
// from the string, without a document, for text that needs no escaping.
qsizetype stringSize(QStringView text);
void appendString(QByteArray &out, QStringView text);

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

} // namespace OrderedJson
