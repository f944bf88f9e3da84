/*
 * Builds courses and assignments through chained calls: a setter writes one or more fields of the
 * object that the builder holds and returns the same builder. The chain ends in build() or in a
 * conversion, which both hand out a copy, so a builder can go on changing afterwards without
 * touching what it gave before. Fields that no setter touched keep the defaults of the model
 * types.
 */
#pragma once

#include "models/Models.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

// Courses and assignments for tests, built field by field from a small
// default: TestData::course("Biology").average(85).weights({{"Tests", 60}})
// and TestData::assignment("Lab 1").course("Biology").graded(9, 10).
// Each assignment gets a fresh id.
namespace TestData {

class CourseBuilder
{
public:
    explicit CourseBuilder(const QString &name) { m_course.name = name; }

    CourseBuilder &average(double value) { m_course.average = value; return *this; }
    CourseBuilder &change(std::optional<double> value) { m_course.change = value; return *this; }
    // Replaces the whole map; a second call does not add to the first.
    CourseBuilder &weights(QMap<QString, double> categories) { m_course.categories = std::move(categories); return *this; }
    CourseBuilder &credits(std::optional<double> value) { m_course.credits = value; return *this; }
    CourseBuilder &letter(std::optional<QString> value) { m_course.letter = std::move(value); return *this; }
    CourseBuilder &teacher(const QString &value) { m_course.teacher = value; return *this; }
    CourseBuilder &period(const QString &value) { m_course.period = value; return *this; }
    CourseBuilder &symbol(const QString &value) { m_course.symbol = value; return *this; }
    CourseBuilder &tint(Tint value) { m_course.tint = value; return *this; }

    Course build() const { return m_course; }
    // Implicit, so that a chain can stand where a Course is expected, for example inside a list,
    // without build() at its end.
    operator Course() const { return m_course; }

private:
    Course m_course;
};

class AssignmentBuilder
{
public:
    explicit AssignmentBuilder(const QString &title)
    {
        // The id is made once per builder, not per build: two copies taken from one builder share
        // it, while two calls of assignment() give different ones.
        m_assignment.id = QUuid::createUuid();
        m_assignment.title = title;
    }

    AssignmentBuilder &course(const QString &value) { m_assignment.course = value; return *this; }
    AssignmentBuilder &category(const QString &value) { m_assignment.category = value; return *this; }
    AssignmentBuilder &status(AssignmentStatus value) { m_assignment.status = value; return *this; }
    // Sets both halves together and leaves the status alone; std::nullopt clears a half, as for
    // work with possible points but no grade.
    AssignmentBuilder &points(std::optional<double> earned, std::optional<double> possible)
    {
        m_assignment.pointsEarned = earned;
        m_assignment.pointsPossible = possible;
        return *this;
    }
    // Graded with these points.
    AssignmentBuilder &graded(std::optional<double> earned, std::optional<double> possible)
    {
        // Same as the two calls in a row, so a later status() still overrides the status and keeps
        // the points.
        return status(AssignmentStatus::graded).points(earned, possible);
    }
    AssignmentBuilder &due(std::optional<QString> value) { m_assignment.due = std::move(value); return *this; }
    AssignmentBuilder &details(const QString &value) { m_assignment.details = value; return *this; }
    AssignmentBuilder &pastDue(bool value) { m_assignment.pastDue = value; return *this; }

    Assignment build() const { return m_assignment; }
    operator Assignment() const { return m_assignment; }

private:
    Assignment m_assignment;
};

inline CourseBuilder course(const QString &name) { return CourseBuilder(name); }
inline AssignmentBuilder assignment(const QString &title = QStringLiteral("Work")) { return AssignmentBuilder(title); }

} // namespace TestData
