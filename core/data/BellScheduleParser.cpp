#include "data/BellScheduleParser.h"

#include "data/GenesisParser.h"
#include "html/HtmlDocument.h"
#include "html/HtmlError.h"
#include "util/WallClock.h"

#include <QRegularExpression>

namespace {

// Each thread keeps its own compiled patterns: schedules are parsed on a worker as well as on
// the window's thread.

using GenesisParser::normalise;

// Spaces and tabs only, as the portal pads its cells.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<QString> dayLetter(const HtmlDocument &document)
{
    // \s must take the no-break spaces the page text keeps.
    thread_local const QRegularExpression pattern(QStringLiteral("\\b([A-Z])\\s+Day\\s+Schedule"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(document.text());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// A bell time written "h:mma" (hour 1 to 12, two-digit minutes, AM or PM), the
// whole text and nothing else once spaces are removed and letters upper-cased.
std::optional<QTime> readTime(const QString &line)
{
    thread_local const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2})(AM|PM)$"));
    const QRegularExpressionMatch match = pattern.match(QString(line).remove(QLatin1Char(' ')).toUpper());
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    const bool pm = match.captured(3) == QLatin1String("PM");
    return QTime(hour % 12 + (pm ? 12 : 0), minute);
}

// The time read in the device's zone, re-read as hour and minute in `calendar`
// (the same figures whenever the calendar is the user's own), set on the day.
std::optional<QDateTime> placeTime(const QTime &read, const QDate &day, const QTimeZone &calendar)
{
    const QTime inCalendar = QDateTime(QDate(2000, 1, 1), read).toTimeZone(calendar).time();
    return WallClock::onDay(day, QTime(inCalendar.hour(), inCalendar.minute()), calendar);
}

QString roomWithoutCode(const QString &text)
{
    // A marking-period or term code after the room ("204 FY", "Gym MP3").
    thread_local const QRegularExpression code(QStringLiteral("\\s+(FY|S[12]|Q[1-4]|MP[1-4])$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return trimBlanks(trimBlanks(text).remove(code));
}

std::optional<BellBlock> readRow(const HtmlElement &row, const QDate &day, const QTimeZone &calendar)
{
    QList<HtmlElement> cells;
    for (const HtmlElement &child : row.children()) {
        if (child.tagName().toLower() == QLatin1String("td"))
            cells.append(child);
    }
    if (cells.size() < 2)
        return std::nullopt;

    QStringList lines;
    try {
        for (const HtmlElement &div : cells[0].select(QStringLiteral("div")))
            lines.append(normalise(div.text()));
    } catch (const HtmlError &) {
        return std::nullopt;
    }
    if (lines.isEmpty() || lines.first().isEmpty())
        return std::nullopt;

    QList<QDateTime> times;
    for (qsizetype i = 1; i < lines.size() && times.size() < 2; ++i) {
        const auto read = readTime(lines[i]);
        const auto placed = read ? placeTime(*read, day, calendar) : std::nullopt;
        if (placed)
            times.append(*placed);
    }
    if (times.size() < 2)
        return std::nullopt;

    QString course;
    try {
        if (const auto bold = cells[1].selectFirst(QStringLiteral("b")))
            course = normalise(bold->text());
    } catch (const HtmlError &) {
        course.clear();
    }
    const QString whole = normalise(cells[1].text());
    const QString rest = !course.isEmpty() && whole.startsWith(course) ? trimBlanks(whole.mid(course.size())) : whole;

    QString teacher = rest;
    QString roomText;
    const qsizetype marker = rest.indexOf(QLatin1String("Room:"));
    if (marker >= 0) {
        teacher = trimBlanks(rest.left(marker));
        roomText = rest.mid(marker + 5);
    }
    return BellBlock{lines.first(), times[0], times[1], course, teacher, roomWithoutCode(roomText)};
}

} // namespace

namespace GenesisParser {

DaySchedule parseBellSchedule(const QString &html, const QDateTime &date, const QTimeZone &calendar)
{
    std::optional<HtmlDocument> document;
    try {
        document = HtmlDocument::parse(html);
    } catch (const HtmlError &) {
        return DaySchedule(date, std::nullopt, {});
    }
    std::optional<QString> letter = dayLetter(*document);

    QList<HtmlElement> rows;
    try {
        rows = document->select(QStringLiteral("tr.listrow"));
    } catch (const HtmlError &) {
        rows.clear();
    }
    const QDate day = date.toTimeZone(calendar).date();
    QList<BellBlock> blocks;
    for (const HtmlElement &row : rows) {
        if (auto block = readRow(row, day, calendar))
            blocks.append(std::move(*block));
    }
    // A day without blocks never carries a letter.
    if (blocks.isEmpty())
        letter.reset();
    return DaySchedule(date, letter, blocks);
}

} // namespace GenesisParser
