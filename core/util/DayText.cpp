#include "util/DayText.h"

#include <QLocale>
#include <QRegularExpression>

namespace DayText {

namespace {

// The locale's short date pattern without its year, with unpadded numeric month
// and day: "M/d/yy" gives "M/d", "dd.MM.yy" gives "d.M." where the locale closes
// a day with a dot, "yyyy/MM/dd" gives "M/d". Empty when no numeric month and
// day remain (the C locale's "d MMM yyyy").
QString monthDayPattern(const QLocale &locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    // Quoted literals would be read as fields below; such a pattern has no plain arrangement to keep.
    if (pattern.contains(QLatin1Char('\'')) || pattern.contains(QLatin1String("MMM")))
        return {};
    static const QRegularExpression leadingYear(QStringLiteral(R"(^y+[^dMy]*)"));
    static const QRegularExpression trailingYear(QStringLiteral(R"(([^dMy]*)y+$)"));
    if (const QRegularExpressionMatch lead = leadingYear.match(pattern); lead.hasMatch()) {
        pattern.remove(0, lead.capturedLength());
    } else if (const QRegularExpressionMatch trail = trailingYear.match(pattern); trail.hasMatch()) {
        // German-style dates end the day and month with a dot ("16.12."); others drop the separator.
        const bool keepsDot = trail.captured(1).trimmed() == QLatin1String(".")
            && (locale.language() == QLocale::German || locale.language() == QLocale::Finnish
                || locale.language() == QLocale::Danish || locale.language() == QLocale::NorwegianBokmal);
        pattern.truncate(trail.capturedStart());
        if (keepsDot)
            pattern += QLatin1Char('.');
    } else {
        return {};
    }
    pattern.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    if (pattern.count(QLatin1Char('d')) != 1 || pattern.count(QLatin1Char('M')) != 1 || pattern.contains(QLatin1Char('y')))
        return {};
    return pattern;
}

// The locale's short date pattern with unpadded numeric month and day and the
// year in full: "M/d/yy" gives "M/d/yyyy", "dd.MM.yy" gives "d.M.yyyy",
// "yyyy/MM/dd" gives "yyyy/M/d". Empty when the locale's short date has no such
// fields (the C locale's "d MMM yyyy").
QString monthDayYearPattern(const QLocale &locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (pattern.contains(QLatin1Char('\'')) || pattern.contains(QLatin1String("MMM")))
        return {};
    pattern.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
    static const QRegularExpression year(QStringLiteral("y+"));
    pattern.replace(year, QStringLiteral("yyyy"));
    if (pattern.count(QLatin1Char('d')) != 1 || pattern.count(QLatin1Char('M')) != 1
        || pattern.count(QLatin1String("yyyy")) != 1)
        return {};
    return pattern;
}

// `date` by the numeric `pattern` with its abbreviated weekday, where the
// locale puts it: "Wed 12/16", "12/16(水)".
QString withWeekday(const QLocale &locale, const QDate &date, const QString &pattern)
{
    const QString weekday = locale.toString(date, QStringLiteral("ddd"));
    const QString day = locale.toString(date, pattern);
    switch (locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
        return day + QLatin1Char('(') + weekday + QLatin1Char(')');
    case QLocale::Korean:
        return day + QStringLiteral(" (") + weekday + QLatin1Char(')');
    default:
        return weekday + QLatin1Char(' ') + day;
    }
}

// A date pattern as its fields ("dddd", "MMMM") and the literal text around them:
// literals[i] stands before fields[i], the last literal after the last field.
struct SplitPattern {
    QStringList literals{QString()};
    QStringList fields;
};

SplitPattern split(const QString &pattern)
{
    SplitPattern split;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'')) {
            // Quoted text, quotes kept, is literal.
            end = pattern.indexOf(QLatin1Char('\''), end);
            end = end < 0 ? pattern.size() : end + 1;
        } else if (c.isLetter() && c.unicode() < 0x80) {
            while (end < pattern.size() && pattern.at(end) == c)
                ++end;
            split.fields.append(pattern.mid(i, end - i));
            split.literals.append(QString());
            i = end;
            continue;
        }
        split.literals.last() += pattern.mid(i, end - i);
        i = end;
    }
    return split;
}

// The letters that open a literal belong to the field before it as its unit
// ("年" after a year, "일" after a day); the rest separates two fields.
QString unitOf(const QString &literal)
{
    qsizetype length = 0;
    while (length < literal.size() && literal.at(length).isLetter())
        ++length;
    return literal.left(length);
}

