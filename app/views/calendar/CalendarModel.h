#pragma once

#include "views/RowList.h"
#include "views/ViewModel.h"
#include "views/calendar/CalendarDays.h"
#include "views/calendar/DayDetailModel.h"

#include <QDate>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One chip of a day cell, as QML reads it.
struct CalendarChip {
    Q_GADGET
    QML_VALUE_TYPE(calendarChip)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool big MEMBER big)
    Q_PROPERTY(ViewTint::Value tint MEMBER tint)
    Q_PROPERTY(bool homework MEMBER homework)
public:
    QString label;
    bool big = false;
    ViewTint::Value tint = ViewTint::Gray; // the course's tint, gray when no course matches
    bool homework = false;
    bool operator==(const CalendarChip &) const = default;
};

// One of the 42 cells of the month grid.
struct CalendarDayRow {
    QDate date;
    QString number;
    bool other = false;   // a day of the neighbouring month
    bool today = false;
    bool selected = false;
    QList<CalendarChip> chips; // the first three items
    QString more;              // "+2 more" when more than three fall on the day
    bool operator==(const CalendarDayRow &) const = default;
};

class CalendarDayList : public RowList<CalendarDayRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NumberRole = Qt::UserRole + 1, OtherRole, TodayRole, SelectedRole, ChipsRole, MoreRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const CalendarDayRow &row, int role) const override;
};

// The Calendar screen: one month as six weeks of day cells with what falls
// due, and the picked day in detail. Moving between months keeps the picked day.
class CalendarModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    Q_PROPERTY(CalendarDayList *days READ days CONSTANT)
    Q_PROPERTY(DayDetailModel *detail READ detail CONSTANT)
    Q_PROPERTY(int keyIndex READ keyIndex NOTIFY keyIndexChanged)

public:
    static constexpr int chipsPerDay = 3;

    explicit CalendarModel(QObject *parent = nullptr);

    // The first of the month shown and the picked day.
    QDate month() const { return m_month; }
    QDate picked() const { return m_picked; }
    // "February 2026"
    QString monthTitle() const;
    static QStringList weekdays();
    CalendarDayList *days() { return &m_days; }
    DayDetailModel *detail() { return &m_detail; }
    // The cell the keyboard stops on in the grid: the picked day where the
    // month shows it, else the first of the month.
    int keyIndex() const { return m_keyIndex; }

    // Previous (-1) or next (1) month; the picked day stays.
    Q_INVOKABLE void move(int months);
    // Back to the current month with today picked.
    Q_INVOKABLE void goToday();
    // Picks the day of cell `index`; the month shown stays, also for a day of
    // the neighbouring month.
    Q_INVOKABLE void pick(int index);

Q_SIGNALS:
    void monthChanged();
    void pickedChanged();
    void keyIndexChanged();

protected:
    void refresh() override;

private:
    // Today's date on the store's clock; invalid while no store is set.
    QDate today() const;
    // Each day's items, built again only when the store's work, its notes or
    // the school year that dates the work have changed since the last build:
    // a month step or a picked day reads the days it has.
    const QHash<QDate, QList<CalendarItem>> &itemsByDay(const QDateTime &now);

    QDate m_month;
    QDate m_picked;
    int m_keyIndex = -1;
    QMetaObject::Connection m_homeworkConnection;
    // What m_byDay was built from; the lists are shared with the store's, so
    // any change of its work or notes leaves them apart.
    QList<Assignment> m_builtFrom;
    QList<HomeworkEntry> m_builtNotes;
    int m_builtYear = 0;
    bool m_built = false;
    QHash<QDate, QList<CalendarItem>> m_byDay;
    CalendarDayList m_days;
    DayDetailModel m_detail;
};
