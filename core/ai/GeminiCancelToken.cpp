/*
 * Records the cancellation before announcing it, so slots see isCancelled() true.
 */
#include "ai/GeminiCancelToken.h"

void GeminiCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}
