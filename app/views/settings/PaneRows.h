#pragma once

#include "views/RowList.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of a pane's list: a theme tile, a colour swatch, a sidebar toggle,
// a storage line or a chat of a preview. Each list fills the fields it shows.
struct PaneRow {
    QString key{};    // what an action on the row is given
    QString title{};
    QString detail{};
    QString color{};  // "#RRGGBB" or empty (no colour of its own)
    QString accent{}; // a second colour, for theme tiles
    QString card{};   // a third colour, for theme tiles
    QString symbol{};
    QString help{};
    bool selected = false;

    bool operator==(const PaneRow &) const = default;
};

class PaneRows : public RowList<PaneRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        ColorRole,
        AccentRole,
        CardRole,
        SymbolRole,
        HelpRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using RowList<PaneRow>::RowList;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const PaneRow &row, int role) const override;
};
