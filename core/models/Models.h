#pragma once

#include "models/Schedule.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

// The course colours, in their fixed order (index 0 to 12).
enum class Tint { blue, purple, green, orange, teal, pink, indigo, brown, red, yellow, mint, cyan, gray };

namespace TintInfo {
QList<Tint> allCases();
QString toString(Tint tint);
std::optional<Tint> fromString(const QString &text);
// The tint at index modulo 13; a negative index wraps around like a non-negative modulo.
Tint forIndex(qint64 index);
} // namespace TintInfo

enum class AssignmentStatus { graded, notGraded, missing };

namespace AssignmentStatusInfo {
QList<AssignmentStatus> allCases();
// "Graded", "Not yet graded", "Missing": the exact texts the history stores.
QString toString(AssignmentStatus status);
std::optional<AssignmentStatus> fromString(const QString &text);
QString symbol(AssignmentStatus status);
} // namespace AssignmentStatusInfo

struct Course {
    QString name;
    double average = 0;
    std::optional<double> change;
    QString symbol;
    Tint tint = Tint::blue;
    QString teacher;
    QString period;
    QMap<QString, double> categories;
    std::optional<double> credits;
    std::optional<QString> letter;

    const QString &id() const { return name; }
    // True when the category weights add up to more than 0.
    bool isWeighted() const;
    // Weight high to low; equal weights by name in code-point order.
    QList<std::pair<QString, double>> orderedCategories() const;

    bool operator==(const Course &) const = default;
};

// The day a due text names: its month and day, and its year when the text writes one.
struct DueDay {
    int month = 0;
    int day = 0;
    // Four digits; a two-digit year is taken as 20xx.
    std::optional<int> year;

    // The first "m/d" or "m/d/yy(yy)" in the text; nullopt when there is none.
    static std::optional<DueDay> read(const QString &text);
    // The year in which the August-to-July school year of `reference` begins.
    static int schoolYearStart(const QDateTime &reference);
    // The calendar day, in the school year beginning in `schoolYearStart` when the text
    // has no year; an invalid date when the calendar makes none of it.
    QDate date(int schoolYearStart) const;

    bool operator==(const DueDay &) const = default;
};

struct Assignment {
    QUuid id;
    QString title;
    QString course;
    QString category;
    AssignmentStatus status = AssignmentStatus::notGraded;
    std::optional<double> pointsEarned;
    std::optional<double> pointsPossible;
    QString posted;
    std::optional<QString> due;
    bool pastDue = false;
    QString details;
    QString teacher;

    // Local midnight of the due day read from `due`, or nullopt when the text holds no
    // month/day pair or the calendar makes no date of it. Without a year in the text the
    // year follows the August-to-July school year that `reference` falls in.
    std::optional<QDateTime> dueDate(const QDateTime &reference) const;
    // Earned share of the possible points in percent, unclamped; nullopt when either is
    // missing or nothing is possible.
    std::optional<double> percentage() const;
    // "Marked missing in Genesis", "9.5 / 10" or "Not yet graded".
    QString result() const;
    // "No due date in Genesis", "Past due · 3/14" or "Due 3/14".
    QString dueText() const;

    bool operator==(const Assignment &) const = default;
};

struct TrendPoint {
    QUuid id;
    QString label;
    double value = 0;
    QDateTime date;

    bool operator==(const TrendPoint &) const = default;
};

struct ChangeEvent {
    QUuid id;
    QString title;
    QString timestamp;
    QString symbol;
    Tint tint = Tint::blue;

    // {"title", "timestamp", "symbol", "tint"}; the id is not written.
    QJsonObject toJson() const;
    // A new id; nullopt when a key is missing, not a text, or the tint is unknown.
    static std::optional<ChangeEvent> fromJson(const QJsonObject &object);

    bool operator==(const ChangeEvent &) const = default;
};

struct MarkingPeriodRange {
    QString name;
    QDateTime start;
    QDateTime end;

    // By calendar day in the local time zone, both ends inclusive.
    bool contains(const QDateTime &date) const;

    QJsonObject toJson() const;
    static std::optional<MarkingPeriodRange> fromJson(const QJsonObject &object);

    bool operator==(const MarkingPeriodRange &) const = default;
};

struct AppData {
    QString studentName;
    QString schoolYear;
    QString markingPeriod;
    double overallAverage = 0;
    double estimatedGPA = 0;
    double weightedGPA = 0;
    // What the day of the sync calls it: "Today, 3:05 PM".
    QString lastSync;
    // When that sync ran; invalid where it is not known.
    QDateTime lastSyncAt;
    QList<Course> courses;
    QList<Assignment> assignments;
    QList<ChangeEvent> changes;
    QList<TrendPoint> trend;
    QList<DaySchedule> schedule;
    std::optional<MarkingPeriodRange> currentPeriod;
    // The sync that brought this data could not write it into the grade history on this
    // computer, so its changes and trend are not kept for the next sync to compare with.
    bool historyUnsaved = false;

    int missingCount() const;
    int ungradedCount() const;
    // The last sync named against `now` (DayText::relativeMoment): "Yesterday, 3:05 PM"
    // once the day has turned. The stored text where the moment is not known.
    QString lastSyncText(const QDateTime &now) const;
    // The first course whose name equals `name` exactly.
    std::optional<Course> course(const QString &name) const;
    // Assignments whose course equals `courseName` or starts with it followed by one space.
    QList<Assignment> assignmentsIn(const QString &courseName) const;
};

// Number formats shown everywhere, printf semantics without a locale.
namespace NumberFormat {
// Whole values as integers ("9"), others "%.1f" ("9.5", "10.0" for 9.96).
QString trimmed(double value);
// "%.1f%%"
QString asPercent(double value);
// "%+.1f"
QString asSignedPercent(double value);
} // namespace NumberFormat

size_t qHash(const Course &course, size_t seed = 0);
size_t qHash(const Assignment &assignment, size_t seed = 0);
size_t qHash(const TrendPoint &point, size_t seed = 0);
size_t qHash(const ChangeEvent &event, size_t seed = 0);
size_t qHash(const MarkingPeriodRange &range, size_t seed = 0);
