#pragma once

#include "models/Models.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colour a view draws a course, a row or a figure in, as QML knows it by
// name: Tint.Blue … Tint.Gray are the course tints (in the order of ::Tint),
// Tint.Label and Tint.SecondaryLabel the two text colours of a row without a
// colour of its own, and Tint.None means the view draws no tint at all.
// BrevantColors.tints[value] is its colour in the current appearance.
namespace ViewTint {
Q_NAMESPACE
QML_NAMED_ELEMENT(Tint)

enum Value {
    Blue,
    Purple,
    Green,
    Orange,
    Teal,
    Pink,
    Indigo,
    Brown,
    Red,
    Yellow,
    Mint,
    Cyan,
    Gray,
    Label,
    SecondaryLabel,
    None,
};
Q_ENUM_NS(Value)
static_assert(int(::Tint::blue) == Blue && int(::Tint::gray) == Gray, "the course tints lead, in their order");

// The value of a course tint.
constexpr Value of(::Tint tint)
{
    return Value(int(tint));
}

// The course tint a value names; nullopt for Label, SecondaryLabel and None.
constexpr std::optional<::Tint> courseTint(Value value)
{
    if (value < Blue || value > Gray)
        return std::nullopt;
    return ::Tint(int(value));
}

} // namespace ViewTint
