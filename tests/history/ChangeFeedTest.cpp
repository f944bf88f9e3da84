/*
 * Checks History::diff, which compares two snapshots of grades and returns the events of the
 * change feed. Most tests build a pair of snapshots that differ in one respect and compare the
 * title, symbol, tint and time of the events. Assignments are compared through text keys and
 * values split at a bar, averages through a threshold, and a missing earlier snapshot yields a
 * single baseline event. The last tests cover the time text, which takes its day from the default
 * locale.
 */
#include "data/History.h"
#include "data/SampleData.h"
#include "support/DefaultLocale.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The key of an assignment is its course and its title joined by a bar; event titles use only the
// part after it.
const QString kLab = QStringLiteral("Intro to Computer Science|Lab 3: Loops");

// The fixed time lets expectEvents demand one timestamp for all events: 14:07:45 reads 2:07 PM,
// with the seconds dropped.
Snapshot snapshot(double overall, QMap<QString, double> courses = {}, QMap<QString, QString> results = {})
{
    return Snapshot{TestEnvironment::local(2026, 3, 5, 14, 7, 45), overall, std::move(courses), std::move(results)};
}

// The parts of an event that depend on the change. The id differs from event to event and the time
// is the same for all, so neither is listed per case.
struct Expected {
    QString title;
    QString symbol;
    Tint tint;
};

void expectEvents(const QList<ChangeEvent> &events, const QList<Expected> &expected)
{
    // Stops this helper when the counts differ, because the loop indexes both lists by the same
    // position.
    ASSERT_EQ(events.size(), expected.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].title, expected[i].title) << i;
        EXPECT_EQ(events[i].symbol, expected[i].symbol) << i;
        EXPECT_EQ(events[i].tint, expected[i].tint) << i;
        EXPECT_EQ(events[i].timestamp, QStringLiteral("Mar 5, 2:07 PM")) << i;
    }
}

} // namespace

TEST(ChangeFeed, FirstSyncIsOnlyTheBaseline)
{
    // The course and the graded lab are in the snapshot, yet neither gets an event of its own:
    // with nothing earlier to compare, they are the baseline.
    expectEvents(History::diff(std::nullopt, snapshot(90, {{QStringLiteral("Art"), 90}}, {{kLab, "Graded|1 / 2"}})),
                 {{QStringLiteral(u"First Genesis sync — baseline recorded"), "flag.fill", Tint::blue}});
    EXPECT_EQ(History::diff(std::nullopt, Snapshot{}).size(), 1);
}

