#pragma once

#include <QDateTime>

#include <functional>

// The one source of "now" for the whole program. Tests replace it to fix the time.
namespace Clock {

QDateTime now();

// Replaces the source of "now"; an empty function restores the system clock.
void setNowFunction(std::function<QDateTime()> source);

// Fixes "now" at one instant (tests).
void setFixedNow(const QDateTime &instant);

} // namespace Clock
