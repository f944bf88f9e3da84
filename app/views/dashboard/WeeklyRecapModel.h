#pragma once

#include "design/ViewTint.h"
#include "views/RowList.h"
#include "views/ViewModel.h"
#include "views/dashboard/SyncHistory.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One new grade of the recap card.
struct RecapGradeRow {
    QString title;
    QString course;
    QString result;
    bool operator==(const RecapGradeRow &) const = default;
};

class RecapGradeList : public RowList<RecapGradeRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TitleRole = Qt::UserRole + 1, CourseRole, ResultRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const RecapGradeRow &row, int role) const override;
};

// The "Your week" card: new grades, missing work, the weighted GPA against a
// week ago, tests ahead, and the newest grades. Compared with the stored sync
// history, or the demo's made-up one in the demo; `loading` while a large history
// file is read. Recomputed when the store's day turns, as the week moves on.
class WeeklyRecapModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newGrades READ newGrades NOTIFY changed)
    Q_PROPERTY(QString missing READ missing NOTIFY changed)
    // "red" with missing work, else empty for the secondary colour.
    Q_PROPERTY(ViewTint::Value missingTint READ missingTint NOTIFY changed)
    Q_PROPERTY(QString weightedGPA READ weightedGPA NOTIFY changed)
    Q_PROPERTY(QString gpaCaption READ gpaCaption NOTIFY changed)
    Q_PROPERTY(QString upcoming READ upcoming NOTIFY changed)
    Q_PROPERTY(RecapGradeList *grades READ grades CONSTANT)
    Q_PROPERTY(bool hasGrades READ hasGrades NOTIFY changed)
    // "and 5 more" past the first four new grades, else empty.
    Q_PROPERTY(QString more READ more NOTIFY changed)

public:
    static constexpr qsizetype shownGrades = 4;

    // "weighted GPA" without a baseline; ", steady" within 0.005; else ", ▲0.12" or ", ▼0.12".
    static QString gpaCaptionFor(double weightedGPA, std::optional<double> before);

    explicit WeeklyRecapModel(QObject *parent = nullptr);

    // The card's texts, compared whole so a recompute notifies once.
    struct Figures {
        QString newGrades;
        QString missing;
        ViewTint::Value missingTint = ViewTint::SecondaryLabel;
        QString weightedGPA;
        QString gpaCaption;
        QString upcoming;
        QString more;
        bool hasGrades = false;
        bool operator==(const Figures &) const = default;
    };

    const QString &newGrades() const { return m_figures.newGrades; }
    const QString &missing() const { return m_figures.missing; }
    ViewTint::Value missingTint() const { return m_figures.missingTint; }
    const QString &weightedGPA() const { return m_figures.weightedGPA; }
    const QString &gpaCaption() const { return m_figures.gpaCaption; }
    const QString &upcoming() const { return m_figures.upcoming; }
    RecapGradeList *grades() { return &m_grades; }
    const QString &more() const { return m_figures.more; }
    bool hasGrades() const { return m_figures.hasGrades; }

Q_SIGNALS:
    void changed();

protected:
    void refresh() override;

private:
    Figures m_figures;
    RecapGradeList m_grades;
    SyncHistory m_history;
};
