#pragma once

#include "views/RowList.h"
#include "views/ViewModel.h"
#include "views/settings/PaneRows.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One course of "Course corrections": its name and the two pickers' choices.
struct GradesCourseRow {
    QString name;
    QStringList levelChoices;  // "Auto (Honors/AP)" or "Auto (Standard)", "Standard", "Honors / AP"
    int levelIndex = 0;        // 0 auto, 1 standard, 2 weighted
    QStringList creditChoices; // "Auto (5 cr)", "5 credits", "3.75 credits", "2.5 credits", "1.25 credits"
    int creditIndex = 0;       // 0 auto, else the fixed credits in that order
    bool operator==(const GradesCourseRow &) const = default;
};

class GradesCourseList : public RowList<GradesCourseRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, LevelChoicesRole, LevelIndexRole, CreditChoicesRole, CreditIndexRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const GradesCourseRow &row, int role) const override;
};

// The Grades & GPA pane: both GPAs as they stand, the per-course level and
// credits corrections (stored at once, both GPAs recomputed), and clearing the
// grade history. The overrides are read when the pane is built and again
// whenever they are stored, here or elsewhere, so the pickers show what is stored.
class GradesPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Which GPAs the Dashboard shows.
    Q_PROPERTY(OptionList *gpaDisplays READ gpaDisplays CONSTANT)
    Q_PROPERTY(QString rightNow READ rightNow NOTIFY rightNowChanged)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY hasCoursesChanged)
    Q_PROPERTY(GradesCourseList *courses READ courses CONSTANT)
    Q_PROPERTY(bool cleared READ cleared NOTIFY clearedChanged)
    // notSavedMessage while the settings file lacks the latest level or credits
    // correction, else empty.
    Q_PROPERTY(QString overridesUnsavedMessage READ overridesUnsavedMessage NOTIFY overridesUnsavedMessageChanged)

public:
    // The credit choices after Auto, in picker order.
    static const QList<double> &creditSteps();

    explicit GradesPaneModel(QObject *parent = nullptr);
    OptionList *gpaDisplays() { return &m_gpaDisplays; }

    QString rightNow() const { return m_rightNow; }
    bool hasCourses() const { return m_courses.size() > 0; }
    GradesCourseList *courses() { return &m_courses; }
    bool cleared() const { return m_cleared; }
    QString overridesUnsavedMessage() const { return m_overridesUnsavedMessage; }

    // Level picker of the course in `row`: 0 Auto (removes the entry), 1 Standard, 2 Honors / AP.
    Q_INVOKABLE void setLevel(int row, int choice);
    // Credits picker of the course in `row`: 0 Auto (removes the entry), else creditSteps()[choice - 1].
    Q_INVOKABLE void setCredits(int row, int choice);
    // Deletes the stored trend and change history; the data on screen stays. Sets
    // `cleared`, or `errorMessage` to notClearedMessage when a file could not be deleted.
    Q_INVOKABLE void clearHistory();

    static const QString notClearedMessage;
    static const QString notSavedMessage;

Q_SIGNALS:
    void rightNowChanged();
    void hasCoursesChanged();
    void clearedChanged();
    void overridesUnsavedMessageChanged();

protected:
    void refresh() override;

private:
    QMap<QString, bool> m_weights;
    QMap<QString, double> m_credits;
    QString m_rightNow;
    GradesCourseList m_courses;
    bool m_cleared = false;
    QString m_overridesUnsavedMessage;
    OptionList m_gpaDisplays;
};
