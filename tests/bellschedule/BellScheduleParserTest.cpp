/*
 * Feeds small HTML pages to the bell schedule parser and checks the day letter and the blocks that
 * come out. The helpers build the markup: a title, then a table whose rows hold the label and
 * times in the first cell and the course, teacher and room in the second. The page gives times
 * without a date, so the parser joins them to the calendar day of the moment passed in. A row it
 * cannot use gives no block, and a page with no usable row gives no letter.
 */
#include "data/BellScheduleParser.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Both cells go in through a single arg call, so a percent sign followed by a digit in the first
// cell is not taken for a place marker.
QString row(const QString &first, const QString &second)
{
    return QStringLiteral("<tr class=\"listrow\"><td>%1</td><td>%2</td></tr>").arg(first, second);
}

QString page(const QString &title, const QStringList &rows)
{
    return QStringLiteral("<html><body><div>%1</div><table class=\"list\">%2</table></body></html>")
        .arg(title, rows.join(QString()));
}

// A usable pair of cells shared by several tests. The times differ in the case of am and AM, and
// the room in the second cell ends in a term code that the parser should cut off.
const QString period1 = QStringLiteral("<div>Period 1</div><div>7:45 am</div><div>8:40 AM</div>");
const QString biology = QStringLiteral("<b>AP Biology</b> Chen, Lena Room: 204 FY");

QDateTime day()
{
    return TestEnvironment::local(2026, 12, 16);
}

TEST(BellScheduleParser, ReadsLetterAndBlocksInStartOrder)
{
    // The rows come in the wrong order, Period 2 first, so the result shows a sort by start time.
    // The second row also has a time with no space before PM, and no-break spaces in the course
    // and teacher that must come out as plain ones.
    const DaySchedule schedule = GenesisParser::parseBellSchedule(
        page(QStringLiteral("B Day Schedule"),
             {row(QStringLiteral("<div>Period 2</div><div>1:05 PM</div><div>1:50PM</div>"),
                  QStringLiteral("<b>US&nbsp;History</b> Ortiz,&nbsp;Miguel Room: Gym MP3")),
              row(period1, biology)}),
        day());
    EXPECT_EQ(schedule.date, day());
    EXPECT_EQ(schedule.letter, std::optional<QString>(QStringLiteral("B")));
    ASSERT_EQ(schedule.blocks.size(), 2);
    // "204 FY" becomes "204", and in the next block "Gym MP3" becomes "Gym".
    EXPECT_EQ(schedule.blocks[0], (BellBlock{QStringLiteral("Period 1"), TestEnvironment::local(2026, 12, 16, 7, 45),
                                             TestEnvironment::local(2026, 12, 16, 8, 40), QStringLiteral("AP Biology"),
                                             QStringLiteral("Chen, Lena"), QStringLiteral("204")}));
    EXPECT_EQ(schedule.blocks[1], (BellBlock{QStringLiteral("Period 2"), TestEnvironment::local(2026, 12, 16, 13, 5),
                                             TestEnvironment::local(2026, 12, 16, 13, 50), QStringLiteral("US History"),
                                             QStringLiteral("Ortiz, Miguel"), QStringLiteral("Gym")}));
}

