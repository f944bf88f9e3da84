#include "util/DayText.h"

#include <QLocale>
#include <QRegularExpression>

namespace DayText {

QString shortDate(const QDate &date)
{
    // The C locale names the weekdays in English and never follows LANG.
    return QLocale::c().toString(date, QStringLiteral("ddd M/d"));
}

QString field(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("M/d/yyyy"));
}

std::optional<QDate> readField(QStringView text, const QDate &reference)
{
    // Up to three runs of ASCII digits; \d alone would take other scripts' digits.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*([0-9]{1,4})\s*[/.-]\s*([0-9]{1,2})\s*(?:[/.-]\s*([0-9]{1,4})\s*)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QStringView first = match.capturedView(1);
    const QStringView second = match.capturedView(2);
    const QStringView third = match.capturedView(3);
    int year = 0;
    int month = 0;
    int day = 0;
    if (first.size() == 4) {
        // Year first: year-month-day, all three given.
        if (third.isEmpty())
            return std::nullopt;
        year = first.toInt();
        month = second.toInt();
        day = third.toInt();
    } else if (first.size() <= 2) {
        month = first.toInt();
        day = second.toInt();
        if (third.isEmpty())
            year = reference.year();
        else if (third.size() == 2)
            year = 2000 + third.toInt();
        else if (third.size() == 4)
            year = third.toInt();
        else
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    // A four-digit year below 1000 ("0025") is a slip, not a day of antiquity.
    if (!date.isValid() || year < 1000)
        return std::nullopt;
    return date;
}

} // namespace DayText
