#pragma once

#include <QString>

#include <compare>
#include <optional>

// Dotted version numbers such as "2.1" or "2.10.3": one or more runs of ASCII
// digits separated by single dots, nothing else (no "v", no spaces, no suffix).
namespace VersionNumber {

bool isValid(const QString &text);

// Compares part by part as numbers of any length, a missing part counting as 0,
// so "2.10" > "2.9" and "2.1" == "2.1.0". Nothing when either text is not a version.
std::optional<std::strong_ordering> compare(const QString &a, const QString &b);

} // namespace VersionNumber
