/*
 * Builds the message once and keeps its UTF-8 bytes as a member, so the pointer from what() lives
 * as long as the error.
 */
#include "JsonCodingError.h"

JsonCodingError::JsonCodingError(Kind kind, const QString &path, const QString &detail)
    : m_kind(kind)
    , m_path(path)
    , m_message(path.isEmpty() ? QStringLiteral("The data is not in the expected format: %1.").arg(detail)
                               : QStringLiteral("The data is not in the expected format: %1 at %2.")
                                     .arg(detail, path))
    , m_utf8(m_message.toUtf8())
{
}
