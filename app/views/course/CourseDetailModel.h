#pragma once

#include "Navigator.h"
#include "store/BrevantStore.h"
#include "design/ViewTint.h"
#include "views/ViewModel.h"
#include "models/Models.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The course page around its cards: the way back, the summary header and the
// four count tiles of one course of the current data.
class CourseDetailModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The course shown: a name of the current data, matched exactly. Unless set
    // before, it is the course the navigator has open when the model gets it,
    // and it stays that course: another course, or none, builds another page,
    // and this one fades out still showing its own.
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)
    // False while the current data has no course of that name.
    Q_PROPERTY(bool found READ found NOTIFY changed)

    // "Back to Courses": the page the course page covers.
    Q_PROPERTY(QString backText READ backText NOTIFY backTextChanged)

    // Header.
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(ViewTint::Value tint READ tint NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The "HNS" badge shows for a course counted as weighted.
    Q_PROPERTY(bool weighted READ weighted NOTIFY changed)
    // "Marchetti, Laura · Room 131 · 5 credits"
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // False: "No grade yet" instead of the letter and the average.
    Q_PROPERTY(bool hasGrade READ hasGrade NOTIFY changed)
    Q_PROPERTY(QString letter READ letter NOTIFY changed)
    Q_PROPERTY(QString averageText READ averageText NOTIFY changed)

    // Count tiles (every marking period).
    Q_PROPERTY(QString gradedCount READ gradedCount NOTIFY changed)
    Q_PROPERTY(QString notGradedCount READ notGradedCount NOTIFY changed)
    Q_PROPERTY(QString missingCount READ missingCount NOTIFY changed)
    // "141 / 160", or "—" when no graded work has points possible.
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)

public:
    struct Header {
        QString symbol;
        ViewTint::Value tint = ViewTint::Gray;
        QString title;
        bool weighted = false;
        QString subtitle;
        bool hasGrade = false;
        QString letter;
        QString averageText;
        bool operator==(const Header &) const = default;
    };
    struct Counts {
        QString graded;
        QString notGraded;
        QString missing;
        QString points;
        bool operator==(const Counts &) const = default;
    };

    explicit CourseDetailModel(QObject *parent = nullptr);

    static Header header(const Course &course, const CVRGrading::Overrides &overrides);
    // Teacher, period and credits, the empty ones left out, joined by " · ".
    static QString subtitle(const Course &course);
    static Counts counts(const QList<Assignment> &courseAssignments);

    QString courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    bool found() const { return m_found; }
    QString backText() const;
    QString symbol() const { return m_header.symbol; }
    ViewTint::Value tint() const { return m_header.tint; }
    QString title() const { return m_header.title; }
    bool weighted() const { return m_header.weighted; }
    QString subtitle() const { return m_header.subtitle; }
    bool hasGrade() const { return m_header.hasGrade; }
    QString letter() const { return m_header.letter; }
    QString averageText() const { return m_header.averageText; }
    QString gradedCount() const { return m_counts.graded; }
    QString notGradedCount() const { return m_counts.notGraded; }
    QString missingCount() const { return m_counts.missing; }
    QString pointsText() const { return m_counts.points; }

    // The back button and Escape: the page the course covered shows again.
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void courseNameChanged();
    void backTextChanged();
    void changed();

protected:
    void refresh() override;

private:
    QString m_courseName;
    QPointer<Navigator> m_watchedNavigator;
    bool m_found = false;
    Header m_header;
    Counts m_counts;
};
