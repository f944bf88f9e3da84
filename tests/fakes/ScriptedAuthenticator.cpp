/*
 * Decides each reply when evaluate() is called and queues it for answer() to deliver.
 */
#include "ScriptedAuthenticator.h"

bool ScriptedAuthenticator::canEvaluate()
{
    ++availabilityChecks;
    return available;
}

void ScriptedAuthenticator::evaluate(QByteArray &password, Reply reply)
{
    const bool success = password == correct;
    received.append(password);
    // Wipes the caller's buffer; the copy in received detaches and keeps the password.
    password.fill('\0');
    const std::optional<QString> error = success ? std::nullopt : std::optional<QString>(failureText);
    m_held.append([reply, success, error] { reply(success, error); });
}

int ScriptedAuthenticator::answer()
{
    // Emptied before delivery, so an evaluate() made from inside a reply waits for the next
    // answer().
    const auto held = std::exchange(m_held, {});
    for (const auto &deliver : held)
        deliver();
    return int(held.size());
}
