#pragma once

#include "models/Schedule.h"
#include "notifications/GradeAlert.h"
#include "notifications/NotificationCenter.h"
#include "school/GradeMath.h"
#include "services/Settings.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>

// The program's only way to the desktop's notification center: it tracks the
// permission, asks for it when a notification is due and it was never
// settled, and posts grade alerts (or one summary for many), the weekly
// recap, the test notification and the block reminders. Every switch is read
// from the settings at the moment of the call. Errors are never shown: a
// missing center, a refused permission or a failed post are all silent.
class NotificationManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Permission permission READ permission NOTIFY permissionChanged)

public:
    enum class Permission { unknown, allowed, denied };
    Q_ENUM(Permission)

    // From this many alerts on, one summary is posted in their place.
    static constexpr int summaryThreshold = 6;

    // Neither `settings` nor `center` is owned; both must outlive the manager. A
    // null or unavailable `center` makes every operation a silent no-op. Quiet
    // hours and reminders are timed on `now`.
    NotificationManager(Settings &settings, NotificationCenter *center, Profile::NowSource now,
                        QObject *parent = nullptr);

    Permission permission() const { return m_permission; }

    // Reads the permission once, shortly after launch (returns at once).
    void start();

    // Sets `permission` from the center's authorization status.
    QCoro::Task<> refreshPermission();

    // Posts the grade alerts of one sync: one notification each, or one
    // "Genesis updated" summary for six or more. Nothing for an empty list.
    QCoro::Task<> deliver(QList<GradeAlert> alerts);

    // Posts "Your week in Brevant" with the recap's headline once per
    // calendar week, on Sunday from 16:00 on.
    QCoro::Task<> deliverWeeklyRecapIfDue(GradeMath::WeeklyRecap recap, QDateTime now);

    // Posts the test notification, asking for permission first unless allowed.
    QCoro::Task<> sendTest();

    // Removes every pending block reminder, then schedules the current plan
    // for `days` when block reminders are on and notifications are allowed. A
    // later call, or forgetAccount(), ends a plan still being scheduled.
    QCoro::Task<> rescheduleBlocks(QList<DaySchedule> days);
    // The signed-in account is gone (signed out, or another one saved): removes
    // every pending block reminder and schedules none, asking nothing. Grade
    // alerts, a weekly recap or a block plan still on their way (waiting for the
    // permission answer, say) speak of that account and post nothing more.
    QCoro::Task<> forgetAccount();

    void openSystemSettings();

    // Asks for permission and reads it again; nothing without a notification center.
    QCoro::Task<> ask();

    static Permission permissionFrom(NotificationCenter::Authorization status);
    // "6 new or changed grades.", "1 new or changed grade and 5 assignments marked missing."
    static QString summarySentence(const QList<GradeAlert> &alerts);
    // The recap notification's body: the headline capitalised, with a full stop.
    static QString recapSentence(const QString &headline);

Q_SIGNALS:
    void permissionChanged();

private:
    bool centerReady() const;
    void setPermission(Permission permission);
    QCoro::Task<> removePendingBlocks();

    Settings &m_settings;
    NotificationCenter *m_center;
    Profile::NowSource m_now;
    Permission m_permission = Permission::unknown;
    // Bumped by every block plan and removal: a plan whose number is no longer the
    // latest adds no reminder.
    quint64 m_blockPlan = 0;
    // Bumped when the account goes: a delivery begun under another number posts nothing.
    quint64 m_account = 0;
};
