/*
 * Tests how a homework note is worded in a list row, how ticking a row reaches the store and its
 * file, and which notes count as due on a given day. Small helpers build moments in New York time
 * and notes around them, and the tests pass these to the formatter or the models. The ticking test
 * compares the file's bytes before and after a demo change, so its steps depend on their order.
 */
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/QtPrinting.h"
#include "support/TestProfile.h"
#include "views/homework/HomeworkRowFormat.h"
#include "views/homework/HomeworkRowsModel.h"
#include "views/today/DueHomeworkModel.h"
#include "design/ViewTint.h"

#include "util/FileIO.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QTimeZone newYork("America/New_York");

QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), newYork);
}

// Each note gets a fresh id and is given on 14 October 2025, so a test about the given day has to
// overwrite `date` itself.
HomeworkEntry note(const QString &course, std::optional<QDateTime> due, bool done = false)
{
    HomeworkEntry e;
    e.id = QUuid::createUuid();
    e.course = course;
    e.date = at(2025, 10, 14);
    e.created = at(2025, 10, 14, 16);
    e.due = std::move(due);
    e.bullets = {course + QStringLiteral(" work")};
    e.done = done;
    return e;
}

} // namespace

TEST(HomeworkRowTest, DueLabelsCountCalendarDays)
{
    const QDateTime noon = at(2025, 10, 15, 12);
    // Dates decide, not hours: 16 October at 23:00 is 35 hours after noon and still Tomorrow,
    // while 14 October at 23:00 is only 13 hours back and already Overdue. A done note keeps the
    // Overdue label but loses the red. The date stays empty when the label already is the date or
    // none is set.
    const struct {
        std::optional<QDateTime> due;
        bool done;
        const char *label;
        ViewTint::Value colour;
        const char *date;
    } cases[] = {
        {at(2025, 10, 15), false, "Today", ViewTint::Orange, "Wed 10/15"},
        {at(2025, 10, 16, 23), false, "Tomorrow", ViewTint::Orange, "Thu 10/16"},
        {at(2025, 10, 14, 23), false, "Overdue", ViewTint::Red, "Tue 10/14"},
        {at(2025, 10, 14), true, "Overdue", ViewTint::SecondaryLabel, "Tue 10/14"},
        {at(2025, 10, 17), false, "Fri 10/17", ViewTint::Label, ""},
        {std::nullopt, false, "No date", ViewTint::SecondaryLabel, ""},
    };
    for (const auto &c : cases) {
        const auto due = HomeworkRowFormat::due(note(QStringLiteral("X"), c.due, c.done), noon);
        EXPECT_EQ(due.label, QString::fromUtf8(c.label));
        EXPECT_EQ(due.colour, c.colour) << c.label;
        EXPECT_EQ(due.date, QString::fromUtf8(c.date)) << c.label;
    }
    // The 23-hour Sunday of the spring clock change still counts as one day.
    EXPECT_EQ(HomeworkRowFormat::due(note(QStringLiteral("X"), at(2026, 3, 9)), at(2026, 3, 8, 23)).label,
              QStringLiteral("Tomorrow"));
    // Both pairs lie one hour apart: 23:00 to midnight enters a new date, midnight to 01:00 does
    // not.
    EXPECT_EQ(HomeworkRowFormat::due(note(QStringLiteral("X"), at(2026, 3, 9, 1)), at(2026, 3, 9, 0)).label,
              QStringLiteral("Today"));
}

// The file keeps its moments in UTC. A note given late in the evening here is
// already the next day there, as every day given east of Greenwich is: the row
// names the day it was given here, before and after the file.
TEST(HomeworkRowTest, GivenDayIsTheLocalDayOfANoteReadBack)
{
    TestProfile profile{at(2025, 10, 15, 12)};
    const Homework files(profile.profile());
    HomeworkEntry written = note(QStringLiteral("Biology"), at(2025, 10, 17));
    // 21:00 in New York on 14 October is 01:00 UTC on 15 October, so a row naming the UTC day
    // would say Wed 10/15.
    written.date = at(2025, 10, 14, 21);
    files.save({written}, profile.clock().now());
    FileIO::waitForWrites();
    const QList<HomeworkEntry> read = files.load();
    ASSERT_EQ(read.size(), 1);
    for (const HomeworkEntry &entry : {written, read.first()}) {
        EXPECT_EQ(HomeworkRowFormat::given(entry, at(2025, 10, 15, 12)), QStringLiteral("Given Tue 10/14"));
        EXPECT_EQ(HomeworkRowFormat::due(entry, at(2025, 10, 15, 12)).label, QStringLiteral("Fri 10/17"));
    }
}

