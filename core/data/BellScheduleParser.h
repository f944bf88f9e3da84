#pragma once

#include "models/Schedule.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace GenesisParser {

// One day of the portal's bell schedule: a block per usable "tr.listrow" row (a
// label and two times in the first cell; course, teacher and "Room:" in the
// second), sorted by start, and the "X Day Schedule" letter when there is a
// block. Block times are placed on the day of `date` in `calendar`. Never
// throws: an unusable page gives a day without blocks and without a letter.
DaySchedule parseBellSchedule(const QString &html, const QDateTime &date,
                              const QTimeZone &calendar = QTimeZone::systemTimeZone());

} // namespace GenesisParser
