/*
 * Turns the store's assignments and homework notes into the six-week month grid and the detail of
 * one picked day. Two dates steer it, the 1st of the month shown and the picked day: the invokable
 * methods change one or both, signal it and call refresh, which works out the cells, the
 * keyboard's cell and the day card afresh. The items are sorted into days once and kept until the
 * data or the school year changes, so a month step just looks its days up.
 */
#include "views/calendar/CalendarModel.h"

#include "Navigator.h"
#include "store/BrevantStore.h"
#include "views/homework/HomeworkRowFormat.h"

#include <QLocale>

QHash<int, QByteArray> CalendarDayList::roleNames() const
{
    return {{NumberRole, "number"}, {OtherRole, "other"},   {TodayRole, "today"},
            {SelectedRole, "selected"}, {ChipsRole, "chips"}, {MoreRole, "more"}};
}

QVariant CalendarDayList::value(const CalendarDayRow &row, int role) const
{
    switch (role) {
    case NumberRole: return row.number;
    case OtherRole: return row.other;
    case TodayRole: return row.today;
    case SelectedRole: return row.selected;
    case ChipsRole: {
        // Each chip is wrapped by itself, so QML gets a list whose elements carry label, big, tint
        // and homework.
        QVariantList chips;
        for (const CalendarChip &chip : row.chips)
            chips.append(QVariant::fromValue(chip));
        return chips;
    }
    case MoreRole: return row.more;
    }
    return {};
}

namespace {

// Months are compared and stepped by their 1st. An invalid date has year and month 0, so it gives
// an invalid date again.
QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

CalendarModel::CalendarModel(QObject *parent)
    : ViewModel(parent)
{
    // The page may stay open past midnight: the marked day moves on with the clock.
    followDay();
    // The notes live beside the grade data and change on their own.
    connect(this, &ViewModel::storeChanged, this, [this] {
        // The page opens on today's month, as the store's clock has it.
        if (!m_picked.isValid() && store()) {
            m_picked = today();
            m_month = firstOfMonth(m_picked);
            Q_EMIT monthChanged();
            Q_EMIT pickedChanged();
        }
        // The link to the previous store's notes goes first; otherwise a replaced store would go
        // on refreshing this page.
        QObject::disconnect(m_homeworkConnection);
        if (store())
            m_homeworkConnection = connect(&store()->homeworkStore(), &HomeworkStore::entriesChanged, this,
                                           &CalendarModel::refresh);
    });
}

QString CalendarModel::monthTitle() const
{
    return QLocale().toString(m_month, QStringLiteral("MMMM yyyy"));
}

QStringList CalendarModel::weekdays()
{
    // Sunday comes first because the grid's weeks start on Sunday.
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

void CalendarModel::move(int months)
{
    // Stepping from the 1st never meets a shorter month's end: 1 January 2026 moved by -1 is 1
    // December 2025. While the month is still invalid so is the sum, and nothing changes.
    const QDate next = m_month.addMonths(months);
    if (!next.isValid())
        return;
    m_month = firstOfMonth(next);
    Q_EMIT monthChanged();
    refresh();
}

void CalendarModel::goToday()
{
    const QDate now = today();
    const QDate month = firstOfMonth(now);
    // Both comparisons come before the assignments, and the signals after them, so a listener to
    // either signal finds month and pick already in step.
    const bool monthMoved = month != m_month;
    const bool pickMoved = now != m_picked;
    m_month = month;
    m_picked = now;
    if (monthMoved)
        Q_EMIT monthChanged();
    if (pickMoved)
        Q_EMIT pickedChanged();
    refresh();
}

void CalendarModel::pick(int index)
{
    if (index < 0 || index >= m_days.size() || m_days.rows().at(index).date == m_picked)
        return;
    m_picked = m_days.rows().at(index).date;
    Q_EMIT pickedChanged();
    refresh();
}

QDate CalendarModel::today() const
{
    return now().toLocalTime().date();
}

const QHash<QDate, QList<CalendarItem>> &CalendarModel::itemsByDay(const QDateTime &now)
{
    if (!store()) {
        m_built = false;
        m_builtFrom.clear();
        m_builtNotes.clear();
        m_byDay.clear();
        return m_byDay;
    }
    const QList<Assignment> &work = store()->data().assignments;
    const QList<HomeworkEntry> &notes = store()->homeworkStore().entries();
    // Due dates carry no year: the school year of `now` gives them one.
    const int year = DueDay::schoolYearStart(now);
    // The kept copies share their data with the store's lists until one side is modified, so this
    // detects a change without comparing elements. Holding them also keeps the old data alive, so
    // a new list cannot turn up at the same address and pass for it.
    if (!m_built || !m_builtFrom.isSharedWith(work) || !m_builtNotes.isSharedWith(notes) || m_builtYear != year) {
        m_byDay = CalendarDays::itemsByDay(work, notes, now);
        m_builtFrom = work;
        m_builtNotes = notes;
        m_builtYear = year;
        m_built = true;
    }
    return m_byDay;
}

void CalendarModel::refresh()
{
    // One instant serves the whole pass, so the marked day, the school year and the day card agree
    // even around midnight.
    const QDateTime now = this->now();
    const QDate current = now.toLocalTime().date();
    const QList<Course> courses = store() ? store()->data().courses : QList<Course>();
    // One map for the whole page: every cell and the day card look their day up in it.
    const QHash<QDate, QList<CalendarItem>> &byDay = itemsByDay(now);

    QList<CalendarDayRow> rows;
    int keyIndex = -1;
    for (const QDate &date : CalendarDays::grid(m_month)) {
        // The picked day wins wherever it stands. With April 2026 shown and 30 March picked, cell
        // 1 is taken and the 1st, at cell 3, no longer replaces it; a pick after the 1st
        // overwrites it.
        if (date == m_picked || (keyIndex < 0 && date == m_month))
            keyIndex = int(rows.size());
        CalendarDayRow row;
        row.date = date;
        row.number = QString::number(date.day());
        // The month number is enough: 42 days never reach the same month of another year.
        row.other = date.month() != m_month.month();
        row.today = date == current;
        row.selected = date == m_picked;
        const QList<CalendarItem> items = byDay.value(date);
        for (qsizetype i = 0; i < items.size() && i < chipsPerDay; ++i) {
            const CalendarChipText text = CalendarDays::chip(items.at(i));
            row.chips.append(CalendarChip{text.label, text.big,
                                          HomeworkRowFormat::courseTint(items.at(i).course(), courses),
                                          items.at(i).isHomework()});
        }
        // Five items give three chips and "+2 more".
        if (items.size() > chipsPerDay)
            row.more = QStringLiteral("+%1 more").arg(items.size() - chipsPerDay);
        rows.append(row);
    }
    m_days.setRows(rows);
    // Signalled after the rows are set, so the index points into the new grid.
    if (keyIndex != m_keyIndex) {
        m_keyIndex = keyIndex;
        Q_EMIT keyIndexChanged();
    }
    // The card gets all of the day's items, not just the three with chips, and gets them even when
    // the picked day lies outside the grid.
    m_detail.show(store(), navigator(), m_picked, byDay.value(m_picked), now);
}
