/*
 * Turns each kind of Gemini failure into an object that carries both the raw facts and a finished
 * sentence for the student. The named constructors choose kind, status and detail; the private
 * constructor passes them to describe(), which writes the message once, when the object is made.
 * Nothing recomputes the text later, so a change of wording belongs in describe() or its helpers,
 * which cover a refusal without a reason and the reasons that mean a content filter.
 */
#include "ai/GeminiError.h"

#include <QStringList>

namespace {

// Said in place of the service's message when its refusal came without one.
QString withoutReason(int status)
{
    // The key rides in a header, so the client never follows a redirect.
    if (status >= 300 && status <= 399)
        return QStringLiteral("Gemini sent the request to another address, which Brevant doesn't follow. "
                              "Check the Gemini address and try again.");
    return QStringLiteral("Gemini gave no reason. Try again in a minute.");
}

// The reasons Gemini gives when one of its content filters (harm categories,
// blocklists, quoting protected text, personal data) ended an answer or refused
// a question. Every other reason but the length limit is told as unexplained.
bool byContentFilter(const QString &reason)
{
    static const QStringList filtered{
        QStringLiteral("SAFETY"),      QStringLiteral("RECITATION"),         QStringLiteral("BLOCKLIST"),
        QStringLiteral("SPII"),        QStringLiteral("PROHIBITED_CONTENT"), QStringLiteral("IMAGE_SAFETY"),
    };
    return filtered.contains(reason);
}

QString describe(GeminiError::Kind kind, int status, const QString &detail)
{
    switch (kind) {
    case GeminiError::Kind::api:
        // A bad key can also come back as 400, a status shared with other bad requests, so the
        // message decides: "API key not valid" counts as a key problem, while a 400 that doesn't
        // mention the key gets the general text further down.
        if (status == 401 || status == 403
            || (status == 400 && detail.toLower().contains(QLatin1String("api key")))) {
            return QStringLiteral("Gemini rejected the API key. Check it in AI settings. (") + detail
                + QLatin1Char(')');
        }
        if (status == 404)
            return QStringLiteral("That Gemini model isn't available to this key. (") + detail + QLatin1Char(')');
        // This text and the next speak for the whole model chain, so they fit an error that is
        // shown after the last model was tried. The service's own wording is left out here but
        // stays in detail().
        if (status == 429)
            return QStringLiteral("Gemini's free-tier limit was hit on every model. Wait a minute and try again.");
        if (status == 500 || status == 502 || status == 503 || status == 504)
            return QStringLiteral(
                "Google's Gemini servers are busy right now (all models tried). Try again in a minute.");
        // Blank detail would leave nothing after the colon, so a 302 without a message reads
        // "Gemini error 302: Gemini sent the request to another address…".
        return QStringLiteral("Gemini error ") + QString::number(status) + QStringLiteral(": ")
            + (detail.trimmed().isEmpty() ? withoutReason(status) : detail);
    case GeminiError::Kind::network:
        return QStringLiteral("Couldn't reach Gemini: ") + detail;
    case GeminiError::Kind::noKey:
        return QStringLiteral("Add a Gemini API key first.");
    case GeminiError::Kind::empty:
        return QStringLiteral("Gemini returned no answer. Try rephrasing.");
    case GeminiError::Kind::stopped:
        if (byContentFilter(detail))
            return QStringLiteral("Gemini stopped the answer before it was finished: its safety filter cut it off. "
                                  "Try rephrasing.");
        if (detail == QLatin1String("MAX_TOKENS"))
            return QStringLiteral("Gemini stopped the answer before it was finished: it hit its length limit. "
                                  "Try asking for less at once.");
        return QStringLiteral("Gemini stopped the answer before it was finished and didn't say why. Try again.");
    case GeminiError::Kind::blocked:
        if (byContentFilter(detail))
            return QStringLiteral("Gemini's safety filter blocked the question. Try rephrasing.");
        return QStringLiteral("Gemini blocked the question and didn't say why. Try rephrasing.");
    }
    return {};
}

} // namespace

// Members are initialized in the order the class declares them, so m_message must stay declared
// before m_utf8, which is made from it. what() points into m_utf8 and is valid only as long as the
// error object.
GeminiError::GeminiError(Kind kind, int status, const QString &detail)
    : m_kind(kind)
    , m_status(status)
    , m_detail(detail)
    , m_message(describe(kind, status, detail))
    , m_utf8(m_message.toUtf8())
{
}

GeminiError GeminiError::api(int status, const QString &message)
{
    return {Kind::api, status, message};
}

GeminiError GeminiError::network(const QString &description)
{
    return {Kind::network, 0, description};
}

GeminiError GeminiError::tooLarge()
{
    GeminiError error(Kind::network, 0, QStringLiteral("The answer was too large."));
    // operator== compares this flag too, so the error differs from a network() error with the same
    // description.
    error.m_final = true;
    return error;
}

GeminiError GeminiError::noKey()
{
    return {Kind::noKey, 0, {}};
}

GeminiError GeminiError::empty()
{
    return {Kind::empty, 0, {}};
}

GeminiError GeminiError::stopped(const QString &reason)
{
    return {Kind::stopped, 0, reason};
}

GeminiError GeminiError::blocked(const QString &reason)
{
    return {Kind::blocked, 0, reason};
}
