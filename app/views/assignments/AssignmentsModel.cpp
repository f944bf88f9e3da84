/*
 * Keeps the Assignments page's filters and texts in step with the store's data. New data comes in
 * through refresh and a changed filter through refilter; both hand the rows model a filter built
 * from the same three members, then call updateTexts. The rows model must change first, because
 * the count and longest texts are read back from it. Search focus runs apart from this: a request
 * waits in the navigator's flag until the page has appeared.
 */
#include "views/assignments/AssignmentsModel.h"

#include "Navigator.h"
#include "store/BrevantStore.h"

const QString AssignmentsModel::allCourses = QStringLiteral("All courses");

AssignmentsModel::AssignmentsModel(QObject *parent)
    : ViewModel(parent)
    , m_rows(new AssignmentRowsModel(this))
{
    connect(this, &ViewModel::navigatorChanged, this, [this] {
        // Without this, a navigator that was replaced but still lives would go on calling
        // takeSearchFocus.
        QObject::disconnect(m_focusConnection);
        if (navigator())
            m_focusConnection = connect(navigator(), &Navigator::searchFocusedChanged, this,
                                        &AssignmentsModel::takeSearchFocus);
    });
}

// Filters through the same prepare and matching as the table, but without a model. Each assignment
// gets one row in the same order, so a position from matching also indexes the assignments.
QList<Assignment> AssignmentsModel::visible(const QList<Assignment> &assignments, const QString &courseFilter,
                                            std::optional<AssignmentStatus> status, const QString &search)
{
    QList<AssignmentRowsModel::Row> rows;
    rows.reserve(assignments.size());
    for (const Assignment &a : assignments)
        rows.append(AssignmentRowsModel::prepare(a));
    QList<Assignment> shown;
    for (int i : AssignmentRowsModel::matching(rows, filter(courseFilter, status, search)))
        shown.append(assignments.at(i));
    return shown;
}

AssignmentRowsModel::Filter AssignmentsModel::filter(const QString &courseFilter,
                                                     std::optional<AssignmentStatus> status, const QString &search)
{
    AssignmentRowsModel::Filter filter;
    // The menu's first entry is no course name, so it leaves the course unset and every course
    // passes.
    if (courseFilter != allCourses)
        filter.course = courseFilter;
    filter.status = status;
    filter.search = search;
    return filter;
}

std::optional<AssignmentStatus> AssignmentsModel::status() const
{
    switch (m_statusFilter) {
    case StatusFilter::Graded:
        return AssignmentStatus::graded;
    case StatusFilter::NotGraded:
        return AssignmentStatus::notGraded;
    case StatusFilter::Missing:
        return AssignmentStatus::missing;
    // Leaves the switch for the empty optional, which lets every status through.
    case StatusFilter::AllStatuses:
        break;
    }
    return std::nullopt;
}

void AssignmentsModel::refresh()
{
    if (!store())
        return;
    const AppData &data = store()->data();
    m_rows->setAssignments(data.assignments, filter(m_courseFilter, status(), m_search));
    QStringList choices{allCourses};
    for (const Course &course : data.courses)
        choices.append(course.name);
    // Set before updateTexts, which puts it into the count text.
    m_total = int(data.assignments.size());
    updateTexts(choices);
}

void AssignmentsModel::refilter()
{
    m_rows->setFilter(filter(m_courseFilter, status(), m_search));
    // Passing the stored choices back makes them compare equal, so a filter change never signals
    // the course menu's entries.
    updateTexts(m_courseChoices);
}

// Compares everything with the old values, stores it all, and only then signals, so a handler that
// reads another of these properties gets its new value. Going from "12 of 40" to another 12 rows
// signals no count change.
void AssignmentsModel::updateTexts(const QStringList &choices)
{
    const QString &longestResult = m_rows->longestResult();
    const QString &longestDue = m_rows->longestDue();
    const QString count = QString::number(m_rows->count()) + QStringLiteral(" of ") + QString::number(m_total);
    const int index = int(choices.indexOf(m_courseFilter));
    const bool nothing = m_rows->count() == 0;
    // The rows model tells the list itself; each text tells its own change.
    const bool choicesChanged = choices != m_courseChoices;
    const bool indexChanged = index != m_courseIndex;
    const bool countChanged = count != m_countText;
    const bool longestChanged = longestResult != m_longestResult;
    const bool longestDueChanged = longestDue != m_longestDue;
    const bool nothingChanged = nothing != m_nothingMatches;
    m_courseChoices = choices;
    m_longestResult = longestResult;
    m_longestDue = longestDue;
    m_countText = count;
    m_courseIndex = index;
    m_nothingMatches = nothing;
    if (choicesChanged)
        Q_EMIT courseChoicesChanged();
    if (indexChanged)
        Q_EMIT courseIndexChanged();
    // The local bool hides the signal of the same name, hence the this->.
    if (countChanged)
        Q_EMIT this->countChanged();
    if (longestChanged)
        Q_EMIT longestResultChanged();
    if (longestDueChanged)
        Q_EMIT this->longestDueChanged();
    if (nothingChanged)
        Q_EMIT nothingMatchesChanged();
}

QStringList AssignmentsModel::courseChoices() const
{
    return m_courseChoices;
}

QStringList AssignmentsModel::statusChoices() const
{
    QStringList choices{QStringLiteral("All statuses")};
    // StatusFilter follows this same order after its first entry, so a new status needs a place
    // there and a case in status().
    for (AssignmentStatus status : AssignmentStatusInfo::allCases())
        choices.append(AssignmentStatusInfo::toString(status));
    return choices;
}

QString AssignmentsModel::countText() const
{
    return m_countText;
}

void AssignmentsModel::setCourseFilter(const QString &course)
{
    if (course == m_courseFilter)
        return;
    m_courseFilter = course;
    // Handlers of this signal still see the old course index and count; refilter updates those
    // next.
    Q_EMIT courseFilterChanged();
    refilter();
}

void AssignmentsModel::setStatusFilter(StatusFilter filter)
{
    if (filter == m_statusFilter)
        return;
    m_statusFilter = filter;
    Q_EMIT statusFilterChanged();
    refilter();
}

void AssignmentsModel::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT searchChanged();
    refilter();
}

void AssignmentsModel::appeared()
{
    m_appeared = true;
    takeSearchFocus();
}

void AssignmentsModel::takeSearchFocus()
{
    // A request is acted on once: focus, then the flag goes back to false. Its
    // own change to false does nothing.
    if (!m_appeared || !navigator() || !navigator()->searchFocused())
        return;
    Q_EMIT focusSearch();
    navigator()->setSearchFocused(false);
}
