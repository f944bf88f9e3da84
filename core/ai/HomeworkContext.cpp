/*
 * Turns a homework note, or a language model's answer about it, into a list of short task texts.
 * parseBullets reads the answer line by line and hands the raw note to localBullets when no usable
 * bullet is left. localBullets cuts the note into lines, then at semicolons, then into sentences,
 * and cleans each piece. Both share the splitting and trimming helpers and the same cap.
 */
#include "ai/HomeworkContext.h"

#include <QRegularExpression>

namespace {

constexpr int kMaxBullets = 8;
constexpr char32_t kBullet = U'\u2022';

bool isLineBreak(char32_t c)
{
    // Every line-break character on its own, so "\r\n" leaves an empty line between.
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBlank(char32_t c)
{
    // Spaces and tabs, not line breaks.
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Text without a break gives one line, and empty text gives one empty line, so callers skip
// empties themselves.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (char32_t c : text.toUcs4()) {
        if (isLineBreak(c)) {
            lines.append(current);
            current.clear();
        } else {
            current.append(QString::fromUcs4(&c, 1));
        }
    }
    lines.append(current);
    return lines;
}

QString trimBlanks(const QString &text)
{
    const QList<uint> chars = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = chars.size();
    while (begin < end && isBlank(chars[begin]))
        ++begin;
    while (end > begin && isBlank(chars[end - 1]))
        --end;
    const QList<uint> kept = chars.mid(begin, end - begin);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

// Splits after ".", "!" or "?" when a space and then an upper-case letter or a
// digit follow; the space stays at the front of the next piece.
QStringList splitSentences(const QString &part)
{
    const QList<uint> chars = part.toUcs4();
    QStringList pieces;
    QString current;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        current.append(QString::fromUcs4(&c, 1));
        const bool endsSentence = c == U'.' || c == U'!' || c == U'?';
        // The bound on i + 2 keeps both look-aheads inside the text, so a mark at the very end
        // splits nothing. "Read 3.5 pages. Bring pen" gives "Read 3.5 pages." and " Bring pen":
        // the point in 3.5 has no space after it.
        if (endsSentence && i + 2 < chars.size() && chars[i + 1] == U' ') {
            const char32_t after = chars[i + 2];
            if (QChar::isUpper(after) || QChar::isNumber(after)) {
                pieces.append(current);
                current.clear();
            }
        }
    }
    pieces.append(current);
    return pieces;
}

QString capitalised(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A letter outside the 16-bit range takes two units, and both must reach toUpper together to
    // be changed.
    const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(firstLength).toUpper() + text.mid(firstLength);
}

} // namespace

namespace HomeworkContext {

// parseBullets relies on the "- " demanded here, so a new marker must be added there too. The
// limit of 6 stays below kMaxBullets, so an answer that obeys it is not cut.
const QString notePrompt = QStringLiteral(
    "You turn a high-school student's quick note about their homework into a clean to-do list. "
    "You are an organizer, not a tutor.\n"
    "\n"
    "Rules:\n"
    "- Output ONLY bullet points, each starting with \"- \". 1 to 6 bullets. No title, no intro, "
    "no closing line.\n"
    "- Keep every concrete detail the student wrote: what to do, page numbers, problem numbers, "
    "chapters, word counts, format, materials to bring, and any due date or time.\n"
    "- Make each bullet short, clear and start with a verb when possible (Read, Finish, Write, "
    "Study, Bring, Submit).\n"
    "- Fix spelling and expand obvious shorthand (pg -> page, #s -> problems, hw -> homework).\n"
    "- Never add tasks, details or dates the student didn't write.\n"
    "- Never solve, answer, explain or give hints about the homework content, even if the note "
    "asks a question or includes a problem. Just list the task.\n"
    "- If the note isn't about schoolwork, reply with a single bullet: \"- (Not a homework note)\".");

QStringList parseBullets(const QString &answer, const QString &raw)
{
    QStringList bullets;
    for (const QString &rawLine : splitLines(answer)) {
        const QString line = trimBlanks(rawLine);
        if (line.isEmpty())
            continue;
        const QChar first = line.at(0);
        if (first != u'-' && first != u'*' && first.unicode() != kBullet)
            continue;
        // Skips the whole run of markers and spaces: "- - **Read** ch 4" leaves "Read** ch 4", and
        // removing "**" gives "Read ch 4". A rule such as "---" is skipped to its end and yields
        // no bullet.
        qsizetype start = 0;
        while (start < line.size()) {
            const QChar c = line.at(start);
            if (c != u'-' && c != u'*' && c != u' ' && c.unicode() != kBullet)
                break;
            ++start;
        }
        QString text = line.mid(start);
        text.remove(QStringLiteral("**"));
        text = trimBlanks(text);
        if (!text.isEmpty())
            bullets.append(text);
    }
    if (bullets.isEmpty())
        return localBullets(raw);
    return bullets.mid(0, kMaxBullets);
}

QStringList localBullets(const QString &note)
{
    // A number is a list marker ("1.", "2)") only before a space or the end, so
    // "3.5 pages" keeps its number.
    static const QRegularExpression listMarkers(
        QStringLiteral("^(?:(?:[-*\u2022]|\\d+[.)](?=\\s|$))\\s*)+"),
        QRegularExpression::UseUnicodePropertiesOption);

    QStringList bullets;
    for (const QString &line : splitLines(note)) {
        for (const QString &part : line.split(QLatin1Char(';'))) {
            for (const QString &piece : splitSentences(part)) {
                // Trimmed first because the marker pattern matches only at the very start.
                QString text = trimBlanks(piece);
                // Markers go before the final point is chopped. splitSentences cuts "1. Read" into
                // "1." and " Read"; the lone "1." vanishes here, whereas without its point it
                // would no longer match and "1" would become a bullet.
                text.remove(listMarkers);
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
                text = trimBlanks(text);
                if (!text.isEmpty())
                    bullets.append(text);
            }
        }
    }
    QStringList firstFew = bullets.mid(0, kMaxBullets);
    for (QString &bullet : firstFew)
        bullet = capitalised(bullet);
    return firstFew;
}

} // namespace HomeworkContext
