/*
 * Picks the useful facts out of one line of the event stream and treats whatever has the wrong
 * shape as absent. read() checks the prefix, parses the JSON, and then either reports the
 * service's error alone or gathers answer texts, finish reason and block reason side by side.
 * parts() and isThought() work on a plain response object and know nothing of the line format, so
 * they suit a response that wasn't streamed as well.
 */
#include "ai/GeminiStreamChunk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {

// Every element an object, or nothing: a list with anything else in it is not a
// list of parts at all.
std::optional<QList<QJsonObject>> objects(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> list;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            return std::nullopt;
        list.append(element.toObject());
    }
    return list;
}

std::optional<int> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast because converting a double that int can't hold is
    // undefined. 429.0 passes as 429, while 429.5 gives nothing.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

QByteArray trimmedOfBlanks(QByteArray text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == ' ' || text.at(start) == '\t'))
        ++start;
    while (end > start && (text.at(end - 1) == ' ' || text.at(end - 1) == '\t'))
        --end;
    return text.sliced(start, end - start);
}

} // namespace

GeminiStreamChunk GeminiStreamChunk::read(const QByteArray &line)
{
    GeminiStreamChunk chunk;
    if (!line.startsWith("data:"))
        return chunk;
    QJsonParseError parseError;
    // The prefix test guarantees five bytes, so sliced(5) stays in range. A bare "data:" leaves an
    // empty text, which doesn't parse and gives an empty chunk.
    const QJsonDocument document = QJsonDocument::fromJson(trimmedOfBlanks(line.sliced(5)), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return chunk;
    const QJsonObject object = document.object();

    if (const QJsonValue error = object.value(QLatin1String("error")); error.isObject()) {
        const QJsonObject details = error.toObject();
        const QJsonValue message = details.value(QLatin1String("message"));
        // The fallback 500 is one of the statuses that GeminiClient::isTransient() counts as worth
        // another try.
        chunk.error = GeminiError::api(wholeNumber(details.value(QLatin1String("code"))).value_or(500),
                                       message.isString() ? message.toString() : QStringLiteral("stream error"));
        return chunk;
    }
    for (const QJsonObject &part : parts(object)) {
        if (isThought(part))
            continue;
        const QJsonValue text = part.value(QLatin1String("text"));
        if (text.isString() && !text.toString().isEmpty())
            chunk.texts.append(text.toString());
    }
    // Read apart from the texts because one line may carry the last piece of the answer and its
    // finish reason together, or the reason alone.
    if (const auto candidates = objects(object.value(QLatin1String("candidates"))); candidates && !candidates->isEmpty())
        chunk.finishReason = textOf(candidates->first().value(QLatin1String("finishReason")));
    if (const QJsonValue feedback = object.value(QLatin1String("promptFeedback")); feedback.isObject())
        chunk.blockReason = textOf(feedback.toObject().value(QLatin1String("blockReason")));
    return chunk;
}

QList<QJsonObject> GeminiStreamChunk::parts(const QJsonObject &response)
{
    const auto candidates = objects(response.value(QLatin1String("candidates")));
    if (!candidates || candidates->isEmpty())
        return {};
    const QJsonValue content = candidates->first().value(QLatin1String("content"));
    if (!content.isObject())
        return {};
    // One element that isn't an object makes objects() give nothing, so the whole list then counts
    // as empty instead of being used in part.
    return objects(content.toObject().value(QLatin1String("parts"))).value_or(QList<QJsonObject>());
}

bool GeminiStreamChunk::isThought(const QJsonObject &part)
{
    const QJsonValue thought = part.value(QLatin1String("thought"));
    return thought.isBool() && thought.toBool();
}
