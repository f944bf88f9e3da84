#pragma once

#include <QString>

#include <optional>

// One grade notification to post after a sync.
struct GradeAlert {
    enum class Kind { newGrade, updatedGrade, missing };

    Kind kind = Kind::newGrade;
    QString course;
    QString title;
    // "18 / 20 (90%)"; absent when the assignment lacks earned or possible points.
    std::optional<QString> score;

    // "New grade in Chemistry", "Grade changed in …", "Marked missing in …".
    QString headline() const;
    // The score line when asked for and known, else a sentence that hides the score.
    QString body(bool includeScore) const;

    static QString toString(Kind kind);
    // nullopt for any text other than the three raw values.
    static std::optional<Kind> kindFromString(const QString &text);

    bool operator==(const GradeAlert &) const = default;
};
