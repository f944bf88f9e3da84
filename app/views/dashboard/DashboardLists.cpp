/*
 * Turns the rows of three Dashboard lists into values that QML delegates can bind to. For a given
 * list, roleNames() supplies the name a delegate uses and value() returns the data behind the same
 * role. A new role therefore needs an entry in both, besides its place in the enum. The rows
 * arrive filled in, so nearly all roles hand a field straight through.
 */
#include "views/dashboard/DashboardLists.h"

QHash<int, QByteArray> StatTileList::roleNames() const
{
    // Named apart from the tile's own properties, which the delegate binds them to.
    return {{SymbolRole, "tileSymbol"}, {CaptionRole, "tileCaption"}, {ValueRole, "tileValue"},
            {TintRole, "tileTint"},     {CompactRole, "tileCompact"}, {HelpRole, "tileHelp"}};
}

QVariant StatTileList::value(const StatTileRow &row, int role) const
{
    switch (role) {
    case SymbolRole: return row.symbol;
    case CaptionRole: return row.caption;
    case ValueRole: return row.value;
    // fromValue stores the tint under its own type.
    case TintRole: return QVariant::fromValue(row.tint);
    case CompactRole: return row.compact;
    case HelpRole: return row.help;
    // A role outside the enum gives an invalid QVariant, which QML reads as undefined.
    default: return {};
    }
}

QHash<int, QByteArray> CourseLineList::roleNames() const
{
    return {{NameRole, "name"},         {SymbolRole, "symbol"},   {TintRole, "tint"},
            {WeightedRole, "weighted"}, {LetterRole, "letter"},   {AverageRole, "average"},
            {ChangeRole, "change"},     {HelpRole, "help"},       {CopyTextRole, "copyText"},
            {DividerRole, "divider"}};
}

QVariant CourseLineList::value(const CourseLineRow &row, int role) const
{
    switch (role) {
    case NameRole: return row.name;
    case SymbolRole: return row.symbol;
    case TintRole: return QVariant::fromValue(row.tint);
    case WeightedRole: return row.weighted;
    case LetterRole: return row.letter;
    case AverageRole: return row.average;
    // The change can be absent, so the optional is converted instead of being returned as it is.
    case ChangeRole: return optionalNumber(row.change);
    // Derived from the name, so the row needs no field for it: "Biology" gives "Show every
    // assignment in Biology".
    case HelpRole: return QStringLiteral("Show every assignment in ") + row.name;
    case CopyTextRole: return row.copyText;
    case DividerRole: return row.divider;
    default: return {};
    }
}

QHash<int, QByteArray> RecentAssignmentList::roleNames() const
{
    return {{TitleRole, "title"},
            {DetailRole, "detail"},
            {StatusRole, "status"},
            {CopyTextRole, "copyText"},
            {DividerRole, "divider"}};
}

QVariant RecentAssignmentList::value(const RecentAssignmentRow &row, int role) const
{
    switch (role) {
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    case StatusRole: return QVariant::fromValue(row.status);
    case CopyTextRole: return row.copyText;
    case DividerRole: return row.divider;
    default: return {};
    }
}
