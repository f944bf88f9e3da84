/*
 * Pins how a due day is read from free text and turned into a calendar date. Each text in the
 * table is checked twice, against a written expectation and against a regular expression that
 * serves as the reference for DueDay::read. The date checks then place days without a year in a
 * school year.
 */
#include "models/Models.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// What the hand scanner must find: the first match of this pattern, with its groups.
std::optional<DueDay> byPattern(const QString &text)
{
    // Unanchored, so a match may begin inside a longer number: "123/456" fails at the 1, then
    // gives 23/45. The year group needs two digits and takes at most four, so "1/2/3" has no year
    // and "1/2/12345" has 1234.
    static const QRegularExpression pattern(QStringLiteral(R"((\d{1,2})\/(\d{1,2})(?:\/(\d{2,4}))?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    DueDay due{match.captured(1).toInt(), match.captured(2).toInt(), std::nullopt};
    // A missing year must stay empty; converting the absent group would give 0 and then 2000.
    if (match.hasCaptured(3)) {
        const int year = match.captured(3).toInt();
        due.year = year < 100 ? year + 2000 : year;
    }
    return due;
}

} // namespace

TEST(DueDay, ReadsTheFirstMonthDayPair)
{
    const struct {
        const char *text;
        std::optional<DueDay> expected;
    } cases[] = {
        {"Mon 9/8", DueDay{9, 8, std::nullopt}},
        {"Tue\n11/18", DueDay{11, 18, std::nullopt}},
        {"12/31/2026", DueDay{12, 31, 2026}},
        {"1/2/26", DueDay{1, 2, 2026}},
        {"1/2/3", DueDay{1, 2, std::nullopt}},
        {"1/2/12345", DueDay{1, 2, 1234}},
        {"123/456", DueDay{23, 45, std::nullopt}},
        {"x/1 then 4/5", DueDay{4, 5, std::nullopt}},
        {"3//4 and 07/09/", DueDay{7, 9, std::nullopt}},
        {"TBA", std::nullopt},
        {"9/", std::nullopt},
        {"/9", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DueDay::read(text), c.expected) << c.text;
        EXPECT_EQ(DueDay::read(text), byPattern(text)) << c.text;
    }
    // Only ASCII digits count, as in the pattern.
    const QString arabic = QString::fromUtf8("\u0661/\u0662 5/6");
    EXPECT_EQ(DueDay::read(arabic), byPattern(arabic));
    EXPECT_EQ(DueDay::read(arabic), (DueDay{5, 6, std::nullopt}));
}

TEST(DueDay, SchoolYearRunsAugustToJuly)
{
    const DueDay september{9, 8, std::nullopt};
    const DueDay march{3, 2, std::nullopt};
    EXPECT_EQ(september.date(2026), QDate(2026, 9, 8));
    // March lies before August, so it falls in the school year's second calendar year; an explicit
    // year, as in the next check, overrides this.
    EXPECT_EQ(march.date(2026), QDate(2027, 3, 2));
    EXPECT_EQ((DueDay{3, 2, 2030}).date(2026), QDate(2030, 3, 2));
    EXPECT_FALSE((DueDay{2, 30, std::nullopt}).date(2026).isValid());
    EXPECT_EQ(DueDay::schoolYearStart(QDateTime(QDate(2026, 8, 1), QTime(0, 0))), 2026);
    EXPECT_EQ(DueDay::schoolYearStart(QDateTime(QDate(2026, 7, 31), QTime(23, 0))), 2025);
}
