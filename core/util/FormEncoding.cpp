/*
 * Turns one code point at a time into form-value bytes, its Unicode category deciding between
 * plain UTF-8 and a percent escape for each UTF-8 byte.
 */
#include "util/FormEncoding.h"

#include <QChar>
#include <QString>

namespace FormEncoding {

namespace {

bool keepsUnencoded(char32_t codePoint)
{
    // Their categories are punctuation or symbol, so the switch below would have them escaped.
    if (codePoint == U'-' || codePoint == U'.' || codePoint == U'_' || codePoint == U'~')
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray encoded(char32_t codePoint)
{
    const QByteArray utf8 = QString::fromUcs4(&codePoint, 1).toUtf8();
    if (keepsUnencoded(codePoint))
        return utf8;
    QByteArray out;
    // U+20AC gives "%E2%82%AC". The cast keeps bytes above 0x7F from going negative where char is
    // signed; the padding makes a line feed "%0A".
    for (const char byte : utf8)
        out += '%' + QByteArray::number(static_cast<uchar>(byte), 16).rightJustified(2, '0').toUpper();
    return out;
}

} // namespace FormEncoding
