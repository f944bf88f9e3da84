/*
 * Prepares the entries quick search looks through, each pairing comparison texts with a finished
 * hit, and scans them for a query. Both constructors fill the pages; the second also puts courses,
 * assignments and homework notes into one list, whose order is the order of the hits. The query
 * goes through the same searchable() as the stored texts, so both sides are compared in one form.
 * Each hit's action holds copies of what it needs and acts on the Navigator it is given.
 */
#include "views/search/QuickSearchIndex.h"

#include "data/GenesisParser.h"
#include "design/StatusBadgeValues.h"
#include "util/Blanks.h"
#include "views/SearchLetters.h"

using Screen = Navigator::Screen;

namespace {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// The form a text is compared in: the searches' letters, in lower case.
QString searchable(const QString &text)
{
    return SearchLetters::unified(text).toLower();
}

QString statusSymbol(AssignmentStatus status)
{
    switch (status) {
    case AssignmentStatus::graded: return QStringLiteral("checkmark.circle.fill");
    case AssignmentStatus::notGraded: return QStringLiteral("clock.fill");
    case AssignmentStatus::missing: return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

} // namespace

QuickSearchIndex::QuickSearchIndex()
{
    addPages();
}

QuickSearchIndex::QuickSearchIndex(const AppData &data, const QList<HomeworkEntry> &homework)
{
    addPages();
    m_items.reserve(data.courses.size() + data.assignments.size() + homework.size());

    for (const Course &course : data.courses) {
        // An average of zero or less is left out, so the line reads just "Course" rather than
        // showing a percentage.
        const QString subtitle = course.average > 0 ? QStringLiteral("Course · ") + NumberFormat::asPercent(course.average)
                                                    : QStringLiteral("Course");
        m_items.append({{searchable(course.name)},
                        {QStringLiteral("c-") + course.name, course.symbol, ViewTint::of(course.tint), course.name,
                         subtitle, [name = course.name](Navigator &nav) { nav.setOpenCourse(name); }}});
    }

    for (const Assignment &assignment : data.assignments) {
        // The first course that sameCourse accepts wins. Its name is kept in the course list's own
        // spelling, because that is the name the action opens.
        std::optional<QString> found;
        for (const Course &course : data.courses) {
            if (GenesisParser::sameCourse(course.name, assignment.course)) {
                found = course.name;
                break;
            }
        }
        QStringList parts{found.value_or(assignment.course), assignment.result()};
        if (assignment.due)
            parts.append(QStringLiteral("due ") + *assignment.due);
        m_items.append({{searchable(assignment.title), searchable(assignment.category)},
                        {QStringLiteral("a-") + uuidText(assignment.id), statusSymbol(assignment.status),
                         StatusBadgeValues::of(assignment.status).tint, assignment.title,
                         parts.join(QStringLiteral(" · ")),
                         [found](Navigator &nav) {
                             // Without a matching course there is none to open, so the hit leads
                             // to the Assignments page; its subtitle then shows the course as the
                             // assignment spells it.
                             if (found)
                                 nav.setOpenCourse(*found);
                             else
                                 nav.setScreen(Screen::Assignments);
                         }}});
    }

    for (const HomeworkEntry &entry : homework) {
        // The raw note stays searchable even when the first bullet is shown as the title. Each
        // text is compared on its own, so a query cannot match across two bullets.
        QStringList texts{searchable(entry.raw)};
        for (const QString &bullet : entry.bullets)
            texts.append(searchable(bullet));
        QString subtitle = QStringLiteral("Homework · ") + entry.course;
        if (entry.done)
            subtitle += QStringLiteral(" · done");
        m_items.append({texts,
                        {QStringLiteral("h-") + uuidText(entry.id), QStringLiteral("checklist"), ViewTint::Orange,
                         entry.bullets.isEmpty() ? entry.raw : entry.bullets.first(), subtitle,
                         [id = entry.id](Navigator &nav) {
                             nav.setOpenCourse(std::nullopt);
                             // The note's id is handed over before the screen is changed, so the
                             // focus is already set when Homework is asked for.
                             nav.setHomeworkFocus(id);
                             nav.setScreen(Screen::Homework);
                         }}});
    }
}

void QuickSearchIndex::addPages()
{
    for (Screen screen : Navigator::allScreens()) {
        m_pages.append({{searchable(Navigator::title(screen))},
                        {QStringLiteral("p-") + Navigator::toString(screen), Navigator::symbol(screen),
                         ViewTint::SecondaryLabel, Navigator::title(screen), QStringLiteral("Page"),
                         [screen](Navigator &nav) {
                             nav.setOpenCourse(std::nullopt);
                             nav.setScreen(screen);
                         }}});
    }
}

QList<QuickSearchHit> QuickSearchIndex::search(const QString &query, qsizetype limit) const
{
    // Spaces and tabs only: a pasted line break stays part of the query.
    const QString q = searchable(Blanks::trimmed(query));
    QList<QuickSearchHit> hits;
    // The query is one substring, not a set of words: "lab report" does not find "report on the
    // lab".
    const auto matches = [&q](const Entry &entry) {
        return std::any_of(entry.texts.begin(), entry.texts.end(), [&q](const QString &text) { return text.contains(q); });
    };
    for (const QList<Entry> *entries : {&m_pages, &m_items}) {
        for (const Entry &entry : *entries) {
            // Checked before each append, so a limit of zero or less gives no hits. Pages use up
            // the limit first: with a limit of 5 and 3 matching pages, 2 places remain for the
            // other entries.
            if (hits.size() >= limit)
                return hits;
            if (q.isEmpty() || matches(entry))
                hits.append(entry.hit);
        }
        // An empty query lets every entry through, so without this stop the courses, assignments
        // and notes would follow the pages.
        if (q.isEmpty())
            break;
    }
    return hits;
}
