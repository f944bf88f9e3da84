/*
 * Builds the texts of a grade notification from its kind, course, title and optional score, and
 * converts the kind to and from its stored name.
 */
#include "GradeAlert.h"

QString GradeAlert::headline() const
{
    switch (kind) {
    case Kind::newGrade:
        return QStringLiteral("New grade in ") + course;
    case Kind::updatedGrade:
        return QStringLiteral("Grade changed in ") + course;
    case Kind::missing:
        return QStringLiteral("Marked missing in ") + course;
    }
    return {};
}

QString GradeAlert::body(bool includeScore) const
{
    // Decided before the score is looked at, so a missing alert never shows one.
    if (kind == Kind::missing)
        return title + QStringLiteral(" was marked missing in Genesis.");
    if (includeScore && score)
        return title + QStringLiteral(": ") + *score;
    return title + QStringLiteral(" was graded. Open Brevant to see it.");
}

QString GradeAlert::toString(Kind kind)
{
    switch (kind) {
    case Kind::newGrade:
        return QStringLiteral("newGrade");
    case Kind::updatedGrade:
        return QStringLiteral("updatedGrade");
    case Kind::missing:
        return QStringLiteral("missing");
    }
    return {};
}

std::optional<GradeAlert::Kind> GradeAlert::kindFromString(const QString &text)
{
    // Comparing against toString keeps both directions in step. The match is case-sensitive, and a
    // new kind must also join this list.
    for (Kind kind : {Kind::newGrade, Kind::updatedGrade, Kind::missing}) {
        if (toString(kind) == text)
            return kind;
    }
    return std::nullopt;
}
