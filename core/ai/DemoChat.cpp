/*
 * Builds a scripted conversation out of the grades in AppData. turns() picks one course with
 * nearestCourse() and hands it to focusAnswer(), to raiseAnswer() and to the closing refusal, so
 * every answer that names a closest course means the same one. Where the data lacks something, a
 * bullet, a question pair or a detail drops out or gives way to general wording. The functions
 * here keep no state between calls.
 */
#include "ai/DemoChat.h"

#include "data/GenesisParser.h"
#include "school/CVRGrading.h"
#include "school/GradeMath.h"
#include "util/CFormat.h"

#include <algorithm>
#include <optional>

namespace {

using NumberFormat::asPercent;
using NumberFormat::trimmed;

ChatTurn turn(ChatTurn::Role role, const QString &text)
{
    // The braces fill ChatTurn by position (id, role, text, images), so reordering its fields
    // would break this line.
    return {QUuid::createUuid(), role, text, {}};
}

QString letterOf(const Course &course)
{
    return CVRGrading::toString(CVRGrading::letter(course.letter, course.average));
}

// " (84.6%, B)"
QString suffix(const Course &course)
{
    return QStringLiteral(" (") + asPercent(course.average) + QStringLiteral(", ") + letterOf(course)
        + QLatin1Char(')');
}

// The course closest to an A: the highest average above 0 and below 90, the
// earlier course on a tie.
std::optional<Course> nearestCourse(const QList<Course> &courses)
{
    std::optional<Course> nearest;
    // Averages of 91, 84.6, 88.2 and 0 give the course at 88.2: 91 is past the upper bound and 0
    // fails the lower one.
    for (const Course &course : courses) {
        if (course.average > 0 && course.average < 90 && (!nearest || course.average > nearest->average))
            nearest = course;
    }
    return nearest;
}

// Writes up to three bullets, each left out on its own when the data has nothing for it; with
// none, the opening line stands alone.
QString focusAnswer(const AppData &data, const std::optional<Course> &nearest, const QDateTime &now)
{
    QStringList lines{QStringLiteral("Here's where I'd put your time this week:")};

    // The first missing assignment in list order is taken, whatever its points or due date.
    const auto missing = std::find_if(data.assignments.begin(), data.assignments.end(),
                                      [](const Assignment &a) { return a.status == AssignmentStatus::missing; });
    if (missing != data.assignments.end()) {
        // An assignment knows its course only by name. If no course matches, the bullet stays but
        // loses the average and letter.
        const auto course = std::find_if(data.courses.begin(), data.courses.end(), [&](const Course &c) {
            return GenesisParser::sameCourse(c.name, missing->course);
        });
        lines.append(QStringLiteral("- **") + missing->course
                     + (course != data.courses.end() ? suffix(*course) : QString()) + QStringLiteral("**: ")
                     + missing->title
                     + QStringLiteral(" is marked missing and counts as a 0 right now. Turning it in, if your "
                                      "teacher still accepts it, is the quickest boost."));
    }
    if (nearest) {
        // nearestCourse() keeps the average below 90, so the difference is positive: 84.6 gives
        // "5.4 points".
        lines.append(QStringLiteral("- **") + nearest->name + QStringLiteral(" (") + asPercent(nearest->average)
                     + QStringLiteral(", ") + letterOf(*nearest) + QStringLiteral(")**: you're ")
                     + CFormat::format("%.1f", 90 - nearest->average)
                     + QStringLiteral(" points from an A, the closest of any class."));
    }
    const QList<Assignment> tests = GradeMath::upcomingTests(data.assignments, now, 7);
    if (!tests.isEmpty()) {
        // first() needs a non-empty list, hence the check around it.
        const Assignment &test = tests.first();
        // The due date is optional; without one, its parentheses go too.
        lines.append(QStringLiteral("- **") + test.course + QStringLiteral("**: ") + test.title
                     + QStringLiteral(" is coming up")
                     + (test.due ? QStringLiteral(" (") + *test.due + QLatin1Char(')') : QString())
                     + QStringLiteral(", so start reviewing a couple of days before."));
    }
    return lines.join(QLatin1Char('\n'));
}

// Names a target score only when the course has an ungraded item with points and an A depends on
// that item's score. Every other case falls through to the general advice at the end.
QString raiseAnswer(const AppData &data, const Course &course, const QDateTime &now)
{
    const QString opening = course.name + QStringLiteral(" is at ") + asPercent(course.average);
    const QList<Assignment> items = GradeMath::items(course, data.assignments, data.currentPeriod, now);
    // pointsPossible is tested before it is read, and items worth 0 points are passed over, so the
    // dereference below always finds a positive value.
    const auto next = std::find_if(items.begin(), items.end(), [](const Assignment &a) {
        return a.status == AssignmentStatus::notGraded && a.pointsPossible && *a.pointsPossible > 0;
    });
    if (next != items.end()) {
        const double possible = *next->pointsPossible;
        // The requirements are worked out for this item's own category and points; only the entry
        // for an A is used.
        const QList<GradeMath::Requirement> requirements =
            GradeMath::requirements(course, items, next->category, possible);
        const auto forA = std::find_if(requirements.begin(), requirements.end(), [](const GradeMath::Requirement &r) {
            return r.letter == CVRGrading::Letter::a;
        });
        if (forA != requirements.end() && forA->outcome.kind == GradeMath::Requirement::Outcome::Kind::needs) {
            return opening + QStringLiteral(". Your next graded piece is **") + next->title + QStringLiteral("** (")
                + trimmed(possible) + QStringLiteral(" points, ") + next->category
                + QStringLiteral("). Scoring about **") + trimmed(forA->outcome.value) + QStringLiteral(" / ")
                + trimmed(possible) + QStringLiteral("** on it would bring the class to an A.\n\n")
                + QStringLiteral("To try other scores, open the Grade Simulator from the ") + course.name
                + QStringLiteral(" page.");
        }
    }
    return opening + QStringLiteral(". Open the Grade Simulator from its course page to see which scores would get it to an A.");
}

} // namespace

namespace DemoChat {

QList<ChatTurn> turns(const AppData &data, const QDateTime &now)
{
    using Role = ChatTurn::Role;
    const std::optional<Course> nearest = nearestCourse(data.courses);
    QList<ChatTurn> result{
        turn(Role::user, QStringLiteral("What should I focus on this week?")),
        turn(Role::model, focusAnswer(data, nearest, now)),
    };
    // Question and answer are added as a pair, which keeps user and model alternating. Both read
    // the course, so neither can be built without one.
    if (nearest) {
        result.append(turn(Role::user, QStringLiteral("How do I get ") + nearest->name + QStringLiteral(" back to an A?")));
        result.append(turn(Role::model, raiseAnswer(data, *nearest, now)));
    }
    result.append(turn(Role::user, QStringLiteral("Can you write my literary analysis paragraph for me?")));
    // Refers to the same course as the turns above, or to "English" when no course qualified.
    result.append(turn(Role::model,
                       QStringLiteral("I can only help with your grades and schedule in Brevant. Want to know how "
                                      "much that paragraph counts toward your ")
                           + (nearest ? nearest->name : QStringLiteral("English")) + QStringLiteral(" grade instead?")));
    return result;
}

} // namespace DemoChat
