/*
 * Checks how grade alerts are found, worded and silenced. GradeAlerts::detect compares the
 * signatures kept from the last sync with the current assignments and returns alerts in the order
 * of the assignment list, leaving out switched-off kinds and muted courses. The helpers build
 * assignments, a stored history and a list of alert kinds, so most cases read as a before, an
 * after and the expected kinds. The last two cases test the course name rule that muting relies
 * on.
 */
#include "data/History.h"
#include "notifications/CourseMute.h"
#include "notifications/GradeAlerts.h"
#include "support/GradeBuilders.h"

#include <gtest/gtest.h>

namespace {

using Kind = GradeAlert::Kind;

Assignment graded(const QString &course, const QString &title, double earned, double possible)
{
    return TestData::assignment(title).course(course).graded(earned, possible);
}

Assignment withStatus(const QString &course, const QString &title, AssignmentStatus status)
{
    return TestData::assignment(title).course(course).status(status);
}

// Keys are "course|title" and values "status|score". The stored score carries no percentage,
// unlike the score of an alert: "9.5 / 10" here, "9 / 10 (90%)" there. The entries cover graded,
// ungraded, missing and empty signatures, since detect treats a change from each of them
// differently.
QHash<QString, QString> previousSync()
{
    return {
        {QStringLiteral("Chemistry|Lab 4"), QStringLiteral("Graded|18 / 20")},
        {QStringLiteral("Chemistry|Quiz 2"), QStringLiteral("Not yet graded|Not yet graded")},
        {QStringLiteral("English|Essay"), QStringLiteral("Missing|Marked missing in Genesis")},
        {QStringLiteral("History|Reading"), QStringLiteral("Graded|9.5 / 10")},
        {QStringLiteral("Spanish|Vocab"), QStringLiteral("")},
    };
}

// Drops the texts but keeps the order, so one comparison checks both which alerts come and in what
// sequence.
QList<Kind> kinds(const QList<GradeAlert> &alerts)
{
    QList<Kind> result;
    for (const GradeAlert &a : alerts)
        result.append(a.kind);
    return result;
}

} // namespace

TEST(GradeAlertTexts, HeadlineAndBodyByKind)
{
    const GradeAlert fresh{Kind::newGrade, "Chemistry", "Lab 4", QStringLiteral("18 / 20 (90%)")};
    EXPECT_EQ(fresh.headline(), "New grade in Chemistry");
    EXPECT_EQ(fresh.body(true), "Lab 4: 18 / 20 (90%)");
    EXPECT_EQ(fresh.body(false), "Lab 4 was graded. Open Brevant to see it.");

    // Without a score, the body falls back to the wording that hides it, even when scores may be
    // shown.
    const GradeAlert changed{Kind::updatedGrade, "Chemistry", "Lab 4", std::nullopt};
    EXPECT_EQ(changed.headline(), "Grade changed in Chemistry");
    EXPECT_EQ(changed.body(true), "Lab 4 was graded. Open Brevant to see it.");

    // The score is filled in to show that a missing alert leaves it out of its body.
    const GradeAlert missing{Kind::missing, "English", "Essay", QStringLiteral("0 / 10 (0%)")};
    EXPECT_EQ(missing.headline(), "Marked missing in English");
    EXPECT_EQ(missing.body(true), "Essay was marked missing in Genesis.");
}

TEST(GradeAlertTexts, KindRawValues)
{
    EXPECT_EQ(GradeAlert::kindFromString("updatedGrade"), Kind::updatedGrade);
    EXPECT_EQ(GradeAlert::toString(Kind::missing), "missing");
    // Names are matched with their case, so a capital N makes this one unknown.
    EXPECT_EQ(GradeAlert::kindFromString("NewGrade"), std::nullopt);
}

TEST(GradeAlertsDetect, NoPreviousSyncOrNoAssignmentsGivesNothing)
{
    const QList<Assignment> current{graded("Chemistry", "Lab 5", 10, 10)};
    // With no earlier signatures, a whole gradebook would look new at once. An absent history and
    // an empty one therefore both stay silent.
    EXPECT_TRUE(GradeAlerts::detect(std::nullopt, current, true, true, {}).isEmpty());
    EXPECT_TRUE(GradeAlerts::detect(QHash<QString, QString>(), current, true, true, {}).isEmpty());
    EXPECT_TRUE(GradeAlerts::detect(previousSync(), {}, true, true, {}).isEmpty());
}

