#pragma once

#include "notifications/NotificationRequest.h"
#include "settings/Profile.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

// The system's notification center as the program uses it: permission, posting
// at once or at a time, and the pending timed requests. Tests replace it with
// a recording fake.
class NotificationCenter
{
public:
    enum class Authorization { notDetermined, denied, authorized, provisional };

    virtual ~NotificationCenter() = default;

    // False when the program has no identity to post under or there is no
    // center to talk to; every caller then does nothing at all.
    virtual bool available() const = 0;

    virtual QCoro::Task<Authorization> authorizationStatus() = 0;
    // Asks the user to allow notifications; true when granted.
    virtual QCoro::Task<bool> requestAuthorization() = 0;

    // Identifiers of the timed requests that have not fired yet.
    virtual QCoro::Task<QStringList> pendingIdentifiers() = 0;
    // Forgets the pending requests with exactly these identifiers.
    virtual void removePending(const QStringList &identifiers) = 0;

    // Posts the request at once, or keeps it pending until its fire date. A
    // pending request with the same identifier is replaced. False on failure.
    virtual QCoro::Task<bool> add(NotificationRequest request) = 0;

    // Shows the desktop's notification settings, if it has any to show.
    virtual void openSystemSettings() = 0;

    // The desktop's center: org.freedesktop.Notifications on the session bus,
    // with timed requests kept by the program in the profile's data folder and
    // timed on its clock. `appIdentity` is the desktop entry name the program
    // posts under; empty means no identity.
    static std::unique_ptr<NotificationCenter> system(const QString &appIdentity, const Profile &profile);
};
