/*
 * Picks the open homework entries for one day and passes them, earliest due first, to the rows
 * model it owns. A new date or a change to the store's entries runs refresh(), which reads the
 * clock once, filters with due() and emits changed() so that the title and empty text are read
 * again.
 */
#include "DueHomeworkModel.h"

#include "views/PageClock.h"

#include <QTimeZone>

#include <algorithm>

DueHomeworkModel::DueHomeworkModel(QObject *parent)
    : ViewModel(parent)
{
}

void DueHomeworkModel::setDate(const QDateTime &date)
{
    if (m_date == date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
    refresh();
}

void DueHomeworkModel::setNow(const QDateTime &now)
{
    PageClock::advance(m_now, now, [this] { Q_EMIT nowChanged(); }, [this] { refresh(); });
}

QDateTime DueHomeworkModel::currentTime() const
{
    return m_now.isValid() ? m_now : ViewModel::now();
}

bool DueHomeworkModel::showsToday() const
{
    // The clock is moved into the date's own zone first, since the same instant can fall on two
    // calendar days in two zones.
    return m_date.isValid() && m_date.date() == currentTime().toTimeZone(m_date.timeZone()).date();
}

QList<HomeworkEntry> DueHomeworkModel::due(const QList<HomeworkEntry> &homework, const QDate &day, const QDateTime &now)
{
    const bool today = day == now.date();
    QList<HomeworkEntry> out;
    for (const HomeworkEntry &entry : homework) {
        // Entries without a due time must go here, as the sort below dereferences it unchecked.
        if (entry.done || !entry.due)
            continue;
        const QDate dueDay = entry.due->toTimeZone(now.timeZone()).date();
        // With now on 10 March, the 10th also lists an entry due on the 8th, while the 9th or 12th
        // lists only its own.
        if (dueDay == day || (today && dueDay < day))
            out.append(entry);
    }
    // Stable, so entries due at the same moment keep the store's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const HomeworkEntry &a, const HomeworkEntry &b) { return *a.due < *b.due; });
    return out;
}

QString DueHomeworkModel::title() const
{
    return showsToday() ? QStringLiteral("Homework due today") : QStringLiteral("Homework due this day");
}

QString DueHomeworkModel::emptyText() const
{
    if (store() && store()->homeworkStore().entries().isEmpty())
        return QStringLiteral("Write down homework on the Homework page and it shows up here on the day it's due.");
    return QStringLiteral("Nothing due. Nice.");
}

void DueHomeworkModel::openHomework()
{
    if (navigator())
        navigator()->setScreen(Navigator::Screen::Homework);
}

void DueHomeworkModel::refresh()
{
    // Dropped before connecting again: refresh() is itself the slot, so each run would otherwise
    // add one more connection and multiply the next refreshes.
    QObject::disconnect(m_homeworkConnection);
    m_rows.setStore(store());
    if (store())
        m_homeworkConnection = connect(&store()->homeworkStore(), &HomeworkStore::entriesChanged, this, &DueHomeworkModel::refresh);
    const QDateTime now = currentTime();
    const QDate day = m_date.isValid() ? m_date.toTimeZone(now.timeZone()).date() : now.date();
    m_rows.setEntries(store() ? due(store()->homeworkStore().entries(), day, now) : QList<HomeworkEntry>(), now);
    Q_EMIT changed();
}
