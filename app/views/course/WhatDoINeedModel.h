#pragma once

#include "views/ViewModel.h"
#include "models/Models.h"
#include "school/GradeMath.h"
#include "views/course/RequirementRowsModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The "What do I need?" card of a course page: for one piece of coming work
// (an ungraded assignment of the course, or a custom one the student
// describes) what each letter from A to D needs, how the course is graded,
// and a hand-over of the scenario to the Grade Simulator. The choice of work
// lives here while the card is on screen; everything else is derived again
// from the store's data on each change.
class WhatDoINeedModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The course shown: a name of the current data, matched exactly.
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)

    // The student's choices. `choice` is the id text of an upcoming assignment;
    // any other text (the empty one included) means the custom entry.
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY choiceChanged)
    Q_PROPERTY(QString customCategory READ customCategory WRITE setCustomCategory NOTIFY customCategoryChanged)
    Q_PROPERTY(double customPoints READ customPoints WRITE setCustomPoints NOTIFY customPointsChanged)

    // The picker: one entry per upcoming assignment, then "Custom assignment".
    Q_PROPERTY(QStringList pickLabels READ pickLabels NOTIFY changed)
    Q_PROPERTY(int pickIndex READ pickIndex NOTIFY changed)
    Q_PROPERTY(bool custom READ custom NOTIFY changed)
    // The "in" picker shows for a custom entry in a course graded by weights.
    Q_PROPERTY(bool showsCategoryPicker READ showsCategoryPicker NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    // The custom points as the number field shows them.
    Q_PROPERTY(QString customPointsText READ customPointsText NOTIFY customPointsChanged)

    Q_PROPERTY(RequirementRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)

public:
    // The part of the course's work the answer is for.
    struct Selection {
        QString category;
        double possible = 0;
        bool operator==(const Selection &) const = default;
    };

    explicit WhatDoINeedModel(QObject *parent = nullptr);

    // Ungraded work with points possible, ranked: due today or later (soonest
    // first), then undated, then past due (most recent first); ties keep
    // their order in `items`.
    static QList<Assignment> upcoming(const QList<Assignment> &items, const QDateTime &now);
    // The id text that `choice` holds for an assignment.
    static QString idText(const Assignment &assignment);
    // "Literary Analysis Paragraph · 50 pts"
    static QString pickLabel(const Assignment &assignment);
    static Selection selection(const Course &course, const QList<Assignment> &upcoming, const QString &choice,
                               const QString &customCategory, double customPoints);
    // How the course is graded, and a note when the computed average strays
    // more than 0.6 points from the portal's.
    static QString explanation(const Course &course, std::optional<double> computedAverage,
                               double genesisAverage);
    // The score handed to the simulator: the first letter that needs a score,
    // else 90 % of the points possible.
    static double simulatorEarned(double possible, const QList<GradeMath::Requirement> &rows);

    QString courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    QString choice() const { return m_choice; }
    void setChoice(const QString &choice);
    QString customCategory() const { return m_customCategory; }
    void setCustomCategory(const QString &category);
    double customPoints() const { return m_customPoints; }
    void setCustomPoints(double points);
    QString customPointsText() const;

    QStringList pickLabels() const { return m_pickLabels; }
    int pickIndex() const { return m_pickIndex; }
    bool custom() const { return m_custom; }
    bool showsCategoryPicker() const { return m_showsCategoryPicker; }
    QStringList categories() const { return m_categories; }
    int categoryIndex() const;
    RequirementRowsModel *rows() { return &m_rows; }
    QString explanation() const { return m_explanation; }

    // Picker entry `index`: an upcoming assignment, or the custom entry.
    Q_INVOKABLE void choose(int index);
    // Category entry `index` of `categories`.
    Q_INVOKABLE void chooseCategory(int index);
    // The number field's text, read in the user's number format (or the C
    // one); a text that is no number leaves the points as they were.
    Q_INVOKABLE void setCustomPointsText(const QString &text);
    // Hands the current scenario to the Grade Simulator and leaves the page.
    Q_INVOKABLE void openInSimulator();

Q_SIGNALS:
    void courseNameChanged();
    void choiceChanged();
    void customCategoryChanged();
    void customPointsChanged();
    void changed();

protected:
    void refresh() override;

private:
    QString m_courseName;
    QString m_choice;
    QString m_customCategory;
    double m_customPoints = 100;
    // The card fills its defaults once, the first time it sees its course.
    bool m_defaultsFilled = false;

    std::optional<Course> m_course;
    QList<Assignment> m_upcoming;
    Selection m_selection;
    QList<GradeMath::Requirement> m_requirements;

    QStringList m_pickLabels;
    int m_pickIndex = 0;
    bool m_custom = true;
    bool m_showsCategoryPicker = false;
    QStringList m_categories;
    RequirementRowsModel m_rows;
    QString m_explanation;
};
