/*
 * Substitutes the system's local time for an empty clock function.
 */
#include "NowSource.h"

NowSource orSystemClock(NowSource now)
{
    if (now)
        return now;
    return [] { return QDateTime::currentDateTime(); };
}
