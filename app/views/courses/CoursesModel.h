#pragma once

#include "design/ViewTint.h"
#include "school/CVRGrading.h"
#include "views/RowList.h"
#include "views/ViewModel.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One course card of the Courses page.
struct CourseCardRow {
    QString name;
    QString symbol;
    ViewTint::Value tint = ViewTint::Gray;
    QString subtitle;     // teacher · period · 5 cr · Honors/AP
    QString average;      // "92.2%" or "No grade yet"
    std::optional<double> change;
    QString letter;       // empty without an average
    QString points;       // "5.0 pts"; empty without an average
    double progress = 0;  // the average clamped to 0...100
    QStringList weights;  // "Tests 50%", ...; empty for a course without weights
    QString missing;      // "0 missing"
    ViewTint::Value missingTint = ViewTint::SecondaryLabel;  // red with missing work
    QString ungraded;     // "2 ungraded"
    ViewTint::Value ungradedTint = ViewTint::SecondaryLabel; // orange with ungraded work
    QString copyText;     // the average as Copy Average puts it on the clipboard; empty without a grade
    bool operator==(const CourseCardRow &) const = default;
};

class CourseCardList : public RowList<CourseCardRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        SymbolRole,
        TintRole,
        SubtitleRole,
        AverageRole,
        ChangeRole,
        LetterRole,
        PointsRole,
        ProgressRole,
        WeightsRole,
        MissingRole,
        MissingTintRole,
        UngradedRole,
        UngradedTintRole,
        HelpRole,
        CopyTextRole
    };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const CourseCardRow &row, int role) const override;
};

// The Courses page: one card per course of the store's data, in its order.
class CoursesModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(CourseCardList *cards READ cards CONSTANT)

public:
    // The course's card; `assignments` are the whole data's, counted by course name
    // (the name itself or the name followed by a blank).
    static CourseCardRow cardFor(const Course &course, const AppData &data, const CVRGrading::Overrides &overrides);

    explicit CoursesModel(QObject *parent = nullptr);

    bool empty() const { return m_empty; }
    CourseCardList *cards() { return &m_cards; }

    Q_INVOKABLE void openCourse(const QString &name);
    // Switches to the Grade Simulator, handing it nothing.
    Q_INVOKABLE void simulate();

Q_SIGNALS:
    void emptyChanged();

protected:
    void refresh() override;

private:
    bool m_empty = true;
    CourseCardList m_cards;
};
