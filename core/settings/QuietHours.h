#pragma once

#include <QDateTime>

// When notifications stay silent. Hours are 0 to 23; a span whose start is
// after its end wraps past midnight, and equal hours make an empty span.
struct QuietHours {
    bool enabled = false;
    int startHour = 22;
    int endHour = 7;
    bool skipWeekends = false;

    // Whether `at` (taken in the system time zone) falls in quiet time.
    // Weekend skipping makes all of Saturday and Sunday quiet even when disabled.
    bool isQuiet(const QDateTime &at) const;

    bool operator==(const QuietHours &) const = default;
};
