#pragma once

#include "views/ViewModel.h"
#include "models/Models.h"
#include "views/course/CourseAssignmentRowsModel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The assignment section of a course page: the course's assignments of every
// marking period, filtered by status, sorted by due date either way, each
// with its score, grade and how much it moves the current marking period's
// average; rows with details open and close. Filter, order and open rows are
// the page's own state and survive a sync.
class CourseAssignmentsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool newestFirst READ newestFirst WRITE setNewestFirst NOTIFY newestFirstChanged)

    // The segment texts, in filter order.
    Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
    // "Newest first" or "Oldest first".
    Q_PROPERTY(QString orderText READ orderText NOTIFY newestFirstChanged)
    // "0 assignments", "1 assignment", "12 assignments".
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDescription READ emptyDescription NOTIFY changed)
    Q_PROPERTY(CourseAssignmentRowsModel *rows READ rows CONSTANT)

public:
    enum class Filter { all, graded, notGraded, missing };
    Q_ENUM(Filter)

    explicit CourseAssignmentsModel(QObject *parent = nullptr);

    static QString filterName(Filter filter);
    static bool keeps(Filter filter, AssignmentStatus status);
    // A stable sort on the due date read with `now`; undated assignments count
    // as the distant past, so they come last newest first and first oldest first.
    static QList<Assignment> sorted(QList<Assignment> assignments, bool newestFirst, const QDateTime &now);
    // The Julian day the assignment is due in the school year beginning in
    // `schoolYearStart`; nullopt when its due text names no day.
    static std::optional<qint64> dueDay(const Assignment &assignment, int schoolYearStart);
    // Assignment id to how many points it moves the average of the current
    // marking period; only counted work of that period has an entry.
    static QHash<QUuid, double> impacts(const Course &course, const AppData &data, const QDateTime &now);
    // The texts and colours of one table row.
    static CourseAssignmentRowsModel::Row row(const Assignment &assignment, std::optional<double> impact,
                                              bool expanded);
    // The Score cell: the result, "Missing", or "— / 25" for work not graded yet.
    static QString scoreText(const Assignment &assignment);
    static QString countText(int count);

    QString courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    bool newestFirst() const { return m_newestFirst; }
    void setNewestFirst(bool newestFirst);

    QStringList filterNames() const;
    QString orderText() const;
    QString countText() const { return m_countText; }
    bool empty() const { return m_empty; }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyDescription() const { return m_emptyDescription; }
    CourseAssignmentRowsModel *rows() { return &m_rows; }

    Q_INVOKABLE void toggleOrder() { setNewestFirst(!m_newestFirst); }
    // Opens or closes the details of the row with that id (as the row role
    // gives it); a row without details stays as it is.
    Q_INVOKABLE void toggle(const QString &id);

Q_SIGNALS:
    void courseNameChanged();
    void filterChanged();
    void newestFirstChanged();
    void changed();

protected:
    void refresh() override;

private:
    // The rows from the prepared data under the current filter, order and open rows.
    void rebuild();
    // Stable: positions into `days` by due day, undated ones as the distant past.
    static void sortByDue(QList<qsizetype> &order, const QList<std::optional<qint64>> &days, bool newestFirst);

    QString m_courseName;
    Filter m_filter = Filter::all;
    bool m_newestFirst = true;
    // Ids of open rows; ids that no row shows are kept and match nothing.
    QSet<QString> m_expanded;
    // The course's assignments as of the last data change: each one's row
    // (closed) and status, and the day it is due, in the store's order.
    struct Entry {
        CourseAssignmentRowsModel::Row row;
        AssignmentStatus status = AssignmentStatus::notGraded;
    };
    QList<Entry> m_entries;
    QList<std::optional<qint64>> m_days;

    QString m_countText;
    bool m_empty = false;
    QString m_emptyTitle;
    QString m_emptyDescription;
    CourseAssignmentRowsModel m_rows;
};
