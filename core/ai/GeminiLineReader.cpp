/*
 * Joins stream pieces into whole lines through m_partial, which carries an unfinished line from
 * one feed() to the next until finish() empties it.
 */
#include "ai/GeminiLineReader.h"

QList<QByteArray> GeminiLineReader::feed(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            m_partial += bytes.sliced(start);
            break;
        }
        m_partial += bytes.sliced(start, end - start);
        // Cleaned only once the line is complete, so a "\r\n" split between pieces is handled too:
        // "ab\r" then "\ncd" gives "ab" and keeps "cd".
        m_partial.replace('\r', QByteArray());
        lines.append(m_partial);
        m_partial.clear();
        start = end + 1;
    }
    return lines;
}

std::optional<QByteArray> GeminiLineReader::finish()
{
    m_partial.replace('\r', QByteArray());
    if (m_partial.isEmpty())
        return std::nullopt;
    QByteArray last;
    last.swap(m_partial);
    return last;
}
