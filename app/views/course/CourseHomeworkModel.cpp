/*
 * Picks a course's homework notes out of the store's and feeds them to the row model that the card
 * lists. refresh() does the work, and runs on a new course name and whenever the homework store
 * reports changed entries. Whether the card is empty is read from the row model, not kept
 * separately.
 */
#include "views/course/CourseHomeworkModel.h"

#include "Navigator.h"
#include "data/GenesisParser.h"
#include "store/BrevantStore.h"

#include <algorithm>

CourseHomeworkModel::CourseHomeworkModel(QObject *parent)
    : ViewModel(parent)
{
    // The notes live beside the grade data and change on their own.
    connect(this, &ViewModel::storeChanged, this, [this] {
        // Drops the old store's connection first, so its entries no longer refresh this card. With
        // no store, nothing is connected.
        QObject::disconnect(m_homeworkConnection);
        if (store())
            m_homeworkConnection = connect(&store()->homeworkStore(), &HomeworkStore::entriesChanged, this,
                                           &CourseHomeworkModel::refresh);
    });
}

QList<HomeworkEntry> CourseHomeworkModel::notes(const QList<HomeworkEntry> &homework, const QString &course)
{
    QList<HomeworkEntry> list;
    for (const HomeworkEntry &entry : homework) {
        if (GenesisParser::sameCourse(entry.course, course))
            list.append(entry);
    }
    // Being stable, the sort keeps store order for notes with the same due moment and done state.
    std::stable_sort(list.begin(), list.end(), [](const HomeworkEntry &a, const HomeworkEntry &b) {
        if (a.done != b.done)
            return !a.done;
        // An undated note counts as due in the far future.
        if (a.due.has_value() != b.due.has_value())
            return a.due.has_value();
        return a.due && *a.due < *b.due;
    });
    // Cut only after sorting, so with eight notes the two sorted last drop out.
    if (list.size() > maximumRows)
        list.resize(maximumRows);
    return list;
}

QString CourseHomeworkModel::emptyText()
{
    return QStringLiteral("No homework written down for this class.");
}

void CourseHomeworkModel::setCourseName(const QString &name)
{
    if (assign(m_courseName, name, &CourseHomeworkModel::courseNameChanged))
        refresh();
}

void CourseHomeworkModel::addHomework()
{
    if (!navigator())
        return;
    navigator()->setOpenCourse(std::nullopt);
    navigator()->setScreen(Navigator::Screen::Homework);
}

void CourseHomeworkModel::refresh()
{
    // empty() reads the row model, so it has to be asked before setEntries() replaces the rows.
    const bool wasEmpty = empty();
    m_rows.setStore(store());
    m_rows.setEntries(store() ? notes(store()->homeworkStore().entries(), m_courseName) : QList<HomeworkEntry>(),
                      now());
    if (wasEmpty != empty())
        Q_EMIT emptyChanged();
}