// Drops a field with its unit and the separator that ties it to the others.
void drop(SplitPattern &pattern, qsizetype field)
{
    const bool first = field == 0;
    const bool last = field == pattern.fields.size() - 1;
    QString &before = pattern.literals[field];
    if (last)
        before = first ? QString() : unitOf(before);
    else if (first)
        before.clear();
    pattern.literals.removeAt(field + 1);
    pattern.fields.removeAt(field);
}

QString longPattern(const QLocale &locale, LongDateFields fields)
{
    // The C locale reads as the United States do, as the short date does.
    const QLocale arranged =
        locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
    SplitPattern pattern = split(arranged.dateFormat(QLocale::LongFormat));
    bool day = false;
    bool month = false;
    for (qsizetype i = pattern.fields.size() - 1; i >= 0; --i) {
        QString &field = pattern.fields[i];
        const QChar letter = field.at(0);
        if ((letter == QLatin1Char('d') && field.size() >= 3 && !fields.testFlag(Weekday))
            || (letter == QLatin1Char('y') && !fields.testFlag(Year))) {
            drop(pattern, i);
            continue;
        }
        day = day || (letter == QLatin1Char('d') && field.size() <= 2);
        month = month || letter == QLatin1Char('M');
        if (letter == QLatin1Char('M') && field.size() >= 3)
            field = fields.testFlag(ShortMonth) ? QStringLiteral("MMM") : QStringLiteral("MMMM");
    }
    if (!day || !month)
        return {};
    QString joined = pattern.literals.at(0);
    for (qsizetype i = 0; i < pattern.fields.size(); ++i)
        joined += pattern.fields.at(i) + pattern.literals.at(i + 1);
    return joined.trimmed();
}

} // namespace

QString longDate(const QDate &date, LongDateFields fields)
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    QString pattern = longPattern(locale, fields);
    // A locale whose long date has no day or month of its own reads as the United States do.
    if (pattern.isEmpty())
        pattern = longPattern(QLocale::c(), fields);
    return locale.toString(date, pattern);
}

QString shortDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    const QLocale locale;
    const QString monthDay = monthDayPattern(locale);
    // The C locale, and any locale whose short date has no numeric month, read
    // as the portal's own due dates do.
    if (locale.language() == QLocale::C || monthDay.isEmpty())
        return QLocale::c().toString(date, QStringLiteral("ddd M/d"));
    return withWeekday(locale, date, monthDay);
}

namespace {

// The year that puts a month without a year nearest the day the field holds: in
// December "1/6" is the coming January, and in January "12/16" the December just past.
int nearestYear(int month, const QDate &reference)
{
    if (month - reference.month() > 6)
        return reference.year() - 1;
    if (reference.month() - month > 6)
        return reference.year() + 1;
    return reference.year();
}

} // namespace

QString shortDate(const QDate &date, const QDate &today)
{
    if (!date.isValid() || !today.isValid() || nearestYear(date.month(), today) == date.year())
        return shortDate(date);
    const QLocale locale;
    const QString pattern = monthDayYearPattern(locale);
    if (locale.language() == QLocale::C || pattern.isEmpty() || monthDayPattern(locale).isEmpty())
        return QLocale::c().toString(date, QStringLiteral("ddd M/d/yyyy"));
    return withWeekday(locale, date, pattern);
}

QString isolated(const QString &text)
{
    return text.isRightToLeft() ? QChar(0x2068) + text + QChar(0x2069) : text;
}

QString timeOfDay(const QDateTime &moment)
{
    const QTime time = moment.toLocalTime().time();
    const int hour = time.hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(hour12) + QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString dayAndTime(const QDateTime &moment)
{
    return isolated(QLocale().toString(moment.toLocalTime(), QStringLiteral("MMM d"))) + QStringLiteral(", ")
        + timeOfDay(moment);
}

QString relativeMoment(const QDateTime &moment, const QDateTime &now)
{
    const QDate day = moment.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return QStringLiteral("Today, ") + timeOfDay(moment);
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday, ") + timeOfDay(moment);
    if (day.year() == today.year())
        return dayAndTime(moment);
    return isolated(longDate(day, ShortMonth | Year)) + QStringLiteral(", ") + timeOfDay(moment);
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
            year = nearestYear(month, reference);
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
