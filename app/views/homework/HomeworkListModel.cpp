/*
 * Filters, sorts and counts the store's homework notes for the page, and passes on edits and
 * deletions. A new filter or a change in the stored entries leads to refresh(), which recounts the
 * notes, rebuilds the rows through visible() and signals the page. Row indexes refer to that
 * filtered list, so edit() and remove() look the note up in m_rows, not in the store. Both do
 * nothing while the attached form is loading.
 */
#include "HomeworkListModel.h"

#include "views/Rebind.h"

#include <algorithm>

HomeworkListModel::HomeworkListModel(QObject *parent)
    : ViewModel(parent)
{
}

void HomeworkListModel::setForm(HomeworkFormModel *form)
{
    if (m_form == form)
        return;
    // A replaced form may live on; its connections go first, or it could still switch this list's
    // filter.
    disconnectAll(m_formConnections);
    m_form = form;
    if (form) {
        m_formConnections << connect(form, &HomeworkFormModel::loadingChanged, this,
                                     &HomeworkListModel::actionsEnabledChanged);
        // A note opened on another page's request shows under its done state.
        m_formConnections << connect(form, &HomeworkFormModel::focusOpened, this,
                                     [this](bool done) { setFilter(done ? Filter::done : Filter::todo); });
    }
    Q_EMIT formChanged();
    // actionsEnabled reads the form's loading state, so swapping forms can change it without
    // either form signalling.
    Q_EMIT actionsEnabledChanged();
}

void HomeworkListModel::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    refresh();
}

void HomeworkListModel::setCourseFilter(const QString &course)
{
    if (m_courseFilter == course)
        return;
    m_courseFilter = course;
    Q_EMIT filterChanged();
    refresh();
}

QStringList HomeworkListModel::classChoices() const
{
    return QStringList{QStringLiteral("All classes")} + m_courseNames;
}

int HomeworkListModel::classIndex() const
{
    // With the courses Art and Biology, "all" gives 0, Biology gives 2, and a class no longer
    // among them gives -1.
    if (m_courseFilter == QLatin1String("all"))
        return 0;
    const qsizetype at = m_courseNames.indexOf(m_courseFilter);
    return at < 0 ? -1 : int(at) + 1;
}

QString HomeworkListModel::classText() const
{
    return m_courseFilter == QLatin1String("all") ? classChoices().constFirst() : m_courseFilter;
}

void HomeworkListModel::pickClass(int index)
{
    // Reverses the offset in classIndex(): index 2 picks m_courseNames.at(1). An index outside the
    // choices changes nothing.
    if (index == 0)
        setCourseFilter(QStringLiteral("all"));
    else if (index > 0 && index <= m_courseNames.size())
        setCourseFilter(m_courseNames.at(index - 1));
}

QString HomeworkListModel::todoText() const
{
    return QStringLiteral("To do (%1)").arg(m_todo);
}

QString HomeworkListModel::doneText() const
{
    return QStringLiteral("Done (%1)").arg(m_done);
}

QString HomeworkListModel::emptyText() const
{
    if (m_rows.count() > 0)
        return QString();
    // Both counts are taken before filtering, so a sum of zero means there are no notes at all,
    // not that the filters hide them.
    if (m_todo + m_done == 0)
        return QStringLiteral("No homework yet. Add what you got in class above.");
    return QStringLiteral("Nothing here.");
}

QString HomeworkListModel::toString(Filter filter)
{
    switch (filter) {
    case Filter::todo: return QStringLiteral("To do");
    case Filter::done: return QStringLiteral("Done");
    case Filter::all: return QStringLiteral("All");
    }
    return {};
}

std::optional<HomeworkListModel::Filter> HomeworkListModel::filterFromString(const QString &text)
{
    // Matching against toString() keeps both directions in step; the comparison is exact,
    // including case.
    for (Filter filter : {Filter::todo, Filter::done, Filter::all}) {
        if (toString(filter) == text)
            return filter;
    }
    return std::nullopt;
}

QList<HomeworkEntry> HomeworkListModel::visible(const QList<HomeworkEntry> &homework, Filter filter,
                                                const QString &courseFilter)
{
    QList<HomeworkEntry> out;
    for (const HomeworkEntry &entry : homework) {
        if ((filter == Filter::todo && entry.done) || (filter == Filter::done && !entry.done))
            continue;
        if (courseFilter != QLatin1String("all") && entry.course != courseFilter)
            continue;
        out.append(entry);
    }
    // Open notes due on the 5th and the 8th come in that order, then open undated ones, then the
    // done notes sorted the same way. The stable sort leaves full ties in store order.
    std::stable_sort(out.begin(), out.end(), [](const HomeworkEntry &a, const HomeworkEntry &b) {
        if (a.done != b.done)
            return !a.done;
        // An undated note comes after every dated one.
        if (a.due.has_value() != b.due.has_value())
            return a.due.has_value();
        // Two undated notes, or two due at the same moment, fall through to the creation time.
        if (a.due && *a.due != *b.due)
            return *a.due < *b.due;
        return a.created > b.created;
    });
    return out;
}

void HomeworkListModel::refresh()
{
    // This runs again on every entriesChanged; without dropping the old connection, each run would
    // add another and one change would refresh several times.
    QObject::disconnect(m_homeworkConnection);
    m_rows.setStore(store());
    QList<HomeworkEntry> homework;
    QStringList names;
    if (store()) {
        m_homeworkConnection = connect(&store()->homeworkStore(), &HomeworkStore::entriesChanged, this,
                                       &HomeworkListModel::refresh);
        homework = store()->homeworkStore().entries();
        for (const Course &course : store()->data().courses)
            names.append(course.name);
    }
    m_courseNames = names;
    m_todo = int(std::count_if(homework.cbegin(), homework.cend(), [](const HomeworkEntry &e) { return !e.done; }));
    m_done = int(homework.size()) - m_todo;
    m_rows.setEntries(visible(homework, m_filter, m_courseFilter), now());
    Q_EMIT listChanged();
    // classIndex depends on m_courseNames too, so the picker must read it again even when the
    // filter itself stayed the same.
    Q_EMIT filterChanged();
}

void HomeworkListModel::edit(int index)
{
    if (!m_form || !actionsEnabled() || index < 0 || index >= m_rows.count())
        return;
    m_form->startEdit(m_rows.entries().at(index));
}

void HomeworkListModel::remove(int index)
{
    if (!store() || !actionsEnabled() || index < 0 || index >= m_rows.count())
        return;
    // Copied before the save: a refresh it sets off replaces the rows, and the index could then
    // mean another note.
    const QUuid id = m_rows.entries().at(index).id;
    // Starts from the full list, not the visible rows, so notes hidden by the filters stay in what
    // is saved.
    QList<HomeworkEntry> list = store()->homeworkStore().entries();
    list.removeIf([&id](const HomeworkEntry &e) { return e.id == id; });
    store()->homeworkStore().save(list);
    if (m_form)
        m_form->noteDeleted(id);
}
