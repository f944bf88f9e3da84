/*
 * Stores the text also as UTF-8, whose bytes what() returns.
 */
#include "data/GenesisError.h"

GenesisError::GenesisError(Kind kind, const QString &message)
    : m_kind(kind)
    , m_message(message)
    , m_utf8(message.toUtf8())
{
}
