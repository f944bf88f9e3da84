/*
 * Lists the tests due in the coming days as ready-made rows for QML. refresh() settles the time to
 * count from, rowsFor() lets GradeMath choose the tests and builds their texts, and the list takes
 * the rows in steps. The time is m_now when the page has set one, else the current time; setNow()
 * and dayTurned() each cover one of these cases, so that a new day refreshes the list either way.
 */
#include "views/dashboard/ComingUpModel.h"

#include "data/GenesisParser.h"
#include "school/GradeMath.h"
#include "views/PageClock.h"

#include <QLocale>

QHash<int, QByteArray> ComingUpList::roleNames() const
{
    return {{DayRole, "day"},       {DueRole, "due"},   {TitleRole, "title"},   {DetailRole, "detail"},
            {CourseRole, "course"}, {HelpRole, "help"}, {DividerRole, "divider"}};
}

QVariant ComingUpList::value(const ComingUpRow &row, int role) const
{
    switch (role) {
    case DayRole: return row.day;
    case DueRole: return row.due;
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    case CourseRole: return row.course;
    case HelpRole: return QStringLiteral("Open ") + row.course + QStringLiteral(" to see what you need on it");
    case DividerRole: return row.divider;
    default: return {};
    }
}

QString ComingUpModel::dayName(const QDateTime &due, const QDateTime &now)
{
    // Calendar days in local time are compared, not spans of 24 hours: at 23:00, a test due at
    // 01:00 is already "Tomorrow".
    const QDate today = now.toLocalTime().date();
    const QDate day = due.toLocalTime().date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(1))
        return QStringLiteral("Tomorrow");
    return QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
}

QList<ComingUpRow> ComingUpModel::rowsFor(const QList<Assignment> &assignments, const QDateTime &now)
{
    const QList<Assignment> tests = GradeMath::upcomingTests(assignments, now, days);
    QList<ComingUpRow> rows;
    for (qsizetype i = 0; i < tests.size(); ++i) {
        const Assignment &a = tests.at(i);
        QStringList parts;
        // Empty parts are skipped so that no separator stands alone: course "Biology", no category
        // and 50 points give "Biology · 50 pts".
        for (const QString &part : {a.course, a.category}) {
            if (!part.isEmpty())
                parts.append(part);
        }
        if (a.pointsPossible)
            parts.append(NumberFormat::trimmed(*a.pointsPossible) + QStringLiteral(" pts"));
        // Every listed test has a due date: the list was chosen by it.
        const QDateTime due = a.dueDate(now).value_or(now);
        // The last field is the divider, set for each row but the last: of three tests, the first
        // two have it.
        rows.append({dayName(due, now), a.due.value_or(QString()), a.title, parts.join(QStringLiteral(" · ")),
                     a.course, i + 1 < tests.size()});
    }
    return rows;
}

ComingUpModel::ComingUpModel(QObject *parent)
    : ViewModel(parent)
{
    followDay();
}

void ComingUpModel::setNow(const QDateTime &now)
{
    // The list depends on the day alone, and the Today page moves `now` every second.
    PageClock::advance(m_now, now, [this] { Q_EMIT nowChanged(); }, [this] { refresh(); });
}

void ComingUpModel::dayTurned()
{
    // A card on the page's clock has moved to the new day with it (setNow).
    if (!m_now.isValid())
        refresh();
}

QString ComingUpModel::emptyText()
{
    return QStringLiteral("No tests or quizzes posted in Genesis for the next 7 days. Teachers sometimes post "
                          "them late, so check again after a sync.");
}

void ComingUpModel::refresh()
{
    if (!store())
        return;
    const QDateTime now = m_now.isValid() ? m_now : ViewModel::now();
    const QList<ComingUpRow> rows = rowsFor(store()->data().assignments, now);
    m_rows.setRowsInSteps(rows, firstRows, rowsPerStep);
    // Judged by the complete rows, since the list itself may still be filling step by step.
    assign(m_empty, rows.isEmpty(), &ComingUpModel::emptyChanged);
}

void ComingUpModel::openCourse(const QString &course)
{
    if (!store() || !navigator())
        return;
    for (const Course &c : store()->data().courses) {
        if (GenesisParser::sameCourse(c.name, course)) {
            // Hands on the store's own spelling of the name rather than the caller's, because the
            // match was a loose one.
            navigator()->setOpenCourse(c.name);
            return;
        }
    }
}