// Without its year a date reads as the nearest one of its month and day: a note
// due in January 2028, seen in December 2026, would pass for one due in three
// weeks. Dates that far off carry their year; the coming January does not.
TEST(HomeworkRowTest, FarDatesCarryTheirYear)
{
    // 14 May 2027, 148 days ahead, goes without its year, while 10 June 2027, 175 days ahead,
    // carries it. Looking back, 1 June 2026 needs none although it is 199 days past, as it lies in
    // the current year.
    const QDateTime december = at(2026, 12, 17, 12);
    const struct {
        QDateTime due;
        const char *label;
        const char *date;
    } cases[] = {
        {at(2027, 1, 8), "Fri 1/8", ""},
        {at(2028, 1, 8), "Sat 1/8/2028", ""},
        {at(2027, 6, 11), "Fri 6/11/2027", ""},
        {at(2027, 6, 10), "Thu 6/10/2027", ""},
        {at(2027, 5, 14), "Fri 5/14", ""},
        {at(2026, 12, 18), "Tomorrow", "Fri 12/18"},
        {at(2025, 12, 18), "Overdue", "Thu 12/18/2025"},
        {at(2026, 6, 1), "Overdue", "Mon 6/1"},
    };
    for (const auto &c : cases) {
        const auto due = HomeworkRowFormat::due(note(QStringLiteral("X"), c.due), december);
        EXPECT_EQ(due.label, QString::fromUtf8(c.label)) << c.label;
        EXPECT_EQ(due.date, QString::fromUtf8(c.date)) << c.label;
    }
    // The given text comes from `date`, so the missing due date plays no part. The day is 198 days
    // back from 1 July 2026, and 21 days back from 5 January.
    HomeworkEntry lastYear = note(QStringLiteral("X"), std::nullopt);
    lastYear.date = at(2025, 12, 15);
    EXPECT_EQ(HomeworkRowFormat::given(lastYear, at(2026, 7, 1, 12)), QStringLiteral("Given Mon 12/15/2025"));
    EXPECT_EQ(HomeworkRowFormat::given(lastYear, at(2026, 1, 5, 12)), QStringLiteral("Given Mon 12/15"));
}

TEST(HomeworkRowTest, TickingSavesTheListOnceOutsideTheDemo)
{
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile{at(2025, 10, 15, 12)};
    BrevantStore store{profile.profile(), keyring, clock};
    const HomeworkEntry first = note(QStringLiteral("Biology"), at(2025, 10, 15));
    store.homeworkStore().setEntries({first});
    HomeworkRowsModel rows;
    rows.setStore(&store);
    rows.setEntries(store.homeworkStore().entries(), profile.clock().now());
    rows.toggle(0);
    EXPECT_TRUE(store.homeworkStore().entries().first().done);
    const QList<HomeworkEntry> saved = store.homeworkStore().files().load();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().done);

    // The bytes are read straight from the file, so pending writes must finish first. This copy is
    // the reference for the demo part below.
    FileIO::waitForWrites();
    QFile file(store.homeworkStore().files().file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    store.startDemo();
    const QList<HomeworkEntry> demo = store.homeworkStore().entries();
    ASSERT_FALSE(demo.isEmpty());
    // The demo has replaced the store's entries, so the rows are filled again before row 0 is
    // toggled.
    rows.setEntries(demo, profile.clock().now());
    rows.toggle(0);
    EXPECT_NE(store.homeworkStore().entries().first().done, demo.first().done);
    FileIO::waitForWrites();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "demo notes change in memory only";
}

TEST(DueHomeworkTest, DueOnTheDayAndOverdueOnlyToday)
{
    const QDateTime noon = at(2025, 10, 15, 12);
    // The list is not in due order, so the result also checks the sorting: 13 October, then 07:00
    // and 08:00 on the 15th. Both hours have passed by noon, yet the notes still belong to the
    // day.
    const QList<HomeworkEntry> homework = {
        note(QStringLiteral("Late"), at(2025, 10, 13)),   note(QStringLiteral("Due today"), at(2025, 10, 15, 8)),
        note(QStringLiteral("Done"), at(2025, 10, 15), true), note(QStringLiteral("Undated"), std::nullopt),
        note(QStringLiteral("Friday"), at(2025, 10, 17)), note(QStringLiteral("Earlier today"), at(2025, 10, 15, 7)),
    };
    QStringList today;
    for (const HomeworkEntry &e : DueHomeworkModel::due(homework, noon.date(), noon))
        today << e.course;
    EXPECT_EQ(today, (QStringList{"Late", "Earlier today", "Due today"}));
    // The current moment is still Wednesday, so the overdue note must not be carried into Friday's
    // list.
    const auto friday = DueHomeworkModel::due(homework, QDate(2025, 10, 17), noon);
    ASSERT_EQ(friday.size(), 1);
    EXPECT_EQ(friday.first().course, QStringLiteral("Friday"));
}

TEST(DueHomeworkTest, DemoDays)
{
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile{at(2025, 10, 15, 12)};
    BrevantStore store{profile.profile(), keyring, clock};
    store.startDemo();
    DueHomeworkModel model;
    model.setStore(&store);
    model.setDate(at(2025, 10, 15));
    EXPECT_EQ(model.rows()->count(), 0);
    EXPECT_EQ(model.emptyText(), QStringLiteral("Nothing due. Nice."));
    EXPECT_EQ(model.title(), QStringLiteral("Homework due today"));
    // The same model moves from day to day, so setDate must renew both title and rows.
    model.setDate(at(2025, 10, 16));
    EXPECT_EQ(model.title(), QStringLiteral("Homework due this day"));
    ASSERT_EQ(model.rows()->count(), 1);
    EXPECT_EQ(model.rows()->entries().first().course, QStringLiteral("Biology Honors"));
    model.setDate(at(2025, 10, 17));
    QStringList friday;
    for (const HomeworkEntry &e : model.rows()->entries())
        friday << e.course;
    EXPECT_EQ(friday, (QStringList{"Honors Geometry", "English 9"}));
}
