#pragma once

#include "views/KeyedListModel.h"
#include "views/ViewModel.h"
#include "views/search/QuickSearchIndex.h"

#include <QUuid>

// The quick-search palette: the hits for the typed query drawn from the
// pages, courses, assignments and homework notes the store already holds,
// the highlighted row and the pick that moves the main window there. The
// texts searched are prepared once per change of the data; a change of the
// query only filters them, and the hits that stay keep their rows.
class QuickSearchModel : public KeyedListModel<QuickSearchHit>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BrevantStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int highlighted READ highlighted WRITE setHighlighted NOTIFY highlightedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { HitIdRole = Qt::UserRole + 1, SymbolRole, TintRole, TitleRole, SubtitleRole, HighlightedRole };
    Q_ENUM(Role)

    using Hit = QuickSearchHit;

    static constexpr int maximumHits = 40;

    explicit QuickSearchModel(QObject *parent = nullptr);

    BrevantStore *store() const { return m_store; }
    void setStore(BrevantStore *store);
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int highlighted() const { return m_highlighted; }
    void setHighlighted(int index);
    int count() const { return int(m_hits.size()); }
    const QList<Hit> &hits() const { return m_hits; }

    // The hits for `query` over the data and homework, at most 40.
    static QList<Hit> results(const QString &query, const AppData &data, const QList<HomeworkEntry> &homework);

    // Arrow keys: move the highlight without wrapping around.
    Q_INVOKABLE void moveDown();
    Q_INVOKABLE void moveUp();
    // Opens the highlighted hit; false (nothing happens, the sheet stays) when
    // no hit is highlighted.
    Q_INVOKABLE bool pick();
    // A click on a row: highlight it, then pick.
    Q_INVOKABLE bool pickAt(int index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void storeChanged();
    void navigatorChanged();
    void queryChanged();
    void highlightedChanged();
    void countChanged();

private:
    // The data changed: a new index, then the hits again.
    void reindex();
    void rebuild();

    QPointer<BrevantStore> m_store;
    QPointer<Navigator> m_navigator;
    QString m_query;
    int m_highlighted = 0;
    QuickSearchIndex m_index;
    QList<Hit> m_hits;
};
