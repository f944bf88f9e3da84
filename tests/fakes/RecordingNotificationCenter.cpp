/*
 * Stands in for the desktop's notifications with public fields that the test sets and reads. The
 * optional hold functions suspend a call midway, so a test can act before the answer arrives.
 */
#include "RecordingNotificationCenter.h"

QCoro::Task<NotificationCenter::Authorization> RecordingNotificationCenter::authorizationStatus()
{
    ++statusReads;
    co_return status;
}

QCoro::Task<bool> RecordingNotificationCenter::requestAuthorization()
{
    ++authorizationRequests;
    if (holdRequest)
        co_await holdRequest();
    // Changes only after the hold, so a status read made meanwhile still gets the old value.
    if (statusAfterRequest)
        status = *statusAfterRequest;
    co_return status == Authorization::authorized || status == Authorization::provisional;
}

QCoro::Task<QStringList> RecordingNotificationCenter::pendingIdentifiers()
{
    if (holdPending)
        co_await holdPending();
    // Read after the hold, so requests added or removed during the wait are reflected.
    co_return pendingIds();
}

void RecordingNotificationCenter::removePending(const QStringList &identifiers)
{
    // Recorded even when none of the identifiers is pending.
    removals.append(identifiers);
    pending.removeIf([&](const NotificationRequest &r) { return identifiers.contains(r.identifier); });
}

QCoro::Task<bool> RecordingNotificationCenter::add(NotificationRequest request)
{
    if (failAdds)
        co_return false;
    if (request.fireDate) {
        // A timed request replaces a pending one with the same identifier; immediate ones simply
        // accumulate.
        pending.removeIf([&](const NotificationRequest &r) { return r.identifier == request.identifier; });
        pending.append(request);
    } else {
        posted.append(request);
    }
    co_return true;
}

QStringList RecordingNotificationCenter::pendingIds() const
{
    QStringList ids;
    for (const NotificationRequest &r : pending)
        ids.append(r.identifier);
    return ids;
}
