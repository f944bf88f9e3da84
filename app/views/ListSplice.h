#pragma once

#include <algorithm>

// How a list of `before` rows becomes one of `after` without a reset: the rows
// alike at both ends stay, the stretch between keeps as many rows in place as
// both have (their cells updated), and only the surplus leaves or the
// shortfall enters, right after the rows kept.
struct ListSplice
{
    int prefix = 0;
    int suffix = 0;
    int oldMiddle = 0;
    int newMiddle = 0;

    int kept() const { return std::min(oldMiddle, newMiddle); }

    // `alike(oldPosition, newPosition)`: whether the two rows show the same.
    template<typename Alike>
    static ListSplice between(int before, int after, Alike alike)
    {
        ListSplice splice;
        while (splice.prefix < before && splice.prefix < after && alike(splice.prefix, splice.prefix))
            ++splice.prefix;
        while (splice.suffix < before - splice.prefix && splice.suffix < after - splice.prefix
               && alike(before - 1 - splice.suffix, after - 1 - splice.suffix))
            ++splice.suffix;
        splice.oldMiddle = before - splice.prefix - splice.suffix;
        splice.newMiddle = after - splice.prefix - splice.suffix;
        return splice;
    }
};