TEST(ChangeFeed, AssignmentTransitions)
{
    const struct {
        // No value means the earlier snapshot does not hold the assignment at all, which is
        // different from holding it ungraded.
        std::optional<QString> before;
        // The value is the status, a bar and the result text. A change of status to Graded or
        // Missing has its own wording; other changes to a known assignment, such as a new score
        // under the same status, read as updated.
        QString after;
        Expected event;
    } cases[] = {
        {"Not yet graded|Not yet graded", "Graded|18 / 20",
         {QStringLiteral(u"Lab 3: Loops graded — 18 / 20"), "star.fill", Tint::green}},
        {"Graded|18 / 20", "Graded|19 / 20",
         {QStringLiteral(u"Lab 3: Loops updated — 19 / 20"), "arrow.clockwise", Tint::purple}},
        {"Graded|18 / 20", "Missing|Marked missing in Genesis",
         {"Lab 3: Loops marked missing in Genesis", "exclamationmark.triangle.fill", Tint::pink}},
        {"Missing|Marked missing in Genesis", "Not yet graded|Not yet graded",
         {QStringLiteral(u"Lab 3: Loops updated — Not yet graded"), "arrow.clockwise", Tint::purple}},
        {"Missing|Marked missing in Genesis", "Graded|0 / 20",
         {QStringLiteral(u"Lab 3: Loops graded — 0 / 20"), "star.fill", Tint::green}},
        {"graded|18 / 20", "Graded|18 / 20", // statuses compare with case
         {QStringLiteral(u"Lab 3: Loops graded — 18 / 20"), "star.fill", Tint::green}},
        {std::nullopt, "Graded|18 / 20",
         {QStringLiteral(u"New Genesis grade: Lab 3: Loops — 18 / 20"), "star.fill", Tint::green}},
        {std::nullopt, "Not yet graded|Not yet graded",
         {"New assignment posted: Lab 3: Loops", "doc.badge.plus", Tint::orange}},
        {std::nullopt, "Missing|Marked missing in Genesis",
         {"Lab 3: Loops marked missing in Genesis", "exclamationmark.triangle.fill", Tint::pink}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        QMap<QString, QString> before;
        if (c.before)
            before.insert(kLab, *c.before);
        // Both snapshots have the same overall average and no courses, so the assignment is the
        // only source of events.
        expectEvents(History::diff(snapshot(90, {}, before), snapshot(90, {}, {{kLab, c.after}})), {c.event});
    }
}

TEST(ChangeFeed, NothingChangedGivesNoEvents)
{
    const Snapshot same = snapshot(90, {{QStringLiteral("Art"), 90}}, {{kLab, "Graded|18 / 20"}});
    // Equal snapshots differ in their contents nowhere, and the equal time plays no part in that.
    EXPECT_TRUE(History::diff(same, same).isEmpty());
    // Disappeared assignments and courses say nothing.
    EXPECT_TRUE(History::diff(same, snapshot(90)).isEmpty());
}

TEST(ChangeFeed, AverageThresholdIsFiveHundredths)
{
    // The overall average stays at 80 on both sides, so only the course can cause an event.
    const auto courseEvents = [](double before, double after) {
        return History::diff(snapshot(80, {{QStringLiteral("Honors Geometry"), before}}),
                             snapshot(80, {{QStringLiteral("Honors Geometry"), after}}));
    };
    EXPECT_TRUE(courseEvents(90.00, 90.05).isEmpty()); // computes to just under 0.05
    expectEvents(courseEvents(90.00, 90.06), {{"Honors Geometry average increased to 90.1%", "arrow.up.right", Tint::blue}});
    // The threshold applies to the exact averages, not to the rounded text: 93.44 and 93.36 both
    // read 93.4%, but they differ by 0.08 and are reported.
    expectEvents(courseEvents(93.44, 93.36), {{"Honors Geometry average decreased to 93.4%", "arrow.down.right", Tint::pink}});

    EXPECT_TRUE(History::diff(snapshot(88.00), snapshot(88.04)).isEmpty());
    expectEvents(History::diff(snapshot(88.10), snapshot(88.0)),
                 {{"Overall average down to 88.0%", "chart.line.downtrend.xyaxis", Tint::orange}});
    // 92.25 lies exactly between two tenths and is written as 92.2, so the expected text must not
    // be rounded up to 92.3.
    expectEvents(History::diff(snapshot(88.0), snapshot(92.25)),
                 {{"Overall average up to 92.2%", "chart.line.uptrend.xyaxis", Tint::teal}});
}

TEST(ChangeFeed, AnAverageWithoutGradesYetIsNoDrop)
{
    // The first sync of a school year (or of a marking period the portal restarts): the
    // courses have no grade yet and the overall average is 0, which is no fall to 0%.
    const Snapshot june = snapshot(88.5, {{QStringLiteral("AP Biology"), 88.5}, {QStringLiteral("English 10"), 93.1}});
    // English 10 is gone and English 11 is new, so this also covers courses that are present on
    // one side only.
    const Snapshot september = snapshot(0, {{QStringLiteral("AP Biology"), 0}, {QStringLiteral("English 11"), 0}});
    EXPECT_TRUE(History::diff(june, september).isEmpty());
    // A negative figure means no grade just the same.
    EXPECT_TRUE(History::diff(june, snapshot(-1, {{QStringLiteral("AP Biology"), -1}})).isEmpty());

    // The first grade afterwards is a rise to that grade.
    const Snapshot firstGrade = snapshot(95, {{QStringLiteral("AP Biology"), 95}, {QStringLiteral("English 11"), 0}});
    // The rule works in one direction: a fall to 0 is silent, but a rise from 0 is reported.
    // English 11 stays at 0 and gives no event.
    expectEvents(History::diff(september, firstGrade),
                 {{"AP Biology average increased to 95.0%", "arrow.up.right", Tint::blue},
                  {"Overall average up to 95.0%", "chart.line.uptrend.xyaxis", Tint::teal}});
}

TEST(ChangeFeed, AssignmentEventsThenCoursesThenOverall)
{
    const Snapshot before = snapshot(85, {{QStringLiteral("Art"), 90}, {QStringLiteral("Biology"), 80}},
                                     {{QStringLiteral("Art|Sketch"), "Graded|9 / 10"}});
    // The course New has no earlier average to compare with, so its 99 adds no event to the
    // expected list.
    const Snapshot after = snapshot(86, {{QStringLiteral("Art"), 91}, {QStringLiteral("Biology"), 79}, {QStringLiteral("New"), 99}},
                                    {{QStringLiteral("Art|Sketch"), "Graded|10 / 10"}, {QStringLiteral("Biology|Quiz"), "Graded|5 / 5"}});
    // Within each group the events follow the sorted keys of the maps, so Art comes before
    // Biology; the overall average closes the list.
    expectEvents(History::diff(before, after),
                 {{QStringLiteral(u"Sketch updated — 10 / 10"), "arrow.clockwise", Tint::purple},
                  {QStringLiteral(u"New Genesis grade: Quiz — 5 / 5"), "star.fill", Tint::green},
                  {"Art average increased to 91.0%", "arrow.up.right", Tint::blue},
                  {"Biology average decreased to 79.0%", "arrow.down.right", Tint::pink},
                  {"Overall average up to 86.0%", "chart.line.uptrend.xyaxis", Tint::teal}});
}

TEST(ChangeFeed, NamesSplitOnceAtTheBar)
{
    // The first bar that has text before it divides key and value, and later bars belong to the
    // second part: Lab|Part 2 stays whole. Bars in front are skipped, so ||Graded|a|b has the
    // status Graded and the result a|b. When only one part exists it serves as both, which is why
    // Chemistry| is titled Chemistry.
    const struct {
        const char *key;
        const char *value;
        const char16_t *title;
    } cases[] = {
        {"Chemistry|", "Graded|18 / 20", u"New Genesis grade: Chemistry — 18 / 20"},
        {"|Lab 3", "Graded|18 / 20", u"New Genesis grade: Lab 3 — 18 / 20"},
        {"|||", "Graded|18 / 20", u"New Genesis grade: ||| — 18 / 20"},
        {"Chemistry|Lab|Part 2", "Graded|18 / 20", u"New Genesis grade: Lab|Part 2 — 18 / 20"},
        {"Chemistry|Lab 3", "||Graded|a|b", u"New Genesis grade: Lab 3 — a|b"},
        {"Chemistry|Lab 3", "Graded", u"New Genesis grade: Lab 3 — Graded"},
        {"Chemistry|Lab 3", "", u"New assignment posted: Lab 3"},
    };
    for (const auto &c : cases) {
        const auto events = History::diff(snapshot(90), snapshot(90, {}, {{QString::fromUtf8(c.key), QString::fromUtf8(c.value)}}));
        ASSERT_EQ(events.size(), 1) << c.key;
        EXPECT_EQ(events[0].title, QString::fromUtf16(c.title)) << c.key;
    }
}

TEST(ChangeFeed, EventsShareTheSnapshotTimeAndGetOwnIds)
{
    // Two new assignments and the rise of the overall average from 80 to 90 make the three events.
    const auto events = History::diff(snapshot(80), snapshot(90, {}, {{"A|1", "Graded|1 / 1"}, {"A|2", "Missing|x"}}));
    ASSERT_EQ(events.size(), 3);
    EXPECT_NE(events[0].id, events[1].id);
    EXPECT_EQ(events[2].timestamp, QStringLiteral("Mar 5, 2:07 PM"));

    // Midnight and noon on a 12-hour clock.
    Snapshot midnight = snapshot(80);
    // Hour 0 must read 12 AM and hour 12 must read 12 PM; a plain remainder by 12 would show 0 for
    // both.
    midnight.takenAt = TestEnvironment::local(2026, 12, 31, 0, 5);
    EXPECT_EQ(History::diff(std::nullopt, midnight)[0].timestamp, QStringLiteral("Dec 31, 12:05 AM"));
    midnight.takenAt = TestEnvironment::local(2026, 7, 4, 12, 0);
    EXPECT_EQ(History::diff(std::nullopt, midnight)[0].timestamp, QStringLiteral("Jul 4, 12:00 PM"));
}

// Under a right-to-left locale the day is isolated from the time written left to
// right after it, so the pair is drawn "[day], 2:07 PM" instead of one
// right-to-left run that shows "PM 2:07"; other locales get the plain text.
TEST(ChangeFeed, ARightToLeftDayIsIsolatedFromTheTime)
{
    // U+2068 opens an isolate and U+2069 closes it, so the day is laid out on its own. Month name
    // and digits of the day follow the locale, while the time keeps its English form in all four
    // cases.
    const struct {
        QLocale locale;
        QString expected;
    } cases[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt),
         QStringLiteral("\u2068\u0645\u0627\u0631\u0633 \u0665\u2069, 2:07 PM")},
        {QLocale(QLocale::Persian, QLocale::Iran),
         QStringLiteral("\u2068\u0645\u0627\u0631\u0633 \u06F5\u2069, 2:07 PM")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("M\u00E4rz 5, 2:07 PM")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Mar 5, 2:07 PM")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Lives for one pass of the loop, and both the diff and the sample data must be made while
        // it does, because the day text is formed from the default locale at that moment.
        const DefaultLocale chosen(c.locale);
        EXPECT_EQ(History::diff(std::nullopt, snapshot(90))[0].timestamp, c.expected);
        const AppData sample = SampleData::make(TestEnvironment::local(2026, 3, 5, 14, 7), {});
        ASSERT_FALSE(sample.changes.isEmpty());
        // The sample data has to follow the same rule as the real feed: its time text begins with
        // the isolate exactly when the locale is written right to left.
        EXPECT_EQ(sample.changes[0].timestamp.startsWith(QChar(0x2068)), c.locale.textDirection() == Qt::RightToLeft)
            << sample.changes[0].timestamp.toStdString();
    }
}
