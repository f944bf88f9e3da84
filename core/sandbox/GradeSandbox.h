#pragma once

#include "models/Models.h"
#include "sandbox/CourseSums.h"
#include "sandbox/SandboxAssignment.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <optional>

// Figures of one category of a sandbox.
struct CategoryStats {
    struct Points {
        double earned = 0;
        double possible = 0;
        bool operator==(const Points &) const = default;
    };

    QString name;
    double weight = 0;
    std::optional<double> actualPercent;
    std::optional<double> hypotheticalPercent;
    Points actualPoints;
    Points hypotheticalPoints;
    // Percentage points by which this category's what-if changes move the course grade.
    double overallImpact = 0;

    // hypothetical minus actual percent, 0 when either is missing.
    double delta() const;

    bool operator==(const CategoryStats &) const = default;
};

// The what-if model of one course: a private copy of its assignments as rows, on which
// scores are changed and made-up assignments added. It holds the one course-average
// algorithm of the program; every average, impact, requirement and what-if figure comes
// from here. Each of `rows`, `version` and `countMissingAsZero` signals every change
// exactly once; a what-if operation changes `rows` and then advances `version`.
class GradeSandbox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool countMissingAsZero READ countMissingAsZero WRITE setCountMissingAsZero NOTIFY
                   countMissingAsZeroChanged)
    Q_PROPERTY(QList<SandboxAssignment> rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(qint64 version READ version NOTIFY versionChanged)

public:
    // Takes only the assignments whose course equals the course's name exactly.
    GradeSandbox(const Course &course, const QList<Assignment> &assignments, bool countMissingAsZero,
                 QObject *parent = nullptr);

    const Course &course() const { return m_course; }
    bool countMissingAsZero() const { return m_countMissingAsZero; }
    // A different value advances the version; the same value does nothing.
    void setCountMissingAsZero(bool value);
    const QList<SandboxAssignment> &rows() const { return m_rows; }
    qint64 version() const { return m_version; }

    // The weighted categories high to low, then the rows' other categories in row order.
    QStringList categories() const;
    double weight(const QString &category) const;
    bool isWeighted() const { return m_course.isWeighted(); }
    QList<SandboxAssignment> rowsIn(const QString &category) const;
    QList<SandboxAssignment> modifiedRows() const;
    QList<SandboxAssignment> hypotheticalRows() const;
    bool hasChanges() const;

    // Course percentage from what the portal reported; nullopt when nothing counts.
    std::optional<double> actualGrade() const { return grade(false); }
    // Course percentage with the what-if changes; nullopt when nothing counts.
    std::optional<double> hypotheticalGrade() const { return grade(true); }
    // hypothetical minus actual grade, 0 when either is missing.
    double difference() const;
    // Percentage of one category alone, whatever its weight; nullopt when nothing counts.
    std::optional<double> categoryPercent(const QString &category, bool hypothetical) const;
    CategoryStats stats(const QString &category) const;
    // One sentence on what the what-if changes do to the grade.
    QString summary() const;

    // Real row: the what-if score (nullopt clears it); made-up row: its entered score.
    void setOverride(const QUuid &id, std::optional<double> earned);
    // Made-up rows only.
    void setPossible(const QUuid &id, double possible);
    // Clears a real row's what-if score; made-up rows are left alone.
    void reset(const QUuid &id);
    // Appends a made-up row and returns its id.
    QUuid addHypothetical(const QString &title, const QString &category, double earned, double possible);
    // Removes a made-up row; false for a real row or an unknown id.
    bool remove(const QUuid &id);
    // Drops every made-up row and every what-if score.
    void resetAll();

signals:
    void countMissingAsZeroChanged();
    void rowsChanged();
    void versionChanged();

private:
    void load(const QList<Assignment> &assignments);
    void setRows(const QList<SandboxAssignment> &rows);
    void rowsEdited();
    void advance();
    qsizetype indexOf(const QUuid &id) const;
    CourseSums sums(bool hypothetical) const;
    std::optional<double> grade(bool hypothetical) const;

    const Course m_course;
    bool m_countMissingAsZero;
    QList<SandboxAssignment> m_rows;
    qint64 m_version = 0;
};
