/*
 * Answers "now" from one replaceable function held for the whole process.
 */
#include "Clock.h"

namespace {
std::function<QDateTime()> &source()
{
    // Built on first use, so static initializers elsewhere can call it.
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

namespace Clock {

QDateTime now()
{
    if (source())
        return source()();
    return QDateTime::currentDateTime();
}

void setNowFunction(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

void setFixedNow(const QDateTime &instant)
{
    source() = [instant] { return instant; };
}

} // namespace Clock
