/*
 * Maps the row structs of the settings panes to QML roles. For each list, roleNames() gives the
 * names a delegate binds to and value() returns the field behind one role of one row, so the two
 * must change together with that list's Role enum. Role numbers are per list: SelectedRole is
 * Qt::UserRole + 7 in ThemeTileList but + 5 in SwatchList. OptionList also takes its rows in the
 * constructor and can look a row up by its value.
 */
#include "PaneRows.h"

#include <algorithm>

QHash<int, QByteArray> ThemeTileList::roleNames() const
{
    return {{KeyRole, "key"},   {TitleRole, "title"}, {ColorRole, "color"},      {AccentRole, "accent"},
            {CardRole, "card"}, {HelpRole, "help"},   {SelectedRole, "selected"}};
}

QVariant ThemeTileList::value(const ThemeTileRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case ColorRole: return row.color;
    case AccentRole: return row.accent;
    case CardRole: return row.card;
    case HelpRole: return row.help;
    case SelectedRole: return row.selected;
    }
    // Reached for a role outside the enum; an invalid QVariant reads as undefined in QML.
    return {};
}

QHash<int, QByteArray> SwatchList::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}, {ColorRole, "color"}, {HelpRole, "help"}, {SelectedRole, "selected"}};
}

QVariant SwatchList::value(const SwatchRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case ColorRole: return row.color;
    case HelpRole: return row.help;
    case SelectedRole: return row.selected;
    }
    return {};
}

QHash<int, QByteArray> ToggleList::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {SelectedRole, "selected"}};
}

QVariant ToggleList::value(const ToggleRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case SymbolRole: return row.symbol;
    case SelectedRole: return row.selected;
    }
    return {};
}

QHash<int, QByteArray> PageChoiceList::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}};
}

QVariant PageChoiceList::value(const PageChoiceRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    }
    return {};
}

QHash<int, QByteArray> StorageList::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}, {DetailRole, "detail"}, {SymbolRole, "symbol"}};
}

QVariant StorageList::value(const StorageRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    case SymbolRole: return row.symbol;
    }
    return {};
}

QHash<int, QByteArray> ChatPreviewList::roleNames() const
{
    return {{KeyRole, "key"}, {TitleRole, "title"}, {DetailRole, "detail"}};
}

QVariant ChatPreviewList::value(const ChatPreviewRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    }
    return {};
}

OptionList::OptionList(const QList<OptionRow> &options, QObject *parent)
    : RowList(parent)
{
    // The order of `options` becomes the row order, and so decides the index that indexOf()
    // reports.
    setRows(options);
}

QHash<int, QByteArray> OptionList::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {ValueRole, "value"}};
}

// Compares only the values, and the first match wins if two options share one. With the values 1,
// 5, 15 and 60, indexOf(15) gives 2 and indexOf(30) gives -1.
int OptionList::indexOf(int value) const
{
    const auto found =
        std::find_if(rows().cbegin(), rows().cend(), [value](const OptionRow &row) { return row.value == value; });
    // The cend() test is what turns a miss into -1; the distance alone would give the row count.
    return found == rows().cend() ? -1 : int(found - rows().cbegin());
}

QVariant OptionList::value(const OptionRow &row, int role) const
{
    switch (role) {
    case KeyRole: return row.key;
    case LabelRole: return row.label;
    case ValueRole: return row.value;
    }
    return {};
}
