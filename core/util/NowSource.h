#pragma once

#include <QDateTime>

#include <functional>

// A wall clock. Every "now" the program reads comes from one handed in, so a test
// fixes the time by handing in its own.
using NowSource = std::function<QDateTime()>;

// `now` itself; the system clock when it is empty.
NowSource orSystemClock(NowSource now);
