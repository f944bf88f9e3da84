#include "data/BellScheduleParser.h"

#include "data/GenesisParser.h"
#include "html/HtmlDocument.h"
#include "html/HtmlError.h"

#include <QRegularExpression>
#include <QTime>

namespace {

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// "h:mma" read strictly: hour 1 to 12, colon, two-digit minutes, AM or PM.
std::optional<QTime> readTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(AM|PM)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    const bool pm = match.captured(3) == QLatin1String("PM");
    return QTime(hour % 12 + (pm ? 12 : 0), minute);
}

// The wall-clock time on that local day; inside a daylight-saving gap, the first
// time after it that exists.
QDateTime placed(const QDate &day, const QTime &time)
{
    QTime wanted = time;
    for (int minute = 0; minute <= 180; ++minute) {
        const QDateTime candidate(day, wanted);
        if (candidate.isValid() && candidate.time() == wanted)
            return candidate;
        wanted = wanted.addSecs(60);
        if (wanted < time)
            break; // ran past midnight
    }
    return {};
}

std::optional<BellBlock> readRow(const HtmlElement &row, const QDate &day)
{
    QList<HtmlElement> cells;
    for (const HtmlElement &child : row.children()) {
        if (child.tagName() == QLatin1String("td"))
            cells.append(child);
    }
    if (cells.size() < 2)
        return std::nullopt;

    QStringList lines;
    for (const HtmlElement &div : cells[0].select(QStringLiteral("div")))
        lines.append(GenesisParser::normalise(div.text()));
    if (lines.isEmpty() || lines.first().isEmpty())
        return std::nullopt;

    QList<QDateTime> times;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<QTime> time = readTime(QString(lines[i]).remove(QLatin1Char(' ')).toUpper());
        if (!time)
            continue;
        const QDateTime moment = placed(day, *time);
        if (moment.isValid())
            times.append(moment);
    }
    if (times.size() < 2)
        return std::nullopt;

    QString course;
    if (const std::optional<HtmlElement> bold = cells[1].selectFirst(QStringLiteral("b")))
        course = GenesisParser::normalise(bold->text());
    const QString whole = GenesisParser::normalise(cells[1].text());
    const QString rest = !course.isEmpty() && whole.startsWith(course) ? trimSpacesAndTabs(whole.mid(course.size()))
                                                                       : whole;
    QString teacher = rest;
    QString room;
    const qsizetype marker = rest.indexOf(QLatin1String("Room:"));
    if (marker >= 0) {
        teacher = trimSpacesAndTabs(rest.left(marker));
        // A term code after the room ("204 FY") is not part of it.
        static const QRegularExpression termCode(QStringLiteral("\\s+(FY|S[12]|Q[1-4]|MP[1-4])$"));
        room = trimSpacesAndTabs(trimSpacesAndTabs(rest.mid(marker + 5)).remove(termCode));
    }
    return BellBlock{lines.first(), times[0], times[1], course, teacher, room};
}

} // namespace

namespace GenesisParser {

DaySchedule parseBellSchedule(const QString &html, const QDateTime &date)
{
    const QDate day = date.toLocalTime().date();
    std::optional<QString> letter;
    QList<BellBlock> blocks;
    try {
        const HtmlDocument document = HtmlDocument::parse(html);
        static const QRegularExpression letterPattern(QStringLiteral("\\b([A-Z])\\s+Day\\s+Schedule"),
                                                      QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = letterPattern.match(document.text());
        if (match.hasMatch())
            letter = match.captured(1);
        for (const HtmlElement &row : document.select(QStringLiteral("tr.listrow"))) {
            try {
                if (const std::optional<BellBlock> block = readRow(row, day))
                    blocks.append(*block);
            } catch (const HtmlError &) {
                // A row the HTML layer cannot read is skipped like any unusable row.
            }
        }
    } catch (const HtmlError &) {
        // An unreadable page is a day without school.
    }
    if (blocks.isEmpty())
        letter.reset();
    return DaySchedule(date, letter, blocks);
}

} // namespace GenesisParser
