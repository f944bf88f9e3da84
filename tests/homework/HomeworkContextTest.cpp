/*
 * Checks how a homework note becomes a short list of bullets. One path splits the student's note
 * directly; the other reads the bullets out of an answer and falls back to splitting the note when
 * the answer yields none. Tables of named cases drive both paths and compare whole lists, so
 * order, count and capitals matter. The prompt text is pinned by its size and a few of its rows.
 */
#include "ai/HomeworkContext.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

struct BulletCase {
    const char *name;
    QString input;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BulletCase; a failing case is then shown by its name.
void PrintTo(const BulletCase &c, std::ostream *os)
{
    *os << c.name;
}

QString lines(int count, const QString &prefix)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(prefix + QStringLiteral("Task ") + QString::number(i));
    return all.join(QLatin1Char('\n'));
}

QStringList tasks(int count)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(QStringLiteral("Task ") + QString::number(i));
    return all;
}

} // namespace

TEST(HomeworkPrompt, IsTheTenLineInstruction)
{
    const QString prompt = HomeworkContext::notePrompt;
    // Counts UTF-8 bytes, not characters, so a single added space fails here.
    EXPECT_EQ(prompt.toUtf8().size(), 914);
    const QStringList rows = prompt.split(QLatin1Char('\n'));
    // Stops the test before rows[9] could be read out of range.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_TRUE(rows[1].isEmpty());
    EXPECT_EQ(rows[2], QStringLiteral("Rules:"));
    EXPECT_EQ(rows[9], QStringLiteral("- If the note isn't about schoolwork, reply with a single "
                                      "bullet: \"- (Not a homework note)\"."));
}

class LocalBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(LocalBullets, SplitsTheNote)
{
    EXPECT_EQ(HomeworkContext::localBullets(GetParam().input), GetParam().expected);
}

// A period and a space split before a capital or a digit, but not before a small letter: "lab.
// Read" and "ch. 4" split, "work. study" does not. In "2) read 1.2\n1." the leading "2)" is
// dropped, "1.2" stays whole, and the last line is a bare marker that yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Notes, LocalBullets,
    ::testing::Values(
        BulletCase{"LowerCaseAfterPeriodDoesNotSplit",
                   QStringLiteral("pg 112 #1-15 odd, show work. study for unit 2 test fri"),
                   {QStringLiteral("Pg 112 #1-15 odd, show work. study for unit 2 test fri")}},
        BulletCase{"NumberedPartsLoseMarkersAndFinalPeriod",
                   QStringLiteral("1) Read pages 40-55; 2) Annotate 3 quotes."),
                   {QStringLiteral("Read pages 40-55"), QStringLiteral("Annotate 3 quotes")}},
        BulletCase{"SentencesSplitBeforeCapital", QStringLiteral("Finish the lab. Read chapter 5"),
                   {QStringLiteral("Finish the lab"), QStringLiteral("Read chapter 5")}},
        BulletCase{"OnlyAFinalPeriodIsRemoved", QStringLiteral("Finish lab. Read ch 5!"),
                   {QStringLiteral("Finish lab"), QStringLiteral("Read ch 5!")}},
        BulletCase{"DigitAfterAbbreviationSplits", QStringLiteral("Read ch. 4 tonight"),
                   {QStringLiteral("Read ch"), QStringLiteral("4 tonight")}},
        BulletCase{"LeadingDecimalIsNoMarker", QStringLiteral("3.5 pages of notes"),
                   {QStringLiteral("3.5 pages of notes")}},
        BulletCase{"NumberMarkersBeforeASpaceOrTheEnd", QStringLiteral("2) read 1.2\n1."),
                   {QStringLiteral("Read 1.2")}},
        BulletCase{"EmptyNote", QString(), {}},
        BulletCase{"OnlyMarkers", QStringLiteral("- ; * ;"), {}},
        BulletCase{"CarriageReturnsAndBulletMarkers",
                   QStringLiteral("\u2022 bring calculator\r\n- * study"),
                   {QStringLiteral("Bring calculator"), QStringLiteral("Study")}},
        BulletCase{"TenLinesKeepTheFirstEight", lines(10, QString()), tasks(8)}));

class ParsedBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(ParsedBullets, ReadsTheAnswer)
{
    // The same note goes with every answer, so a result of "Read ch 5" and "Write essay" shows
    // that the fallback ran.
    EXPECT_EQ(HomeworkContext::parseBullets(GetParam().input, QStringLiteral("read ch 5. Write essay")),
              GetParam().expected);
}

// Numbered lines are not bullets here, unlike in localBullets, so an answer of nothing else falls
// back to the note. "- **" and "* -" do look like bullets but are empty once cleaned, which also
// leads to the fallback.
INSTANTIATE_TEST_SUITE_P(
    Answers, ParsedBullets,
    ::testing::Values(
        BulletCase{"BoldBulletLine", QStringLiteral("**- Finish worksheet**"),
                   {QStringLiteral("Finish worksheet")}},
        BulletCase{"NotAHomeworkNote", QStringLiteral("- (Not a homework note)"),
                   {QStringLiteral("(Not a homework note)")}},
        BulletCase{"IntroAndNumberedLinesAreSkipped",
                   QStringLiteral("Here you go:\n  \u2022 Read chapter 5 \n1. Not taken\n*   Write the essay"),
                   {QStringLiteral("Read chapter 5"), QStringLiteral("Write the essay")}},
        BulletCase{"NineBulletsKeepTheFirstEight", lines(9, QStringLiteral("- ")), tasks(8)},
        BulletCase{"EmptyAnswerFallsBackToLocal", QString(),
                   {QStringLiteral("Read ch 5"), QStringLiteral("Write essay")}},
        BulletCase{"OnlyNumberedLinesFallBackToLocal", QStringLiteral("1. Read pages 40-55"),
                   {QStringLiteral("Read ch 5"), QStringLiteral("Write essay")}},
        BulletCase{"BulletsEmptyAfterCleaningFallBack", QStringLiteral("- **\n* -"),
                   {QStringLiteral("Read ch 5"), QStringLiteral("Write essay")}}));
