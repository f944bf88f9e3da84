/*
 * Sorts a moment into one status for a school day. The at() method settles the edges of the day
 * first, then walks the blocks once in list order and passes the first match to a factory that
 * fills only the fields its kind uses.
 */
#include "data/ScheduleStatus.h"

ScheduleStatus ScheduleStatus::beforeSchool(const BellBlock &first)
{
    return {Kind::beforeSchool, first, std::nullopt, std::nullopt};
}

ScheduleStatus ScheduleStatus::inBlock(const BellBlock &current, const std::optional<BellBlock> &next)
{
    return {Kind::inBlock, current, next, std::nullopt};
}

ScheduleStatus ScheduleStatus::passing(const BellBlock &next, const QDateTime &from)
{
    return {Kind::passing, std::nullopt, next, from};
}

ScheduleStatus ScheduleStatus::lunch(const BellBlock &next, const QDateTime &from)
{
    return {Kind::lunch, std::nullopt, next, from};
}

ScheduleStatus ScheduleStatus::noSchool()
{
    return {Kind::noSchool, std::nullopt, std::nullopt, std::nullopt};
}

ScheduleStatus ScheduleStatus::afterSchool()
{
    return {Kind::afterSchool, std::nullopt, std::nullopt, std::nullopt};
}

ScheduleStatus ScheduleStatus::at(const QDateTime &moment, const DaySchedule &day)
{
    const QList<BellBlock> &blocks = day.blocks;
    // The first() and last() calls below need a non-empty list.
    if (blocks.isEmpty())
        return noSchool();
    if (moment < blocks.first().start)
        return beforeSchool(blocks.first());
    // The block listed last ends the day, even when an earlier one runs longer.
    if (moment >= blocks.last().end)
        return afterSchool();
    // With blocks 8:00-8:50 and 8:55-9:45, the moment 8:50 is past the first block and falls in
    // its gap, so `from` is 8:50, while 8:55 is already inside the second.
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const BellBlock &block = blocks[i];
        const bool hasNext = i + 1 < blocks.size();
        if (moment >= block.start && moment < block.end)
            return inBlock(block, hasNext ? std::optional(blocks[i + 1]) : std::nullopt);
        // Back-to-back blocks leave no gap, since the end of one equals the start of the next.
        if (hasNext && moment >= block.end && moment < blocks[i + 1].start) {
            return DaySchedule::isLunchGap(block) ? lunch(blocks[i + 1], block.end)
                                                  : passing(blocks[i + 1], block.end);
        }
    }
    // Only overlapping or inverted blocks leave a moment in neither a block nor a gap.
    return afterSchool();
}
