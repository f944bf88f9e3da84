#pragma once

#include "models/Schedule.h"

#include <QDateTime>
#include <QString>

namespace GenesisParser {

// One day of the portal's daily bell-schedule page: its rotation letter ("B Day
// Schedule") and one block per "tr.listrow" row whose first cell holds the label
// and two readable times ("7:45 AM") and whose second cell holds the course in bold,
// the teacher and "Room:" with the room. Times are placed on the local day of
// `date`, which the result keeps unchanged. Never fails: an unusable page gives a
// day without blocks, and a day without blocks never has a letter.
DaySchedule parseBellSchedule(const QString &html, const QDateTime &date);

} // namespace GenesisParser
