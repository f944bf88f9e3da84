#pragma once

#include "models/Schedule.h"

#include <QDateTime>

#include <optional>

// Where one moment falls in one school day.
struct ScheduleStatus {
    enum class Kind { beforeSchool, inBlock, passing, lunch, noSchool, afterSchool };

    Kind kind = Kind::noSchool;
    // beforeSchool: the first block; inBlock: the current block.
    std::optional<BellBlock> block;
    // inBlock: the following block (none for the last one); passing and lunch: the block after the gap.
    std::optional<BellBlock> next;
    // passing and lunch: the end of the block before the gap.
    std::optional<QDateTime> from;

    static ScheduleStatus beforeSchool(const BellBlock &first);
    static ScheduleStatus inBlock(const BellBlock &current, const std::optional<BellBlock> &next);
    static ScheduleStatus passing(const BellBlock &next, const QDateTime &from);
    static ScheduleStatus lunch(const BellBlock &next, const QDateTime &from);
    static ScheduleStatus noSchool();
    static ScheduleStatus afterSchool();

    // The status of `moment` in `day`, its blocks taken in list order. A block's
    // start belongs to it and its end does not; the gap after the block numbered 3
    // is lunch, every other gap passing time.
    static ScheduleStatus at(const QDateTime &moment, const DaySchedule &day);

    bool operator==(const ScheduleStatus &) const = default;
};
