#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// Cuts a server-sent-event stream into lines as its bytes arrive in pieces of
// any size: lines end at "\n", every "\r" is dropped, a line split across pieces
// is kept until its end arrives, and finish() hands over a last line that has no
// "\n" after it.
class GeminiLineReader
{
public:
    // The lines that `bytes` completes, in order, without their "\n".
    QList<QByteArray> feed(const QByteArray &bytes);
    // The unterminated last line, once, when the stream ended; nothing when the
    // stream ended with "\n" (or was empty).
    std::optional<QByteArray> finish();
    // Bytes held for a line not ended yet.
    qsizetype pending() const { return m_partial.size(); }

private:
    QByteArray m_partial;
};
