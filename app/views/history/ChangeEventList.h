#pragma once

#include "views/RowList.h"

#include "design/ViewTint.h"
#include "models/Models.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the change feed as the Dashboard and History show it.
struct ChangeEventRow {
    QString title;
    QString timestamp;
    QString symbol;
    ViewTint::Value tint = ViewTint::Gray;
    bool divider = false; // every row but the last
    bool operator==(const ChangeEventRow &) const = default;
};

class ChangeEventList : public RowList<ChangeEventRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { TitleRole = Qt::UserRole + 1, TimestampRole, SymbolRole, TintRole, DividerRole };
    Q_ENUM(Role)
    using RowList::RowList;

    // The first `limit` events of the feed (all with none), in its order.
    static QList<ChangeEventRow> rowsFor(const QList<ChangeEvent> &events, qsizetype limit = -1);
    // unsavedMessage when the sync that brought `data` could not be kept in the grade
    // history, else empty: the line above the feed wherever it shows.
    static QString unsavedMessageFor(const AppData &data);
    static const QString unsavedMessage;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ChangeEventRow &row, int role) const override;
};
