#pragma once

#include "design/StatusBadgeValues.h"
#include "models/Models.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rows of the Assignments table. Every assignment of the data is prepared
// once per data change (its texts, colour name, badge and search keys); a
// filter then picks the rows shown, in the data's order. A new filter or new
// data changes the list by rows, never by a reset: a reset would scroll the
// page back to its top.
class AssignmentRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Assignments page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        CategoryRole,
        ShowsCategoryRole,
        CourseRole,
        DueTextRole,
        // "red" for work past due, empty for the secondary colour.
        DueTintRole,
        ResultRole,
        // The badge: a BrevantStatus.
        StatusRole,
        // The last row has no divider after it.
        LastRole,
    };
    Q_ENUM(Role)

    // Which assignments show: all three must hold.
    struct Filter {
        // An exact course name; none for every course.
        std::optional<QString> course;
        std::optional<AssignmentStatus> status;
        // Found in the title or the course name regardless of case; empty for all.
        QString search;
    };

    // What one row shows, and what the filter reads of it.
    struct Row {
        QString title;
        QString category;
        QString course;
        QString dueText;
        ViewTint::Value dueTint = ViewTint::SecondaryLabel;
        QString result;
        AssignmentStatus status = AssignmentStatus::notGraded;
        BrevantStatus badge;
        // The title and the course name case-folded, so a search folds only
        // its own text.
        QString foldedTitle;
        QString foldedCourse;

        bool operator==(const Row &) const = default;
    };

    explicit AssignmentRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_shown.size()); }
    // The result text with the most characters of all assignments, shown or not.
    const QString &longestResult() const { return m_longestResult; }
    // The same of the due texts.
    const QString &longestDue() const { return m_longestDue; }

    static Row prepare(const Assignment &assignment);
    // The positions in `rows` of those the filter lets through, ascending.
    static QList<int> matching(const QList<Row> &rows, const Filter &filter);

    // New data shown through `filter`. Rows that read the same as before stay;
    // the stretch between them is updated in place, and only what it gained
    // or lost enters or leaves. The same list again changes nothing.
    void setAssignments(const QList<Assignment> &assignments, const Filter &filter);
    // The same data through another filter: rows that still pass stay as they
    // are, the others leave and the new ones enter, each run in one change.
    void setFilter(const Filter &filter);

Q_SIGNALS:
    void countChanged();

private:
    void show(const QList<int> &next);
    void markLast(int previousLast);

    QList<Assignment> m_assignments;
    // Every assignment's row, in the data's order.
    QList<Row> m_all;
    // The positions in m_all of the rows shown, ascending.
    QList<int> m_shown;
    QString m_longestResult;
    QString m_longestDue;
};
