/*
 * Checks and orders dotted version numbers as text, without converting them to integers. compare
 * validates both sides, splits them at the dots and passes the parts pairwise to comparePart; the
 * first unequal pair decides.
 */
#include "updater/VersionNumber.h"

#include <QStringList>

#include <algorithm>

namespace VersionNumber {

namespace {

// ASCII only, as QChar::isDigit would accept digits of other scripts. An empty part fails, which
// rules out "", "2." and "2..1".
bool isDigits(const QString &part)
{
    return !part.isEmpty()
           && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringView withoutLeadingZeros(const QString &part)
{
    // "007" becomes "7"; "0" and "000" both become empty and so compare equal.
    qsizetype first = 0;
    while (first < part.size() && part.at(first) == u'0')
        ++first;
    return QStringView(part).mid(first);
}

// Numbers of any length: the one with more significant digits is larger, and
// equal lengths compare digit by digit, so no part can overflow.
std::strong_ordering comparePart(const QString &a, const QString &b)
{
    const QStringView x = withoutLeadingZeros(a);
    const QStringView y = withoutLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() <=> y.size();
    const int order = x.compare(y);
    return order <=> 0;
}

} // namespace

bool isValid(const QString &text)
{
    const QStringList parts = text.split(u'.');
    return std::all_of(parts.begin(), parts.end(), isDigits);
}

std::optional<std::strong_ordering> compare(const QString &a, const QString &b)
{
    if (!isValid(a) || !isValid(b))
        return std::nullopt;
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    const QString zero = QStringLiteral("0");
    // "2.1" against "2.1.1" reaches a third pair, "0" against "1", and is less.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::strong_ordering order = comparePart(i < left.size() ? left.at(i) : zero,
                                                       i < right.size() ? right.at(i) : zero);
        if (order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

} // namespace VersionNumber
