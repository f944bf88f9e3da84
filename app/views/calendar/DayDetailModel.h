#pragma once

#include "design/StatusBadgeValues.h"
#include "views/RowList.h"
#include "views/calendar/CalendarDays.h"
#include "views/homework/HomeworkRowsModel.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class BrevantStore;
class Navigator;

// One assignment row of the day card.
struct DayAssignmentRow {
    QString title;
    QString subtitle; // course · category · "10 pts", empty parts left out
    QString result;   // only for a graded assignment
    ViewTint::Value tint = ViewTint::Gray; // the course's tint
    BrevantStatus status;
    QString course;
    bool operator==(const DayAssignmentRow &) const = default;
};

class DayAssignmentList : public RowList<DayAssignmentRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ResultRole, TintRole, StatusRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const DayAssignmentRow &row, int role) const override;
};

// The calendar's second card: the picked day's letter, then its assignments
// (a click opens the course) and its open homework notes (edit opens the note
// on the Homework page). The calendar hands it the day and its items.
class DayDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CalendarModel")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString letterLine READ letterLine NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // Assignment rows come first, then the notes; every row but the last has a divider.
    Q_PROPERTY(int assignmentCount READ assignmentCount NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(DayAssignmentList *assignments READ assignments CONSTANT)
    Q_PROPERTY(HomeworkRowsModel *homework READ homework CONSTANT)

public:
    // A large student's busiest days list dozens of assignments, each a row the
    // card builds. The card starts below the month grid, out of sight when the
    // page opens: a few rows come at once, the rest a few per frame, so the
    // page opens and draws while they come.
    static constexpr int firstRows = 4;
    static constexpr int rowsPerStep = 6;

    explicit DayDetailModel(QObject *parent = nullptr);

    // "Springfield · Quiz · 10 pts" without the empty parts.
    static QString subtitle(const Assignment &assignment);

    void show(BrevantStore *store, Navigator *navigator, const QDate &day, const QList<CalendarItem> &items,
              const QDateTime &now);

    QString title() const { return m_title; }
    QString letterLine() const { return m_letterLine; }
    bool empty() const { return rowCount() == 0; }
    // Counted as the list will stand once it has filled.
    int assignmentCount() const { return int(m_assignments.finalRows().size()); }
    int rowCount() const { return assignmentCount() + m_homework.count(); }
    static QString emptyText();
    DayAssignmentList *assignments() { return &m_assignments; }
    HomeworkRowsModel *homework() { return &m_homework; }

    // Opens the synced course of the assignment row, under the course list's name.
    Q_INVOKABLE void openCourse(int row);
    // Opens the note of the homework row in the Homework page's form.
    Q_INVOKABLE void editNote(int row);

Q_SIGNALS:
    void changed();

private:
    QPointer<BrevantStore> m_store;
    QPointer<Navigator> m_navigator;
    QString m_title;
    QString m_letterLine;
    DayAssignmentList m_assignments;
    HomeworkRowsModel m_homework;
};
