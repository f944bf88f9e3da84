#pragma once

#include "auth/OwnerAuthenticator.h"
#include "clock/ContinuousClock.h"
#include "services/ActivationMonitor.h"
#include "services/Settings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// The privacy lock: hides the grades (the whole window, or only the Ask
// Brevant page) until the owner proves who they are with their own password,
// and closes again after the user was away long enough. It draws nothing: the
// lock screen reads its fields, opens the prompt with unlock() and hands the
// typed password to submitPassword(). Writing an equal value notifies nobody.
class AppLock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    // The password prompt is open (or its answer is being checked).
    Q_PROPERTY(bool authenticating READ authenticating NOTIFY authenticatingChanged)
    // The text of the last failed attempt; empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)

public:
    using Scope = Settings::LockScope;

    // None of them is owned; all must outlive the lock. Starts locked when
    // the scope setting is not off.
    AppLock(Settings &settings, OwnerAuthenticator *authenticator, ContinuousClock *clock,
            ActivationMonitor *monitor, QObject *parent = nullptr);

    // The scope setting, read fresh.
    Scope scope() const { return m_settings.lockScope(); }
    // The re-lock delay from the minutes setting.
    std::chrono::seconds relockDelay() const;

    bool locked() const { return m_locked; }
    bool authenticating() const { return m_authenticating; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }

    // Closes the lock unless the scope is off; the error text stays.
    Q_INVOKABLE void lockNow();
    // Opens the password prompt (one at a time). When the owner check cannot
    // run at all on this system, the lock simply opens.
    Q_INVOKABLE void unlock();
    // The password typed into the open prompt. It is checked off the main
    // thread; only a correct password opens the lock, anything else leaves
    // it closed with the failure's text in `error`.
    Q_INVOKABLE void submitPassword(const QString &password);
    // The prompt was dismissed: the lock stays closed with a cancellation text.
    Q_INVOKABLE void cancelPrompt();
    // The user came back: closes the lock after a long enough absence.
    void returned();
    // The scope setting changed: choosing off opens the lock at once. Runs on
    // its own whenever the setting changes.
    Q_INVOKABLE void scopeChanged();

    static QString cancelledText();
    // Why the prompt asks for the password, shown in it: "unlock Brevant".
    static QString promptReason();

Q_SIGNALS:
    void lockedChanged();
    void authenticatingChanged();
    void errorChanged();

private:
    void setLocked(bool locked);
    void setAuthenticating(bool authenticating);
    void setError(const std::optional<QString> &error);

    Settings &m_settings;
    OwnerAuthenticator *m_authenticator;
    ContinuousClock *m_clock;
    bool m_locked;
    bool m_authenticating = false;
    std::optional<QString> m_error;
    // When the program stopped being active; on the clock that counts suspend.
    std::optional<std::chrono::milliseconds> m_leftAt;
    // A typed password is being checked; a second one waits for nothing.
    bool m_checking = false;
};