TEST(GradeAlertsDetect, ComparesSignaturesInListOrder)
{
    const QList<Assignment> current{
        graded("Chemistry", "Lab 4", 18, 20),          // unchanged
        graded("Chemistry", "Quiz 2", 9, 10),          // was not graded -> new
        graded("English", "Essay", 7, 10),             // was missing -> new
        graded("History", "Reading", 9, 10),           // points changed -> updated
        graded("Spanish", "Vocab", 5, 5),              // empty signature -> new
        graded("Math", "Test 1", 50, 0),               // absent -> new
        withStatus("Math", "Test 2", AssignmentStatus::notGraded),
        withStatus("Math", "Homework", AssignmentStatus::missing),
    };
    const QList<GradeAlert> alerts = GradeAlerts::detect(previousSync(), current, true, true, {});
    // Eight assignments give six alerts: Lab 4 equals its stored signature, and Test 2 is neither
    // graded nor missing.
    EXPECT_EQ(kinds(alerts), (QList<Kind>{Kind::newGrade, Kind::newGrade, Kind::updatedGrade,
                                          Kind::newGrade, Kind::newGrade, Kind::missing}));
    EXPECT_EQ(alerts.at(0).title, "Quiz 2");
    EXPECT_EQ(alerts.at(0).score, QStringLiteral("9 / 10 (90%)"));
    EXPECT_EQ(alerts.at(2).score, QStringLiteral("9 / 10 (90%)"));
    // With 0 possible points there is no percentage to work out, so the score stands alone.
    EXPECT_EQ(alerts.at(4).score, QStringLiteral("50 / 0"));
    EXPECT_EQ(alerts.at(5).score, std::nullopt);
}

TEST(GradeAlertsDetect, SameGradeWrittenTheSameWayRaisesNothing)
{
    // Signatures are compared as text, so numbers must be written just as they were stored: "9.5 /
    // 10" and "18 / 20". Writing 18 as "18.0" would report an unchanged grade as changed.
    const QList<Assignment> current{graded("History", "Reading", 9.5, 10),
                                    graded("Chemistry", "Lab 4", 18, 20)};
    EXPECT_TRUE(GradeAlerts::detect(previousSync(), current, true, true, {}).isEmpty());
}

