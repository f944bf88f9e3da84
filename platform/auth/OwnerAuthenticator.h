#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Checks that the person at the computer is its owner: the current user's own
// password. Tests replace it with a scripted one.
class OwnerAuthenticator
{
public:
    // `error` is none on success, else the text to show.
    using Reply = std::function<void(bool success, std::optional<QString> error)>;

    virtual ~OwnerAuthenticator() = default;

    // False only when the authentication machinery itself cannot start.
    virtual bool canEvaluate() = 0;

    // Checks `password` off the calling thread and calls `reply` on the thread
    // that called evaluate, once. The password bytes are zeroed after use, and
    // the caller's buffer is zeroed at once.
    virtual void evaluate(QByteArray &password, Reply reply) = 0;

    // The system's checker: PAM for the current user.
    static std::unique_ptr<OwnerAuthenticator> system();
};
