#include "OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringEncoder>

namespace OrderedJson {

QByteArray value(const QJsonValue &v)
{
    // QJsonDocument writes only arrays and objects; wrap the value and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

namespace {

// The UTF-8 size of `text` when the writer copies it as it is: no character below U+0020,
// no quote or backslash, no lone surrogate (those it escapes); -1 otherwise.
qsizetype plainSize(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            if (u < 0x20 || u == u'"' || u == u'\\')
                return -1;
            size += 1;
        } else if (u < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(u)) {
            return -1;
        } else {
            size += 3;
        }
    }
    return size;
}

} // namespace

qsizetype stringSize(QStringView text)
{
    const qsizetype plain = plainSize(text);
    return plain < 0 ? value(text.toString()).size() : plain + 2;
}

void appendString(QByteArray &out, QStringView text)
{
    const qsizetype plain = plainSize(text);
    if (plain < 0) {
        out += value(text.toString());
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + plain + 2);
    char *cursor = out.data() + at;
    *cursor++ = '"';
    cursor = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(cursor, text);
    *cursor = '"';
}

} // namespace OrderedJson
