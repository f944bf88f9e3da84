#pragma once

#include "notifications/NotificationRequest.h"
#include "settings/Profile.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Keeps timed notification requests until their moment, across restarts: the
// pending list is a JSON file written whole, owner-only (0600). Requests fire
// while the program runs; one whose moment passed more than a minute ago (the
// program was not running, or the computer slept) is dropped unseen.
class ReminderScheduler : public QObject
{
    Q_OBJECT
public:
    // How late a request may still fire.
    static constexpr qint64 graceSeconds = 60;

    // Reads the pending list from `path` (a missing or unreadable file is an
    // empty list; an unreadable one is kept aside). What is already due fires
    // (or is dropped) from the event loop. Every moment is read from `now`.
    ReminderScheduler(const QString &path, Profile::NowSource now, QObject *parent = nullptr);
    // Waits until the list is on disk: the file is written on the writer's thread.
    ~ReminderScheduler() override;

    // The program's file: "pending-notifications.json" in the data folder `folder`.
    static QString pathIn(const QString &folder);

    // Adds a request with a fire date, replacing a pending one with the same identifier.
    void add(const NotificationRequest &request);
    QStringList pendingIdentifiers() const;
    QList<NotificationRequest> pending() const;
    void remove(const QStringList &identifiers);

    // Fires every request whose moment has come (per its clock), drops the
    // ones missed by more than the grace period, and re-arms the timer.
    void checkDue();

Q_SIGNALS:
    void fired(const NotificationRequest &request);

private:
    void load();
    void save() const;
    void rearm();

    QString m_path;
    Profile::NowSource m_now;
    QList<NotificationRequest> m_pending;
    QTimer m_timer;
};
