/*
 * Keeps the rows of the search list in step with the data and the typed query. A change of the
 * store or its data runs reindex(), which builds a new index and then calls rebuild(); a change of
 * the query runs rebuild() alone. The highlight is a plain row number kept beside the rows, so it
 * can lie past the end of a list that shrank, and pick() checks it before use.
 */
#include "QuickSearchModel.h"

QuickSearchModel::QuickSearchModel(QObject *parent)
    : KeyedListModel(parent)
{
    rebuild();
}

void QuickSearchModel::setStore(BrevantStore *store)
{
    if (m_store == store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        // The homework store is a sender of its own, so dropping the connections to the store does
        // not cover it.
        disconnect(&m_store->homeworkStore(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        connect(m_store, &BrevantStore::dataChanged, this, &QuickSearchModel::reindex);
        connect(&m_store->homeworkStore(), &HomeworkStore::entriesChanged, this, &QuickSearchModel::reindex);
    }
    Q_EMIT storeChanged();
    reindex();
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
    // The rows change first because setHighlighted() checks its row numbers against the new count.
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
    // A number outside the rows is still stored but repaints nothing: with 3 rows, going from 2 to
    // 3 repaints row 2 only.
    for (int row : {old, index}) {
        if (row >= 0 && row < count())
            Q_EMIT dataChanged(this->index(row), this->index(row), {HighlightedRole});
    }
    Q_EMIT highlightedChanged();
}

QList<QuickSearchModel::Hit> QuickSearchModel::results(const QString &query, const AppData &data,
                                                       const QList<HomeworkEntry> &homework)
{
    return QuickSearchIndex(data, homework).search(query, maximumHits);
}

void QuickSearchModel::reindex()
{
    m_index = m_store ? QuickSearchIndex(m_store->data(), m_store->homeworkStore().entries()) : QuickSearchIndex();
    rebuild();
}

void QuickSearchModel::rebuild()
{
    if (replaceRows(m_hits, m_index.search(m_query, maximumHits), [](const Hit &hit) { return hit.id; }))
        Q_EMIT countChanged();
    // Another hit may now stand at the highlighted place.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {HighlightedRole});
}

void QuickSearchModel::moveDown()
{
    // With 3 rows and row 2 highlighted, min(3, 2) stays at 2. An empty list is handled apart,
    // since count() - 1 would give -1.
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
    // A copy, so the hit stays valid even if opening it leads to a rebuild of m_hits.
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
    case TintRole: return QVariant::fromValue(hit.tint);
    case TitleRole: return hit.title;
    case SubtitleRole: return hit.subtitle;
    // Worked out on reading, which is why each change of highlight or rows must signal this role.
    case HighlightedRole: return index.row() == m_highlighted;
    default: return {};
    }
}

QHash<int, QByteArray> QuickSearchModel::roleNames() const
{
    return {{HitIdRole, "hitId"},       {SymbolRole, "symbol"},     {TintRole, "tint"},
            {TitleRole, "title"},       {SubtitleRole, "subtitle"}, {HighlightedRole, "highlighted"}};
}
