// Bell-schedule pages under tests/fixtures/portal/bell/, each with its expected
// reading beside it (<case>.html.json), plus the day-level rules.

#include "data/BellScheduleParser.h"

#include "support/FixtureSnapshot.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QDateTime kDay = TestEnvironment::local(2026, 9, 14);

QString readPage(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// Local times with their offset, so a reviewer reads the page's own times.
QJsonValue reading(const DaySchedule &day)
{
    QJsonArray blocks;
    for (const BellBlock &block : day.blocks) {
        blocks.append(QJsonObject{{"name", block.name},
                                  {"start", block.start.toLocalTime().toString(Qt::ISODate)},
                                  {"end", block.end.toLocalTime().toString(Qt::ISODate)},
                                  {"course", block.course},
                                  {"teacher", block.teacher},
                                  {"room", block.room}});
    }
    return QJsonObject{{"letter", day.letter ? QJsonValue(*day.letter) : QJsonValue()}, {"blocks", blocks}};
}

class BellSchedulePage : public ::testing::TestWithParam<std::string> {};

TEST_P(BellSchedulePage, ReadsAsExpected)
{
    const DaySchedule day = GenesisParser::parseBellSchedule(readPage(GetParam()), kDay);
    EXPECT_EQ(day.date, kDay);
    EXPECT_TRUE(FixtureSnapshot::matchesExpected(QString::fromStdString(GetParam()), reading(day)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BellSchedulePage,
                         ::testing::ValuesIn(FixtureSnapshot::inputs(QStringLiteral("portal/bell"))),
                         [](const auto &info) { return FixtureSnapshot::caseName(info.param); });

} // namespace

TEST(BellScheduleParser, FixtureFolderHasCases)
{
    EXPECT_GE(FixtureSnapshot::inputs(QStringLiteral("portal/bell")).size(), 5u);
}

TEST(BellScheduleParser, TimesArePlacedOnTheGivenDayInTheCalendar)
{
    const QString page = QStringLiteral("<table><tr class=listrow><td><div>P1</div><div>7:45 AM</div>"
                                        "<div>1:05 PM</div></td><td><b>Art</b></td></tr></table>");
    // The date need not be the start of the day; it is kept as given.
    const QDateTime afternoon = TestEnvironment::local(2026, 9, 14, 15, 30);
    const DaySchedule day = GenesisParser::parseBellSchedule(page, afternoon);
    EXPECT_EQ(day.date, afternoon);
    ASSERT_EQ(day.blocks.size(), 1);
    EXPECT_EQ(day.blocks[0].start, TestEnvironment::local(2026, 9, 14, 7, 45));
    EXPECT_EQ(day.blocks[0].end, TestEnvironment::local(2026, 9, 14, 13, 5));
    EXPECT_FALSE(day.letter);
}

TEST(BellScheduleParser, ClockChangeDaysKeepTheirWallTimes)
{
    // The night the clocks go back: 1:30 AM happens twice, the first one counts;
    // the night they go forward: 2:30 AM does not exist, 3:00 AM stands in.
    const QString page = QStringLiteral("<table><tr class=listrow><td><div>P0</div><div>1:30 AM</div>"
                                        "<div>2:30 AM</div></td><td><b>Art</b></td></tr></table>");
    const DaySchedule back = GenesisParser::parseBellSchedule(page, TestEnvironment::local(2026, 11, 1));
    ASSERT_EQ(back.blocks.size(), 1);
    EXPECT_EQ(back.blocks[0].start.toUTC(), QDateTime(QDate(2026, 11, 1), QTime(5, 30), QTimeZone::utc()));

    const DaySchedule forward = GenesisParser::parseBellSchedule(page, TestEnvironment::local(2026, 3, 8));
    ASSERT_EQ(forward.blocks.size(), 1);
    EXPECT_EQ(forward.blocks[0].start, TestEnvironment::local(2026, 3, 8, 1, 30));
    EXPECT_EQ(forward.blocks[0].end.toUTC(), QDateTime(QDate(2026, 3, 8), QTime(7, 0), QTimeZone::utc()));
}
