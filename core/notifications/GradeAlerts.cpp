#include "GradeAlerts.h"

#include "notifications/CourseMute.h"
#include "util/CFormat.h"

namespace {

QString signature(const Assignment &a)
{
    return AssignmentStatusInfo::toString(a.status) + QLatin1Char('|') + a.result();
}

// The status part of a stored signature: the first non-empty piece when the
// value is split at "|" (leading bars give empty pieces, which are dropped);
// none when the key was absent or the value holds nothing but bars.
std::optional<QString> priorStatus(const std::optional<QString> &stored)
{
    if (!stored)
        return std::nullopt;
    qsizetype begin = 0;
    while (begin < stored->size() && stored->at(begin) == QLatin1Char('|'))
        ++begin;
    if (begin == stored->size())
        return std::nullopt;
    const qsizetype bar = stored->indexOf(QLatin1Char('|'), begin);
    return stored->mid(begin, bar < 0 ? -1 : bar - begin);
}

GradeAlert alert(GradeAlert::Kind kind, const Assignment &a)
{
    GradeAlert result{kind, a.course, a.title, std::nullopt};
    if (a.pointsEarned && a.pointsPossible) {
        QString score = NumberFormat::trimmed(*a.pointsEarned) + QStringLiteral(" / ")
            + NumberFormat::trimmed(*a.pointsPossible);
        if (*a.pointsPossible > 0)
            score += CFormat::format(" (%.0f%%)", *a.pointsEarned / *a.pointsPossible * 100.0);
        result.score = score;
    }
    return result;
}

} // namespace

namespace GradeAlerts {

QList<GradeAlert> detect(const std::optional<QHash<QString, QString>> &previous,
                         const QList<Assignment> &current, bool newGrades, bool missing,
                         const QSet<QString> &muted)
{
    QList<GradeAlert> alerts;
    if (!previous || previous->isEmpty() || current.isEmpty())
        return alerts;
    // A year holds thousands of assignments in a dozen courses: each course is judged once.
    QHash<QString, bool> mutedCourses;
    // A teacher may give two assignments the same title ("Homework"). The history keeps
    // the first one's result under their shared key, so only the first is compared: a
    // later one held against its namesake's result would be announced on every sync.
    QSet<QString> keysSeen;
    for (const Assignment &a : current) {
        auto judged = mutedCourses.constFind(a.course);
        if (judged == mutedCourses.constEnd())
            judged = mutedCourses.insert(a.course, CourseMute::isMuted(a.course, muted));
        if (*judged)
            continue;
        const QString key = a.course + QLatin1Char('|') + a.title;
        if (keysSeen.contains(key))
            continue;
        keysSeen.insert(key);
        const auto found = previous->constFind(key);
        const std::optional<QString> stored = found == previous->constEnd()
            ? std::nullopt
            : std::optional<QString>(found.value());
        const std::optional<QString> prior = priorStatus(stored);
        switch (a.status) {
        case AssignmentStatus::missing:
            if (!missing || prior == QStringLiteral("Missing"))
                continue;
            alerts.append(alert(GradeAlert::Kind::missing, a));
            break;
        case AssignmentStatus::notGraded:
            break;
        case AssignmentStatus::graded:
            if (!newGrades)
                continue;
            if (prior != QStringLiteral("Graded"))
                alerts.append(alert(GradeAlert::Kind::newGrade, a));
            else if (*stored != signature(a))
                alerts.append(alert(GradeAlert::Kind::updatedGrade, a));
            break;
        }
    }
    return alerts;
}

} // namespace GradeAlerts
