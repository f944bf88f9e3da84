#pragma once

#include "models/Models.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The district's grading rules: percent and portal letters to letters, grade points on
// the standard and weighted scales, which courses are weighted or physical education,
// credits, and the two credit-weighted GPAs. Pure: the student's per-course overrides
// come in as an argument.
namespace CVRGrading {

// The student's own choices per course, by course name exactly as AppData names it;
// each wins over what the course's name or the portal says.
struct Overrides {
    QMap<QString, bool> weighted;
    QMap<QString, double> credits;

    bool operator==(const Overrides &) const = default;
};

enum class Letter { a, b, c, d, f };

QList<Letter> allLetters();
// "A" ... "F"
QString toString(Letter letter);
std::optional<Letter> letterFromString(const QString &text);
double standardPoints(Letter letter);
double weightedPoints(Letter letter);

inline constexpr double defaultCredits = 5.0;

// Half-open bands at 90, 80, 70 and 60; anything below, and NaN, is F.
Letter letter(double percent);
// The portal's letter decides when its first character is A, B, C, D or F (plus and
// minus ignored); otherwise the percent does.
Letter letter(const std::optional<QString> &genesis, double percent);

// The override when there is one, else what the name says.
bool isWeighted(const QString &courseName, const Overrides &overrides);
// Honors, AP and partner-university courses, from the name alone.
bool detectedWeighted(const QString &courseName);
bool isPhysicalEducation(const QString &courseName);

// The credits override, else the course's own credits, else 5; always above 0.
double credits(const Course &course, const Overrides &overrides);
double gradePoints(const Course &course, bool weighted, const Overrides &overrides);

// Unweighted GPA over the courses with an average above 0, rounded to two decimals; 0
// when none counts.
double gpa(const QList<Course> &courses, const Overrides &overrides);
// Weighted GPA over the same courses less physical education.
double weightedGPA(const QList<Course> &courses, const Overrides &overrides);
// Whether any course counts toward the weighted or the unweighted GPA. Without one the
// GPA is no figure: its 0 is not the 0.00 that a student with every course at F earns.
bool hasGPA(const QList<Course> &courses, bool weighted);

// Lower-cased pieces of the name between characters that are neither letters nor numbers.
QSet<QString> words(const QString &name);
QList<Course> counted(const QList<Course> &courses);
// Credit-weighted mean of the grade points, rounded half away from zero to two decimals.
double average(const QList<Course> &courses, bool weighted, const Overrides &overrides);

} // namespace CVRGrading
