#pragma once

#include "data/GenesisSession.h"
#include "models/Models.h"
#include "models/Schedule.h"
#include "settings/Profile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

// The asynchronous portal pipelines: one whole grade sync, and the bell schedule of
// the coming school days or of chosen days. Each call has its own session; nothing
// stays in memory between calls. Keeping to one sync at a time is the caller's duty.
namespace Genesis {

// Signs in, fetches and parses every page, fetches the coming school days, records
// the sync in the grade history, merges the coming days into `profile`'s schedule cache
// and returns the fresh data, reading the time from the profile's clock and counting
// its course overrides in the GPAs. Throws GenesisError (or
// the HTML parser's error) only for the sign-in, the landing page, the student id,
// the grading page and the assignment list; a sync that fails leaves the history
// and the schedule cache untouched. When `stillWanted` is given and says no once
// the pages are read (the student signed out meanwhile), nothing is recorded:
// the data is returned for the caller to drop. The session's deadline or size
// limit ends the sync too, whichever page it hits.
// The profile must outlive the returned task.
QCoro::Task<AppData> fetchAppData(const Profile &profile, QString host, QString username, QString password,
                                  std::function<bool()> stillWanted = {}, GenesisLimits limits = {});

// The school days of the seven days from `now`'s (weekends skipped) on a signed-in
// session, in date order. A day whose request fails is left out; only the session's
// deadline or size limit makes it throw.
QCoro::Task<QList<DaySchedule>> fetchSchedule(GenesisSession &session, QString host, QString studentID,
                                              QDateTime now);

// Signs in and fetches exactly the days of `dates`, in their order. Throws
// GenesisError when the sign-in, the landing page, the student id or any day fails.
QCoro::Task<QList<DaySchedule>> fetchSchedule(QString host, QString username, QString password,
                                              QList<QDateTime> dates, GenesisLimits limits = {});

// The address of one day's bell schedule (the day's local date, "MM/dd/yyyy").
QString bellScheduleURL(const QString &host, const QString &studentID, const QDateTime &day);

// "2026-27" for a day from August 2026 to July 2027.
QString schoolYearOf(const QDate &day);

} // namespace Genesis
