#pragma once

#include "Navigator.h"
#include "models/Models.h"
#include "views/ViewModel.h"
#include "views/simulator/SimulatorChoicesModel.h"
#include "views/simulator/SimulatorRowsModel.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class GradeSandbox;

// The Grade Simulator page: one chosen course's what-if sandbox and every text the
// page shows of it. The sandbox is built afresh when the course changes, when a
// prefill request arrives, and when the data changes under it (a sync or any other
// write that changes the course or its current-period work); syncs and writes that
// leave them as they were keep the student's what-if changes.
class SimulatorModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT

    // No courses: the page shows only its empty state.
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyDescription READ emptyDescription CONSTANT)

    // The course card.
    Q_PROPERTY(SimulatorChoicesModel *courses READ courses CONSTANT)
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)
    // The picker's entry for courseName, -1 when no course has that name.
    Q_PROPERTY(int courseIndex READ courseIndex NOTIFY changed)
    Q_PROPERTY(bool hasSandbox READ hasSandbox NOTIFY changed)
    Q_PROPERTY(QString courseNote READ courseNote NOTIFY changed)

    // The summary strip.
    Q_PROPERTY(QString actualText READ actualText NOTIFY changed)
    Q_PROPERTY(QString hypotheticalText READ hypotheticalText NOTIFY changed)
    // The grades as numbers (0 when none), so the texts roll the way they moved.
    Q_PROPERTY(double actualValue READ actualValue NOTIFY changed)
    Q_PROPERTY(double hypotheticalValue READ hypotheticalValue NOTIFY changed)
    // A number, or null while there is no sandbox.
    Q_PROPERTY(QVariant difference READ difference NOTIFY changed)
    Q_PROPERTY(bool resetAllEnabled READ resetAllEnabled NOTIFY changed)

    // The category card.
    Q_PROPERTY(SimulatorChoicesModel *segments READ segments CONSTANT)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
    Q_PROPERTY(QString categoryActualText READ categoryActualText NOTIFY changed)
    Q_PROPERTY(QString categoryHypotheticalText READ categoryHypotheticalText NOTIFY changed)
    Q_PROPERTY(QVariant categoryImpact READ categoryImpact NOTIFY changed)

    // The assignments card.
    Q_PROPERTY(SimulatorRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyCategoryTitle READ emptyCategoryTitle NOTIFY changed)
    Q_PROPERTY(QString emptyCategoryText READ emptyCategoryText CONSTANT)

    // The scenario card.
    Q_PROPERTY(QString scenarioText READ scenarioText NOTIFY changed)
    Q_PROPERTY(QString methodNote READ methodNote NOTIFY changed)

    // Moves on with every change of the sandbox's rows; 0 while there is none.
    Q_PROPERTY(qint64 version READ version NOTIFY changed)

    // The add sheet.
    Q_PROPERTY(bool showingAdd READ showingAdd WRITE setShowingAdd NOTIFY addChanged)
    Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY addChanged)
    Q_PROPERTY(QString newCategory READ newCategory WRITE setNewCategory NOTIFY addChanged)
    // The sheet's category entry for newCategory in `segments`, -1 when none.
    Q_PROPERTY(int newCategoryIndex READ newCategoryIndex NOTIFY changed)
    Q_PROPERTY(double newEarned READ newEarned NOTIFY addChanged)
    Q_PROPERTY(QString newEarnedText READ newEarnedText NOTIFY addChanged)
    Q_PROPERTY(QString newPossibleText READ newPossibleText NOTIFY addChanged)

public:
    explicit SimulatorModel(QObject *parent = nullptr);
    ~SimulatorModel() override;

    bool hasCourses() const;
    QString emptyTitle() const { return QStringLiteral("No courses to simulate"); }
    QString emptySymbol() const { return QStringLiteral("slider.horizontal.3"); }
    QString emptyDescription() const { return QStringLiteral("Courses appear once Genesis reports an enrolment."); }

    SimulatorChoicesModel *courses() const { return m_courses; }
    const QString &courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    int courseIndex() const { return m_courses->indexOf(m_courseName); }
    bool hasSandbox() const { return m_sandbox != nullptr; }
    GradeSandbox *sandbox() const { return m_sandbox.get(); }
    QString courseNote() const;

    QString actualText() const;
    QString hypotheticalText() const;
    double actualValue() const;
    double hypotheticalValue() const;
    QVariant difference() const;
    bool resetAllEnabled() const;

    SimulatorChoicesModel *segments() const { return m_segments; }
    const QString &category() const { return m_category; }
    void setCategory(const QString &category);
    int categoryIndex() const { return m_segments->indexOf(m_category); }
    QString weightText() const;
    QString categoryActualText() const;
    QString categoryHypotheticalText() const;
    QVariant categoryImpact() const;

    SimulatorRowsModel *rows() const { return m_rows; }
    QString emptyCategoryTitle() const;
    QString emptyCategoryText() const;

    QString scenarioText() const;
    QString methodNote() const;
    qint64 version() const;

    bool showingAdd() const { return m_showingAdd; }
    void setShowingAdd(bool showing);
    const QString &newName() const { return m_newName; }
    void setNewName(const QString &name);
    const QString &newCategory() const { return m_newCategory; }
    void setNewCategory(const QString &category);
    int newCategoryIndex() const { return m_segments->indexOf(m_newCategory); }
    double newEarned() const { return m_newEarned; }
    QString newEarnedText() const;
    QString newPossibleText() const;

    // The sheet's number fields; text that is not wholly a number keeps the value.
    Q_INVOKABLE bool setNewEarnedText(const QString &text);
    Q_INVOKABLE bool setNewPossibleText(const QString &text);
    // "Add Hypothetical": the sheet opens on the shown category.
    Q_INVOKABLE void openAdd();
    // The sheet's "Cancel": closes it and keeps what was typed.
    Q_INVOKABLE void cancelAdd();
    // The sheet's "Add": a made-up row in the chosen category, which is then shown.
    Q_INVOKABLE void add();
    // "Reset all changes".
    Q_INVOKABLE void resetAll();

    // The course note: teacher and period, then how the course is graded.
    static QString courseNote(const Course &course);
    // A segment's label: the name, with " — 50%" when the category has a weight.
    static QString segmentLabel(const QString &category, double weight);

Q_SIGNALS:
    void changed();
    void courseNameChanged();
    void categoryChanged();
    void addChanged();

protected:
    void refresh() override;

private:
    // What a sandbox was built from, to tell whether new data leaves it current.
    struct Source {
        std::optional<Course> course;
        QList<Assignment> items;
    };

    void ensureSandbox();
    void applyRequest();
    void rebuild();
    void fill(const Navigator::SimulatorRequest &request);
    Source sourceNow() const;
    void sandboxChanged();
    void update();

    SimulatorChoicesModel *m_courses;
    SimulatorChoicesModel *m_segments;
    SimulatorRowsModel *m_rows;

    bool m_started = false;
    QString m_courseName;
    QString m_category;
    std::unique_ptr<GradeSandbox> m_sandbox;
    std::optional<Source> m_builtFrom;
    std::optional<Navigator::SimulatorRequest> m_pending;

    QString m_newName;
    QString m_newCategory;
    double m_newEarned = 94;
    double m_newPossible = 100;
    bool m_showingAdd = false;
    QVariantList m_outputs;
};
