/*
 * Tests the texts of the Today page: the countdown, the line about the next school day and the
 * line about the next block. Bell blocks and days are built by hand in New York time, and a fresh
 * test profile supplies the settings that choose the clock style. The current moment is passed in
 * where a text depends on it, so the results don't hang on the real date.
 */
#include "support/TestProfile.h"
#include "views/today/TodayFormat.h"

#include <QTimeZone>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

const QTimeZone newYork("America/New_York");
const QLocale us(QLocale::English, QLocale::UnitedStates);

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), newYork);
}

// The end is fixed at 80 minutes after the start, which sets the gap to the following block in the
// nextLine test.
BellBlock block(const QString &name, const QDateTime &start, const QString &course, const QString &room = {})
{
    BellBlock b;
    b.name = name;
    b.start = start;
    b.end = start.addSecs(80 * 60);
    b.course = course;
    b.room = room;
    return b;
}

} // namespace

TEST(TodayFormatTest, ClockRoundsUpInBothForms)
{
    // Each form rounds up on its own: 3540.1 seconds becomes 3541, or 59:01, but 60 whole minutes,
    // or 1:00 h. Hours run on past a day, as 90000 seconds gives 25:00:00. Negative, non-finite
    // and absurdly large values all read as zero.
    const struct {
        double seconds;
        const char *withSeconds, *minutes;
    } cases[] = {
        {1394, "23:14", "24 min"},   {59.2, "1:00", "1 min"},      {60.4, "1:01", "2 min"},
        {3540, "59:00", "59 min"},   {3540.1, "59:01", "1:00 h"},  {3599.5, "1:00:00", "1:00 h"},
        {3600, "1:00:00", "1:00 h"}, {7322, "2:02:02", "2:03 h"},  {0, "0:00", "0 min"},
        {-5, "0:00", "0 min"},       {90000, "25:00:00", "25:00 h"},
        {std::nan(""), "0:00", "0 min"},
        {std::numeric_limits<double>::infinity(), "0:00", "0 min"},
        {-std::numeric_limits<double>::infinity(), "0:00", "0 min"},
        {1e300, "0:00", "0 min"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TodayFormat::clock(c.seconds, true), QString::fromUtf8(c.withSeconds)) << c.seconds;
        EXPECT_EQ(TodayFormat::clock(c.seconds, false), QString::fromUtf8(c.minutes)) << c.seconds;
    }
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    EXPECT_EQ(TodayFormat::clock(1394, appSettings), QStringLiteral("23:14")) << "seconds are on by default";
}

TEST(TodayFormatTest, NextSchoolDayLine)
{
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    const QList<DaySchedule> days = {
        DaySchedule(at(2026, 3, 8), QStringLiteral("A"), {}),
        DaySchedule(at(2026, 3, 9), QStringLiteral("A"), {block("Block 1", at(2026, 3, 9, 7, 45), "Chemistry")}),
        DaySchedule(at(2026, 3, 10), QStringLiteral("B"), {block("Block 1", at(2026, 3, 10, 7, 20), "Spanish 2")}),
    };
    // Sunday of the spring clock change: Monday is the next calendar day.
    EXPECT_EQ(TodayFormat::nextSchoolDayLine(at(2026, 3, 8, 12), days, at(2026, 3, 8, 12), appSettings, us),
              QStringLiteral("Tomorrow is A Day. First up: Chemistry at 7:45 AM."));
    // From Monday, viewed on Saturday: the weekday's name.
    EXPECT_EQ(TodayFormat::nextSchoolDayLine(at(2026, 3, 9, 14), days, at(2026, 3, 7, 9), appSettings, us),
              QStringLiteral("Tuesday is B Day. First up: Spanish 2 at 7:20 AM."));
    // No listed day follows 10 March, so there is no line at all rather than an empty one.
    EXPECT_EQ(TodayFormat::nextSchoolDayLine(at(2026, 3, 10, 14), days, at(2026, 3, 10, 14), appSettings, us), std::nullopt);

    // Without a letter the sentence shrinks to the weekday alone. Seen from Thursday 5 March,
    // Monday is too far off to be called tomorrow.
    DaySchedule noLetter(at(2026, 3, 9), std::nullopt, {block("Block 1", at(2026, 3, 9, 7, 45), "Chemistry")});
    // `appSettings` was made before this write and must still pick up the new value.
    AppSettings::setBool(profile.profile().settings(), AppSettings::Key::use24Hour, true);
    EXPECT_EQ(TodayFormat::nextSchoolDayLine(at(2026, 3, 5, 12), {noLetter}, at(2026, 3, 5, 12), appSettings, us),
              QStringLiteral("Monday. First up: Chemistry at 07:45."));
}

TEST(TodayFormatTest, NextLine)
{
    TestProfile profile;
    Settings appSettings{profile.profile().settings()};
    const BellBlock third = block("Block 3", at(2025, 10, 15, 10, 40), "English 9");
    const BellBlock fourth = block("Block 4", at(2025, 10, 15, 12, 22), "World History", "122");
    // Block 3 ends at 12:00, 22 minutes before Block 4, and the line mentions lunch. Block 2 below
    // ends at 10:20, 20 minutes before Block 3, and it does not.
    EXPECT_EQ(TodayFormat::nextLine(fourth, third, appSettings),
              QStringLiteral("Next: Block 4 · World History in Room 122, after lunch at 12:22 PM"));
    const BellBlock second = block("Block 2", at(2025, 10, 15, 9, 0), "Biology Honors");
    EXPECT_EQ(TodayFormat::nextLine(block("Block 3", at(2025, 10, 15, 10, 40), "English 9"), second, appSettings),
              QStringLiteral("Next: Block 3 · English 9, at 10:40 AM"));
}
