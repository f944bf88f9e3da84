#include "QuickSearchModel.h"

#include "data/GenesisParser.h"
#include "util/Blanks.h"

using Screen = Navigator::Screen;

namespace {

// Spaces and tabs only: a pasted line break stays part of the query.
QString normalisedQuery(const QString &query)
{
    return Blanks::trimmed(query).toLower();
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString statusTint(AssignmentStatus status)
{
    switch (status) {
    case AssignmentStatus::graded: return QStringLiteral("green");
    case AssignmentStatus::notGraded: return QStringLiteral("orange");
    case AssignmentStatus::missing: return QStringLiteral("red");
    }
    return {};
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

QuickSearchModel::QuickSearchModel(QObject *parent)
    : QAbstractListModel(parent)
{
    rebuild();
}

void QuickSearchModel::setStore(BrevantStore *store)
{
    if (m_store == store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        disconnect(&m_store->homeworkStore(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        connect(m_store, &BrevantStore::dataChanged, this, &QuickSearchModel::rebuild);
        connect(&m_store->homeworkStore(), &HomeworkStore::entriesChanged, this, &QuickSearchModel::rebuild);
    }
    Q_EMIT storeChanged();
    rebuild();
}

void QuickSearchModel::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

void QuickSearchModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    rebuild();
    // Each keystroke highlights the first hit again.
    setHighlighted(0);
}

void QuickSearchModel::setHighlighted(int index)
{
    if (m_highlighted == index)
        return;
    const int old = m_highlighted;
    m_highlighted = index;
    for (int row : {old, index}) {
        if (row >= 0 && row < count())
            Q_EMIT dataChanged(this->index(row), this->index(row), {HighlightedRole});
    }
    Q_EMIT highlightedChanged();
}

QList<QuickSearchModel::Hit> QuickSearchModel::results(const QString &query, const AppData &data,
                                                       const QList<HomeworkEntry> &homework)
{
    const QString q = normalisedQuery(query);
    QList<Hit> hits;

    for (Screen screen : Navigator::allScreens()) {
        if (!q.isEmpty() && !Navigator::title(screen).toLower().contains(q))
            continue;
        hits.append({QStringLiteral("p-") + Navigator::toString(screen), Navigator::symbol(screen),
                     QStringLiteral("secondary"), Navigator::title(screen), QStringLiteral("Page"),
                     [screen](Navigator &nav) {
                         nav.setOpenCourse(std::nullopt);
                         nav.setScreen(screen);
                     }});
    }
    if (q.isEmpty())
        return hits;

    for (const Course &course : data.courses) {
        if (!course.name.toLower().contains(q))
            continue;
        const QString subtitle = course.average > 0 ? QStringLiteral("Course · ") + NumberFormat::asPercent(course.average)
                                                    : QStringLiteral("Course");
        hits.append({QStringLiteral("c-") + course.name, course.symbol, TintInfo::toString(course.tint), course.name,
                     subtitle, [name = course.name](Navigator &nav) { nav.setOpenCourse(name); }});
    }

    for (const Assignment &assignment : data.assignments) {
        if (!assignment.title.toLower().contains(q) && !assignment.category.toLower().contains(q))
            continue;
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
        hits.append({QStringLiteral("a-") + uuidText(assignment.id), statusSymbol(assignment.status),
                     statusTint(assignment.status), assignment.title, parts.join(QStringLiteral(" · ")),
                     [found](Navigator &nav) {
                         if (found)
                             nav.setOpenCourse(*found);
                         else
                             nav.setScreen(Screen::Assignments);
                     }});
    }

    for (const HomeworkEntry &entry : homework) {
        bool matches = entry.raw.toLower().contains(q);
        for (qsizetype i = 0; !matches && i < entry.bullets.size(); ++i)
            matches = entry.bullets[i].toLower().contains(q);
        if (!matches)
            continue;
        QString subtitle = QStringLiteral("Homework · ") + entry.course;
        if (entry.done)
            subtitle += QStringLiteral(" · done");
        hits.append({QStringLiteral("h-") + uuidText(entry.id), QStringLiteral("checklist"), QStringLiteral("orange"),
                     entry.bullets.isEmpty() ? entry.raw : entry.bullets.first(), subtitle,
                     [id = entry.id](Navigator &nav) {
                         nav.setOpenCourse(std::nullopt);
                         nav.setHomeworkFocus(id);
                         nav.setScreen(Screen::Homework);
                     }});
    }

    if (hits.size() > maximumHits)
        hits.resize(maximumHits);
    return hits;
}

void QuickSearchModel::rebuild()
{
    static const AppData none;
    static const QList<HomeworkEntry> noHomework;
    const int before = count();
    beginResetModel();
    m_hits = results(m_query, m_store ? m_store->data() : none, m_store ? m_store->homeworkStore().entries() : noHomework);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void QuickSearchModel::moveDown()
{
    setHighlighted(count() == 0 ? 0 : std::min(m_highlighted + 1, count() - 1));
}

void QuickSearchModel::moveUp()
{
    setHighlighted(std::max(m_highlighted - 1, 0));
}

bool QuickSearchModel::pick()
{
    if (m_highlighted < 0 || m_highlighted >= count() || !m_navigator)
        return false;
    const Hit hit = m_hits[m_highlighted];
    hit.open(*m_navigator);
    m_navigator->setShowingSearch(false);
    return true;
}

bool QuickSearchModel::pickAt(int index)
{
    setHighlighted(index);
    return pick();
}

int QuickSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant QuickSearchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Hit &hit = m_hits[index.row()];
    switch (role) {
    case HitIdRole: return hit.id;
    case SymbolRole: return hit.symbol;
    case TintRole: return hit.tint;
    case TitleRole: return hit.title;
    case SubtitleRole: return hit.subtitle;
    case HighlightedRole: return index.row() == m_highlighted;
    default: return {};
    }
}

QHash<int, QByteArray> QuickSearchModel::roleNames() const
{
    return {{HitIdRole, "hitId"},       {SymbolRole, "symbol"},     {TintRole, "tint"},
            {TitleRole, "title"},       {SubtitleRole, "subtitle"}, {HighlightedRole, "highlighted"}};
}
