#pragma once

#include <QDateTime>
#include <QString>

// How long ago (or ahead) a moment is, in the named English forms a chat list
// shows: "now", "12 seconds ago", "1 minute ago", "3 hours ago", "yesterday",
// "2 days ago", "last week", "3 weeks ago", "last month", "last year", and
// "tomorrow", "in 2 hours", "next week" ahead. Only the largest calendar unit
// that differs is named, counted in whole units in the local time zone, so
// 23 hours ago is "23 hours ago" and 25 hours ago is "yesterday".
namespace RelativeTime {

QString named(const QDateTime &moment, const QDateTime &now);

// The first instant after `now` at which named(moment, ...) reads differently,
// so a list can redraw its times just when they change. A moment still ahead
// gets a second from now.
QDateTime nextChange(const QDateTime &moment, const QDateTime &now);

} // namespace RelativeTime
