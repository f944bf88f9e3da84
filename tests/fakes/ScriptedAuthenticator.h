#pragma once

#include "auth/OwnerAuthenticator.h"

#include <QByteArrayList>
#include <QList>

// Owner authentication that answers from a script: a password equal to
// `correct` succeeds, anything else fails with `failureText`. Replies are held
// until `answer()` so tests can act while a check is running.
class ScriptedAuthenticator : public OwnerAuthenticator
{
public:
    bool available = true;
    QByteArray correct = "hunter2";
    QString failureText = QStringLiteral("Authentication failure");

    int availabilityChecks = 0;
    QByteArrayList received;

    bool canEvaluate() override;
    void evaluate(QByteArray &password, Reply reply) override;

    // Delivers every held reply; returns how many.
    int answer();

private:
    QList<std::function<void()>> m_held;
};