TEST(BellScheduleParser, LetterNeedsACapitalAndABlock)
{
    struct Case {
        const char *name;
        QString html;
        std::optional<QString> letter;
    };
    // The second case has a proper title, but its row holds a label and no times, so there is no
    // block and the letter is withheld.
    const QList<Case> cases = {
        {"lower-case letter", page(QStringLiteral("b Day Schedule"), {row(period1, biology)}), std::nullopt},
        {"no usable row", page(QStringLiteral("A Day Schedule"), {row(QStringLiteral("<div>Period 1</div>"), biology)}),
         std::nullopt},
        {"first letter wins", page(QStringLiteral("C Day Schedule, then D Day Schedule"), {row(period1, biology)}),
         QStringLiteral("C")},
        {"not a page", QStringLiteral("\x01\x02 garbage <<<"), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GenesisParser::parseBellSchedule(c.html, day()).letter, c.letter) << c.name;
}

TEST(BellScheduleParser, RowCases)
{
    struct Case {
        const char *name;
        QString first;
        QString second;
        // nullopt: the row gives no block; else start "hh:mm", end, course, teacher, room
        std::optional<QStringList> block;
    };
    const QString room = QStringLiteral("<b>AP Biology</b> Chen, Lena Room: 204");
    // At twelve o'clock AM means hour 0 and PM means hour 12. A time needs an AM or PM and no
    // seconds, so in the "no marker, seconds" case only 8:40AM is left, and one time is not enough
    // for a block. Q5 stays in "101 Q5", and FY stays when it is all the room has. "Room:" is
    // matched with its capital, or the words remain in the teacher. The course is taken off the
    // teacher text only when it stands at the front.
    const QList<Case> cases = {
        {"noon and midnight", QStringLiteral("<div>P</div><div>12:15 AM</div><div>12:00 PM</div>"), room,
         QStringList{"00:15", "12:00", "AP Biology", "Chen, Lena", "204"}},
        {"three times: first two", QStringLiteral("<div>P</div><div>7:45AM</div><div>8:40AM</div><div>9:00AM</div>"), room,
         QStringList{"07:45", "08:40", "AP Biology", "Chen, Lena", "204"}},
        {"a line that is no time", QStringLiteral("<div>P</div><div>Advisory</div><div>7:45AM</div><div>8:40AM</div>"), room,
         QStringList{"07:45", "08:40", "AP Biology", "Chen, Lena", "204"}},
        {"no marker, seconds", QStringLiteral("<div>P</div><div>7:45</div><div>7:45:00 AM</div><div>8:40AM</div>"), room,
         std::nullopt},
        {"empty label", QStringLiteral("<div></div><div>7:45AM</div><div>8:40AM</div>"), room, std::nullopt},
        {"room with term code", period1, QStringLiteral("<b>AP Biology</b> Chen, Lena Room: 101 Q5"),
         QStringList{"07:45", "08:40", "AP Biology", "Chen, Lena", "101 Q5"}},
        {"room only a term code", period1, QStringLiteral("<b>AP Biology</b> Chen, Lena Room: FY"),
         QStringList{"07:45", "08:40", "AP Biology", "Chen, Lena", "FY"}},
        {"no room marker", period1, QStringLiteral("<b>AP Biology</b> Chen, Lena room: 12"),
         QStringList{"07:45", "08:40", "AP Biology", "Chen, Lena room: 12", ""}},
        {"course then room", period1, QStringLiteral("<b>AP Biology</b>Room: 12"),
         QStringList{"07:45", "08:40", "AP Biology", "", "12"}},
        {"no bold", period1, QStringLiteral("AP Biology Chen, Lena Room: 12"),
         QStringList{"07:45", "08:40", "", "AP Biology Chen, Lena", "12"}},
        {"bold not first", period1, QStringLiteral("Lab <b>AP Biology</b> Chen Room: 12"),
         QStringList{"07:45", "08:40", "AP Biology", "Lab AP Biology Chen", "12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DaySchedule schedule = GenesisParser::parseBellSchedule(page(QString(), {row(c.first, c.second)}), day());
        if (!c.block) {
            EXPECT_TRUE(schedule.blocks.isEmpty());
            continue;
        }
        // A failed ASSERT leaves the whole test, so the cases after it would not run; it has to
        // come before blocks[0] is read.
        ASSERT_EQ(schedule.blocks.size(), 1);
        const BellBlock &block = schedule.blocks[0];
        // The times are compared as 24-hour text, in the order the case table uses, so one
        // comparison covers the five fields.
        const QStringList got = {block.start.time().toString(QStringLiteral("HH:mm")),
                                 block.end.time().toString(QStringLiteral("HH:mm")), block.course, block.teacher, block.room};
        EXPECT_EQ(got, *c.block);
        EXPECT_EQ(block.start.date(), day().date());
    }
    // Built by hand because row() writes two cells; with a single cell, even a good label and good
    // times give no block.
    const QString single = QStringLiteral("<tr class=\"listrow\"><td>%1</td></tr>").arg(period1);
    EXPECT_TRUE(GenesisParser::parseBellSchedule(page(QString(), {single}), day()).blocks.isEmpty());
}

// In the United States clocks go forward on 8 March 2026. In such a zone, midnight plus 7 hours 45
// minutes would read 8:45, so the start has to be set as a wall-clock time on that day.
TEST(BellScheduleParser, TimesLandOnTheLocalDayOfTheDate)
{
    // A late evening point in time still means its own calendar day.
    const DaySchedule schedule = GenesisParser::parseBellSchedule(
        page(QStringLiteral("A Day Schedule"), {row(period1, biology)}), TestEnvironment::local(2026, 3, 8, 23, 30));
    ASSERT_EQ(schedule.blocks.size(), 1);
    EXPECT_EQ(schedule.blocks[0].start, TestEnvironment::local(2026, 3, 8, 7, 45));
}

} // namespace
