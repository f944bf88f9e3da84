/*
 * Turns feed events into display rows and serves their fields to QML by role; a new field needs
 * its role in both roleNames() and value().
 */
#include "views/history/ChangeEventList.h"

#include "models/Models.h"

QList<ChangeEventRow> ChangeEventList::rowsFor(const QList<ChangeEvent> &events, qsizetype limit)
{
    // A negative limit takes the whole feed; the min lets a limit of 10 on three events show
    // three.
    const QList<ChangeEvent> shown = limit < 0 ? events : events.first(std::min(limit, events.size()));
    QList<ChangeEventRow> rows;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const ChangeEvent &e = shown.at(i);
        // The divider follows the shortened list, not the feed: with five events and a limit of 3,
        // rows 0 and 1 have one and row 2 does not.
        rows.append({e.title, e.timestamp, e.symbol, ViewTint::of(e.tint), i + 1 < shown.size()});
    }
    return rows;
}

const QString ChangeEventList::unsavedMessage = QStringLiteral(
    "Couldn't save this sync in your grade history on this computer, so the next sync can't tell what changed "
    "since this one and your trend leaves it out. Try again.");

QString ChangeEventList::unsavedMessageFor(const AppData &data)
{
    return data.historyUnsaved ? unsavedMessage : QString();
}

QHash<int, QByteArray> ChangeEventList::roleNames() const
{
    return {{TitleRole, "title"}, {TimestampRole, "timestamp"}, {SymbolRole, "symbol"}, {TintRole, "tint"},
            {DividerRole, "divider"}};
}

QVariant ChangeEventList::value(const ChangeEventRow &row, int role) const
{
    switch (role) {
    case TitleRole: return row.title;
    case TimestampRole: return row.timestamp;
    case SymbolRole: return row.symbol;
    case TintRole: return QVariant::fromValue(row.tint);
    case DividerRole: return row.divider;
    default: return {};
    }
}
