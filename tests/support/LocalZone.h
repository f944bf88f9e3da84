#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

// Moves this process to another time zone for one scope, as the computer's own
// zone changing would (travel, a new setting); the test environment's zone
// comes back at the end.
struct LocalZone {
    explicit LocalZone(const char *zone)
        : previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        ::tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", previous);
        ::tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;
    QByteArray previous;
};
