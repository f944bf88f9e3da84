#pragma once

#include "notifications/NotificationCenter.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// A notification center that records every call. Immediate requests land in
// `posted`, timed ones in `pending`; nothing is shown anywhere.
class RecordingNotificationCenter : public NotificationCenter
{
public:
    bool isAvailable = true;
    Authorization status = Authorization::notDetermined;
    // The status a permission request leaves behind; none keeps `status`.
    std::optional<Authorization> statusAfterRequest;
    // Every add fails (and records nothing) while set.
    bool failAdds = false;
    // When set, a permission request waits for it to finish before it answers, as
    // a desktop that asks the user does.
    std::function<QCoro::Task<>()> holdRequest;
    // When set, the list of pending requests waits for it before it answers, as
    // a notification service reached over the session bus does.
    std::function<QCoro::Task<>()> holdPending;

    int statusReads = 0;
    int authorizationRequests = 0;
    int settingsOpened = 0;
    QList<NotificationRequest> posted;
    QList<NotificationRequest> pending;
    QList<QStringList> removals;

    bool available() const override { return isAvailable; }
    QCoro::Task<Authorization> authorizationStatus() override;
    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<QStringList> pendingIdentifiers() override;
    void removePending(const QStringList &identifiers) override;
    QCoro::Task<bool> add(NotificationRequest request) override;
    void openSystemSettings() override { ++settingsOpened; }

    QStringList pendingIds() const;
};
