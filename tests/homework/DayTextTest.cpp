#include "models/Models.h"
#include "support/DefaultLocale.h"
#include "support/TestEnvironment.h"
#include "util/DayText.h"

#include <gtest/gtest.h>

// The short date follows the user's locale in arrangement only: weekday,
// numeric month and day, never a year or a month name. The C locale (no LANG)
// keeps the portal's "Wed 12/16" instead of its own "16 Dec 2025".
TEST(DayTextTest, ShortDateIsArrangedByTheLocale)
{
    const struct {
        QLocale locale;
        const char *tuesday; // 2025-12-16
        const char *sunday;  // 2025-10-05
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Tue 12/16", "Sun 10/5"},
        {QLocale::c(), "Tue 12/16", "Sun 10/5"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Tue 16/12", "Sun 5/10"},
        {QLocale(QLocale::German, QLocale::Germany), "Di. 16.12.", "So. 5.10."},
        {QLocale(QLocale::Japanese, QLocale::Japan), "12/16(\u706b)", "10/5(\u65e5)"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "tis 12-16", "sön 10-5"},
    };
    for (const auto &c : cases) {
        DefaultLocale pinned(c.locale);
        EXPECT_EQ(DayText::shortDate(QDate(2025, 12, 16)), QString::fromUtf8(c.tuesday)) << c.locale.name().toStdString();
        EXPECT_EQ(DayText::shortDate(QDate(2025, 10, 5)), QString::fromUtf8(c.sunday)) << c.locale.name().toStdString();
        EXPECT_EQ(DayText::shortDate(QDate()), QString()) << c.locale.name().toStdString();
    }
}

// Read against today, a short date takes its year only where it would otherwise
// be read as another day (more than six months off), in the locale's own
// arrangement of its short date, the year in full.
TEST(DayTextTest, ShortDateTakesItsYearWhenFarFromToday)
{
    const QDate today(2026, 12, 17);
    const struct {
        QLocale locale;
        const char *far;  // 2028-01-08
        const char *near; // 2027-01-08
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Sat 1/8/2028", "Fri 1/8"},
        {QLocale::c(), "Sat 1/8/2028", "Fri 1/8"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Sat 8/1/2028", "Fri 8/1"},
        {QLocale(QLocale::German, QLocale::Germany), "Sa. 8.1.2028", "Fr. 8.1."},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2028/1/8(\u571f)", "1/8(\u91d1)"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "l\u00f6r 2028-1-8", "fre 1-8"},
    };
    for (const auto &c : cases) {
        DefaultLocale pinned(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DayText::shortDate(QDate(2028, 1, 8), today), QString::fromUtf8(c.far));
        EXPECT_EQ(DayText::shortDate(QDate(2027, 1, 8), today), QString::fromUtf8(c.near));
        EXPECT_EQ(DayText::shortDate(QDate(2027, 1, 8), today), DayText::shortDate(QDate(2027, 1, 8)));
        EXPECT_EQ(DayText::shortDate(QDate(), today), QString());
    }
}

// Long dates take the locale's own arrangement of its long date, less the fields
// not asked for: a German reads "Mittwoch, 16. Dezember", never "Mittwoch,
// Dezember 16". The C locale reads as the United States do.
TEST(DayTextTest, LongDateIsArrangedByTheLocale)
{
    using DayText::ShortMonth;
    using DayText::Weekday;
    using DayText::Year;
    const struct {
        QLocale locale;
        const char *weekdayMonthDay;
        const char *monthDay;
        const char *monthDayYear;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Tuesday, December 16", "Dec 16", "Dec 16, 2025"},
        {QLocale::c(), "Tuesday, December 16", "Dec 16", "Dec 16, 2025"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "Tuesday, 16 December", "16 Dec", "16 Dec 2025"},
        {QLocale(QLocale::German, QLocale::Germany), "Dienstag, 16. Dezember", "16. Dez.", "16. Dez. 2025"},
        {QLocale(QLocale::French, QLocale::France), "mardi 16 décembre", "16 déc.", "16 déc. 2025"},
        {QLocale(QLocale::Spanish, QLocale::Spain), "martes, 16 de diciembre", "16 de dic", "16 de dic de 2025"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "12月16日火曜日", "12月16日", "2025年12月16日"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "12월 16일 화요일", "12월 16일", "2025년 12월 16일"},
    };
    const QDate tuesday(2025, 12, 16);
    for (const auto &c : cases) {
        DefaultLocale pinned(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(DayText::longDate(tuesday, Weekday), QString::fromUtf8(c.weekdayMonthDay));
        EXPECT_EQ(DayText::longDate(tuesday, ShortMonth), QString::fromUtf8(c.monthDay));
        EXPECT_EQ(DayText::longDate(tuesday, ShortMonth | Year), QString::fromUtf8(c.monthDayYear));
        EXPECT_EQ(DayText::longDate(QDate(), Weekday), QString());
    }
}

// The last sync is named against the clock: "Today" only on its own local day,
// "Yesterday" on the next, then by its date, with the year once it is another
// year's. A clock set back before the sync never makes it "Today" or
// "Yesterday" of a day it did not happen on.
TEST(DayTextTest, AMomentIsNamedAgainstNow)
{
    using TestEnvironment::local;
    const QDateTime friday = local(2025, 12, 12, 15, 5);
    const struct {
        const char *when;
        QDateTime now;
        const char *expected;
    } cases[] = {
        {"the moment itself", friday, "Today, 3:05 PM"},
        {"late the same day", local(2025, 12, 12, 23, 59, 59), "Today, 3:05 PM"},
        {"earlier the same day (clock set back)", local(2025, 12, 12, 9, 0), "Today, 3:05 PM"},
        {"just after midnight", local(2025, 12, 13, 0, 0, 1), "Yesterday, 3:05 PM"},
        {"late the next day", local(2025, 12, 13, 23, 59), "Yesterday, 3:05 PM"},
        {"two days later", local(2025, 12, 14, 0, 1), "Dec 12, 3:05 PM"},
        {"the Monday after", local(2025, 12, 15, 8, 0), "Dec 12, 3:05 PM"},
        {"in the new year", local(2026, 1, 2, 8, 0), "Dec 12, 2025, 3:05 PM"},
        {"a year later, same date", local(2026, 12, 12, 15, 5), "Dec 12, 2025, 3:05 PM"},
        {"the day before (clock set back)", local(2025, 12, 11, 15, 5), "Dec 12, 3:05 PM"},
        {"a year before (clock set back)", local(2024, 12, 12, 15, 5), "Dec 12, 2025, 3:05 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DayText::relativeMoment(friday, c.now), QString::fromUtf8(c.expected)) << c.when;

    // Days are local calendar days, not spans of 24 hours: 2 November 2025 is 25 hours
    // long in New York, and a sync at its start is still today's 24 hours later.
    EXPECT_EQ(DayText::relativeMoment(local(2025, 11, 2, 0, 30), local(2025, 11, 2, 23, 30)),
              QStringLiteral("Today, 12:30 AM"));
    // The time is written as the stored text writes it whatever the locale; the day is the user's.
    {
        DefaultLocale pinned(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(DayText::relativeMoment(friday, local(2025, 12, 13, 9)), QStringLiteral("Yesterday, 3:05 PM"));
        EXPECT_EQ(DayText::relativeMoment(friday, local(2025, 12, 15, 9)), QStringLiteral("Dez. 12, 3:05 PM"));
        EXPECT_EQ(DayText::relativeMoment(friday, local(2026, 12, 15, 9)), QStringLiteral("12. Dez. 2025, 3:05 PM"));
    }

    // Data whose sync time is not known keep the text they came with.
    AppData data;
    data.lastSync = QStringLiteral("Today at 3:00 PM");
    EXPECT_EQ(data.lastSyncText(local(2025, 12, 15, 9)), QStringLiteral("Today at 3:00 PM"));
    data.lastSyncAt = friday;
    EXPECT_EQ(data.lastSyncText(local(2025, 12, 15, 9)), QStringLiteral("Dec 12, 3:05 PM"));
}

// A date field writes one fixed pattern whatever the locale, so what it shows
// is what it reads back.
TEST(DayTextTest, FieldKeepsOneFormUnderEveryLocale)
{
    const struct {
        QDate date;
        const char *field;
    } cases[] = {
        {QDate(2025, 12, 16), "12/16/2025"},
        {QDate(2026, 1, 1), "1/1/2026"},
        {QDate(2028, 2, 29), "2/29/2028"},
        {QDate(), ""},
    };
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                  QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        DefaultLocale pinned(locale);
        for (const auto &c : cases)
            EXPECT_EQ(DayText::field(c.date), QString::fromLatin1(c.field)) << locale.name().toStdString();
    }
}

TEST(DayTextTest, ReadsTypedDays)
{
    const QDate reference(2025, 10, 15);
    const struct {
        const char *typed;
        QDate day; // invalid: not a day
    } cases[] = {
        {"10/20/2025", QDate(2025, 10, 20)},
        {"1/2/2026", QDate(2026, 1, 2)},
        {"01/02/2026", QDate(2026, 1, 2)},
        {"  10 / 20 / 2025  ", QDate(2025, 10, 20)},
        {"10-20-2025", QDate(2025, 10, 20)},
        {"10.20.2025", QDate(2025, 10, 20)},
        {"10/20/25", QDate(2025, 10, 20)},
        {"10/20", QDate(2025, 10, 20)},      // the year of the day the field holds
        {"4/1", QDate(2025, 4, 1)},          // six months away stays in that year
        {"2/29", QDate()},                   // 2025 has none
        {"2/29/2028", QDate(2028, 2, 29)},
        {"2025-12-16", QDate(2025, 12, 16)},
        {"2025-12", QDate()},
        {"13/1/2025", QDate()},
        {"0/10/2025", QDate()},
        {"10/0/2025", QDate()},
        {"2/30/2025", QDate()},
        {"10/20/202", QDate()},
        {"10/20/0025", QDate()},
        {"10/20/2025/1", QDate()},
        {"10//20", QDate()},
        {"123/4/2025", QDate()},
        {"10/20 2025", QDate()},
        {"tomorrow", QDate()},
        {"Wed 10/15", QDate()},
        {"", QDate()},
        {"   ", QDate()},
        {"\u0661\u0660/\u0662\u0660/2025", QDate()}, // Arabic-Indic digits
        {"10/20/2025\n", QDate(2025, 10, 20)},
    };
    for (const auto &c : cases) {
        const std::optional<QDate> read = DayText::readField(QString::fromUtf8(c.typed), reference);
        if (c.day.isValid())
            EXPECT_EQ(read, c.day) << c.typed;
        else
            EXPECT_EQ(read, std::nullopt) << c.typed;
    }
}

TEST(DayTextTest, AMonthAndDayTakeTheYearNearestTheFieldsDay)
{
    // Over winter break the due day after New Year is typed without a year, and in
    // January the given day of last December; neither is eleven months away.
    const struct {
        QDate reference;
        const char *typed;
        QDate day;
    } cases[] = {
        {QDate(2025, 12, 18), "1/6", QDate(2026, 1, 6)},
        {QDate(2025, 12, 18), "12/22", QDate(2025, 12, 22)},
        {QDate(2025, 12, 18), "5/1", QDate(2026, 5, 1)},
        {QDate(2025, 12, 18), "6/30", QDate(2025, 6, 30)},
        {QDate(2026, 1, 9), "12/16", QDate(2025, 12, 16)},
        {QDate(2026, 1, 9), "1/12", QDate(2026, 1, 12)},
        {QDate(2026, 6, 19), "9/8", QDate(2026, 9, 8)},
        {QDate(2025, 11, 3), "2/29", QDate()},        // February 2026 has none
        {QDate(2027, 11, 3), "2/29", QDate(2028, 2, 29)},
        {QDate(2025, 12, 18), "1/6/2025", QDate(2025, 1, 6)}, // a year typed is kept
    };
    for (const auto &c : cases) {
        const std::optional<QDate> read = DayText::readField(QString::fromUtf8(c.typed), c.reference);
        if (c.day.isValid())
            EXPECT_EQ(read, c.day) << c.typed << " on " << c.reference.toString(Qt::ISODate).toStdString();
        else
            EXPECT_EQ(read, std::nullopt) << c.typed << " on " << c.reference.toString(Qt::ISODate).toStdString();
    }
}
