/*
 * Keeps the lock's state and moves it between open and closed. unlock() opens the prompt, then
 * submitPassword() or cancelPrompt() ends it; the check's callback reports the result through the
 * setters, which emit only on a real change. Separately, the monitor's signals record when the
 * user left and compare that with the delay on return, and a changed scope setting can open the
 * lock.
 */
#include "services/AppLock.h"

#include "AppLogging.h"

#include <QPointer>

// scope() reads m_settings, so that member must stay declared ahead of m_locked, which is
// initialised from it.
AppLock::AppLock(Settings &settings, OwnerAuthenticator *authenticator, ContinuousClock *clock,
                 ActivationMonitor *monitor, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_authenticator(authenticator)
    , m_clock(clock)
    , m_locked(scope() != Scope::Off)
{
    // Whichever window or reset writes the scope, turning it off opens the lock.
    connect(&m_settings, &Settings::lockScopeChanged, this, &AppLock::scopeChanged);
    if (monitor) {
        connect(monitor, &ActivationMonitor::resignedActive, this, [this] { m_leftAt = m_clock->now(); });
        connect(monitor, &ActivationMonitor::becameActive, this, &AppLock::returned);
    }
}

std::chrono::seconds AppLock::relockDelay() const
{
    // Minutes become seconds in 64 bits, so no stored number can overflow.
    const int minutes = m_settings.lockAfterMinutes();
    return std::chrono::seconds(qint64(minutes) * 60);
}

QString AppLock::cancelledText()
{
    return QStringLiteral("Authentication was cancelled.");
}

QString AppLock::promptReason()
{
    return QStringLiteral("unlock Brevant");
}

void AppLock::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    Q_EMIT lockedChanged();
}

void AppLock::setAuthenticating(bool authenticating)
{
    if (m_authenticating == authenticating)
        return;
    m_authenticating = authenticating;
    Q_EMIT authenticatingChanged();
}

void AppLock::setError(const std::optional<QString> &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void AppLock::lockNow()
{
    if (scope() != Scope::Off)
        setLocked(true);
}

void AppLock::unlock()
{
    if (m_authenticating)
        return;
    if (!m_authenticator || !m_authenticator->canEvaluate()) {
        qCInfo(lcLock) << "owner authentication unavailable, opening the lock";
        setLocked(false);
        return;
    }
    setAuthenticating(true);
    setError(std::nullopt);
}

void AppLock::submitPassword(const QString &password)
{
    if (!m_authenticating || m_checking || !m_authenticator)
        return;
    m_checking = true;
    QByteArray bytes = password.toUtf8();
    QPointer<AppLock> self(this);
    // The answer may come after the lock is destroyed, so the callback holds a QPointer and does
    // nothing once it is null. Until it runs, m_checking makes submitPassword() and cancelPrompt()
    // return early.
    m_authenticator->evaluate(bytes, [self](bool success, std::optional<QString> error) {
        if (!self)
            return;
        self->m_checking = false;
        self->setAuthenticating(false);
        if (success)
            self->setLocked(false);
        else
            self->setError(error);
    });
}

void AppLock::cancelPrompt()
{
    if (!m_authenticating || m_checking)
        return;
    setAuthenticating(false);
    setError(cancelledText());
}

void AppLock::returned()
{
    if (scope() != Scope::Off && m_leftAt) {
        // Locking is decided on return, not while away. With a setting of 5 minutes the delay is
        // 300 s: 299,999 ms away leaves the lock as it was, 300,000 ms closes it.
        const std::chrono::milliseconds away = m_clock->now() - *m_leftAt;
        if (away >= relockDelay())
            setLocked(true);
    }
    // Cleared so that one absence is counted once.
    m_leftAt.reset();
}

void AppLock::scopeChanged()
{
    if (scope() == Scope::Off && m_locked)
        setLocked(false);
}
