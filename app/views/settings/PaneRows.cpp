#include "PaneRows.h"

QHash<int, QByteArray> PaneRows::roleNames() const
{
    return {{KeyRole, "key"},       {TitleRole, "title"},   {DetailRole, "detail"},
            {ColorRole, "color"},   {AccentRole, "accent"}, {CardRole, "card"},
            {SymbolRole, "symbol"}, {HelpRole, "help"},     {SelectedRole, "selected"}};
}

QVariant PaneRows::value(const PaneRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    case ColorRole: return row.color;
    case AccentRole: return row.accent;
    case CardRole: return row.card;
    case SymbolRole: return row.symbol;
    case HelpRole: return row.help;
    case SelectedRole: return row.selected;
    }
    return {};
}
