#pragma once

#include "ai/GeminiError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// What one line of Gemini's event stream says. Only "data:" lines count; the
// JSON object after the prefix either reports an error or carries answer parts.
struct GeminiStreamChunk {
    // The stream's error object: its code (500 when missing or not an integer)
    // and its message ("stream error" when missing or not a text).
    std::optional<GeminiError> error;
    // The answer pieces of the line in order: non-empty texts of the first
    // candidate's parts that are not thoughts.
    QStringList texts;
    // Why the first candidate's answer ended ("STOP", "SAFETY", "MAX_TOKENS", …),
    // as the service words it; empty when the line does not say.
    QString finishReason;
    // Why the service refused the question itself (the response's
    // "promptFeedback"."blockReason"); empty when it did not.
    QString blockReason;

    // Reads one line. Event names, comments, blank lines and data that is not a
    // JSON object give an empty chunk.
    static GeminiStreamChunk read(const QByteArray &line);

    // The parts of the first candidate of one response object; empty when the
    // path "candidates"[0]."content"."parts" is missing or of another shape.
    static QList<QJsonObject> parts(const QJsonObject &response);
    // Whether a part is the model's thinking, which is never shown.
    static bool isThought(const QJsonObject &part);
};