TEST(GradeAlertsDetect, AssignmentsSharingATitleAreJudgedByTheFirstAsTheHistoryStoresIt)
{
    // Two "Homework" assignments in one course: the history keeps the first one's result.
    const auto twoHomeworks = [](Assignment first, Assignment second) {
        return QList<Assignment>{std::move(first), std::move(second), graded("Chemistry", "Lab 4", 18, 20)};
    };
    const auto storedBy = [](const QList<Assignment> &assignments) {
        // The history comes from Snapshot::build rather than a hand-written table, so this fails
        // if the snapshot and detect ever disagree on which of two equal titles counts.
        const Snapshot snapshot = Snapshot::build(90, {}, assignments, QDateTime::currentDateTimeUtc());
        QHash<QString, QString> previous;
        for (auto it = snapshot.assignmentResults.cbegin(); it != snapshot.assignmentResults.cend(); ++it)
            previous.insert(it.key(), it.value());
        return previous;
    };
    const QList<Assignment> before = twoHomeworks(graded("English", "Homework", 10, 10),
                                                  graded("English", "Homework", 8, 10));
    // The stored result is the first Homework's 10 / 10. Comparing the second one's 8 / 10 with it
    // would raise an alert even where nothing changed. Rescoring the first to 7 / 10 gives one
    // alert, not two.
    const struct {
        const char *what;
        QList<Assignment> now;
        QList<Kind> expected;
    } cases[] = {
        {"nothing changed", before, {}},
        {"the second one graded differently", twoHomeworks(graded("English", "Homework", 10, 10),
                                                           graded("English", "Homework", 9, 10)), {}},
        {"the second one marked missing", twoHomeworks(graded("English", "Homework", 10, 10),
                                                       withStatus("English", "Homework", AssignmentStatus::missing)), {}},
        {"the first one rescored", twoHomeworks(graded("English", "Homework", 7, 10),
                                                graded("English", "Homework", 8, 10)), {Kind::updatedGrade}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kinds(GradeAlerts::detect(storedBy(before), c.now, true, true, {})), c.expected) << c.what;

    // Ungraded first, graded second: the second is no new grade at every sync.
    const QList<Assignment> ungradedFirst = twoHomeworks(withStatus("English", "Homework", AssignmentStatus::notGraded),
                                                         graded("English", "Homework", 8, 10));
    EXPECT_TRUE(GradeAlerts::detect(storedBy(ungradedFirst), ungradedFirst, true, true, {}).isEmpty());
}

TEST(GradeAlertsDetect, StayingMissingOrLeavingItForUngradedRaisesNothing)
{
    QHash<QString, QString> previous = previousSync();
    previous.insert("English|Poem", "Missing|Marked missing in Genesis");
    // Essay was missing and still is; Poem goes from missing to ungraded, which brings no result
    // to report. Going from missing to graded, as Essay does in ComparesSignaturesInListOrder,
    // counts as a new grade.
    const QList<Assignment> current{
        withStatus("English", "Essay", AssignmentStatus::missing),
        withStatus("English", "Poem", AssignmentStatus::notGraded),
    };
    EXPECT_TRUE(GradeAlerts::detect(previous, current, true, true, {}).isEmpty());
}

TEST(GradeAlertsDetect, SwitchesAndMutingSilence)
{
    // One alert of each kind: Lab 9 is not in the history, Reading went from 9.5 to 9, and Lab 7
    // is newly missing. The first switch covers new and changed grades together, the second
    // missing work.
    const QList<Assignment> current{
        graded("AP Chemistry Honors", "Lab 9", 8, 10),
        graded("History", "Reading", 9, 10),
        withStatus("Chemistry", "Lab 7", AssignmentStatus::missing),
    };
    EXPECT_TRUE(GradeAlerts::detect(previousSync(), current, false, false, {}).isEmpty());
    EXPECT_EQ(kinds(GradeAlerts::detect(previousSync(), current, false, true, {})),
              QList<Kind>{Kind::missing});
    EXPECT_EQ(kinds(GradeAlerts::detect(previousSync(), current, true, false, {})),
              (QList<Kind>{Kind::newGrade, Kind::updatedGrade}));
    // "ap chemistry" is a prefix of the first course; "history" matches exactly.
    const QList<GradeAlert> alerts =
        GradeAlerts::detect(previousSync(), current, true, true, {"AP Chemistry", "History!"});
    // The Chemistry alert survives because neither "chemistry" nor "ap chemistry" is a prefix of
    // the other.
    EXPECT_EQ(kinds(alerts), QList<Kind>{Kind::missing});
}

TEST(CourseMuteRule, Normalise)
{
    EXPECT_EQ(CourseMute::normalise("AP Chemistry (H)"), "ap chemistry h");
    // Punctuation is removed without leaving a space, so "U.S." becomes one word.
    EXPECT_EQ(CourseMute::normalise("U.S. History"), "us history");
    EXPECT_EQ(CourseMute::normalise("Pre-Calc"), "precalc");
    // The tab is dropped and the outer spaces are trimmed, but the two inner spaces stay. That is
    // why "ap  chemistry" does not match "AP Chemistry" in the next test.
    EXPECT_EQ(CourseMute::normalise("  Art\t  2  "), "art  2");
    EXPECT_EQ(CourseMute::normalise(QStringLiteral("Español ½")), QStringLiteral("español ½"));
}

TEST(CourseMuteRule, MatchesByPrefixEitherWay)
{
    struct Case {
        const char *course;
        QSet<QString> muted;
        bool expected;
    };
    // An empty text is a prefix of any other, so names that normalise to nothing must match
    // nothing, on either side. Otherwise "!!!" would mute Biology, and a course without a name
    // would be muted by "Chemistry".
    const Case cases[] = {
        {"Chemistry Honors", {"Chemistry"}, true},
        {"AP Chemistry", {"AP Chemistry Honors"}, true},
        {"ap  chemistry", {"AP Chemistry"}, false},
        {"Biology", {"Chemistry", "bio"}, true},
        {"Biology", {"!!!", ""}, false},
        {"...", {"..."}, false},
        {"", {"Chemistry"}, false},
        {"Chemistry", {}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CourseMute::isMuted(c.course, c.muted), c.expected) << c.course;
}
