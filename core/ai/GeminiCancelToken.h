#pragma once

#include <QObject>

// Lets a caller stop a Gemini request it started: cancel() aborts the transfer
// under way, ends a pause between tries at once, and nothing is sent after it.
// A token serves one call; once cancelled it stays cancelled. Destroying the
// token while its call runs counts as cancelling it.
class GeminiCancelToken : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isCancelled() const { return m_cancelled; }

public Q_SLOTS:
    // Emits cancelled() the first time only.
    void cancel();

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};
