// libFuzzer entry for the reader of Gemini's answer stream. The first byte picks
// the size of the pieces the rest arrives in, as a network would cut it. The
// lines must add up to the input less its "\r" bytes, whatever the cut; each
// line then goes through the event reader. Any crash, memory error or broken
// line is a finding.

#include "ai/GeminiClient.h"
#include "ai/GeminiLineReader.h"
#include "ai/GeminiStreamChunk.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 97;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    GeminiLineReader reader;
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        lines += reader.feed(bytes.mid(at, piece));
    const std::optional<QByteArray> last = reader.finish();
    if (last)
        lines.append(*last);
    if (reader.finish() || reader.pending() != 0)
        __builtin_trap();

    QByteArray expected = bytes;
    expected.replace('\r', QByteArray());
    QByteArray joined;
    for (const QByteArray &line : lines) {
        if (line.contains('\n') || line.contains('\r'))
            __builtin_trap();
        joined += line + '\n';
    }
    if (last)
        joined.chop(1);
    if (joined != expected)
        __builtin_trap();

    QString text;
    for (const QByteArray &line : lines) {
        const GeminiStreamChunk chunk = GeminiStreamChunk::read(line);
        if (chunk.error && chunk.error->message().isEmpty())
            __builtin_trap();
        for (const QString &part : chunk.texts) {
            if (part.isEmpty())
                __builtin_trap();
            text += part;
        }
    }
    (void)GeminiClient::text(QJsonDocument::fromJson(bytes).object());
    return 0;
}
