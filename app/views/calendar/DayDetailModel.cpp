/*
 * Fills the day card from the items the calendar hands over. One pass splits them into assignment
 * rows, already worded and tinted, and homework notes, which go to a rows model of their own; a
 * single signal then covers title, letter line and counts. The store and navigator from the last
 * call are kept for the two row actions, which lead to a course or to a note on the Homework page.
 */
#include "views/calendar/DayDetailModel.h"

#include "Navigator.h"
#include "data/GenesisParser.h"
#include "store/BrevantStore.h"
#include "util/DayText.h"
#include "views/homework/HomeworkRowFormat.h"

QHash<int, QByteArray> DayAssignmentList::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {ResultRole, "result"}, {TintRole, "tint"},
            {StatusRole, "status"}};
}

QVariant DayAssignmentList::value(const DayAssignmentRow &row, int role) const
{
    switch (role) {
    case TitleRole: return row.title;
    case SubtitleRole: return row.subtitle;
    case ResultRole: return row.result;
    case TintRole: return QVariant::fromValue(row.tint);
    case StatusRole: return QVariant::fromValue(row.status);
    }
    return {};
}

DayDetailModel::DayDetailModel(QObject *parent)
    : QObject(parent)
{
}

// Joining a list of the parts that exist leaves no stray separators: with no category, a course
// and 10 points read "Springfield · 10 pts".
QString DayDetailModel::subtitle(const Assignment &assignment)
{
    QStringList parts;
    if (!assignment.course.isEmpty())
        parts.append(assignment.course);
    if (!assignment.category.isEmpty())
        parts.append(assignment.category);
    if (assignment.pointsPossible)
        parts.append(NumberFormat::trimmed(*assignment.pointsPossible) + QStringLiteral(" pts"));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString DayDetailModel::emptyText()
{
    return QStringLiteral("Nothing due this day.");
}

void DayDetailModel::show(BrevantStore *store, Navigator *navigator, const QDate &day,
                          const QList<CalendarItem> &items, const QDateTime &now)
{
    m_store = store;
    m_navigator = navigator;
    m_title = DayText::longDate(day, DayText::Weekday);
    // Cleared first, so a day without a schedule or letter doesn't keep the letter of the day
    // shown before.
    m_letterLine.clear();
    if (store) {
        // The schedule is asked for by the day's first moment in local time; a letter "A" becomes
        // "A Day".
        const std::optional<DaySchedule> schedule = store->scheduleBrowser().schedule(day.startOfDay());
        if (schedule && schedule->letter && !schedule->letter->isEmpty())
            m_letterLine = *schedule->letter + QStringLiteral(" Day");
    }
    const QList<Course> courses = store ? store->data().courses : QList<Course>();
    QList<DayAssignmentRow> rows;
    QList<HomeworkEntry> notes;
    for (const CalendarItem &item : items) {
        if (item.isHomework()) {
            notes.append(item.homework());
            continue;
        }
        const Assignment &assignment = item.assignment();
        // The course name goes along unseen by the view, for openCourse to look up.
        rows.append(DayAssignmentRow{
            assignment.title, subtitle(assignment),
            assignment.status == AssignmentStatus::graded ? assignment.result() : QString(),
            HomeworkRowFormat::courseTint(assignment.course, courses), StatusBadgeValues::of(assignment.status),
            assignment.course});
    }
    // The rows enter in steps, while the counts read the final rows, so they are right as soon as
    // changed is emitted.
    m_assignments.setRowsInSteps(rows, firstRows, rowsPerStep);
    m_homework.setStore(store);
    m_homework.setEntries(notes, now);
    Q_EMIT changed();
}

void DayDetailModel::openCourse(int row)
{
    // Both pointers turn null when their object is deleted, so a late click does nothing.
    if (!m_store || !m_navigator || row < 0 || row >= m_assignments.size())
        return;
    const QString name = m_assignments.rows().at(row).course;
    for (const Course &course : m_store->data().courses) {
        // The assignment's spelling of the course may differ from the course list's, so the match
        // goes through sameCourse and the list's own name is handed on. Without a match nothing
        // opens.
        if (GenesisParser::sameCourse(course.name, name)) {
            m_navigator->setOpenCourse(course.name);
            return;
        }
    }
}

void DayDetailModel::editNote(int row)
{
    if (!m_navigator || row < 0 || row >= m_homework.count())
        return;
    // The note is set before the screen changes, so it is already there when the Homework page
    // comes up.
    m_navigator->setHomeworkFocus(m_homework.entries().at(row).id);
    m_navigator->setScreen(Navigator::Screen::Homework);
}
