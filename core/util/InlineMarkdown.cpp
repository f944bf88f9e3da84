/*
 * Converts inline Markdown (code spans, links, bold, italic, backslash escapes) to rich text, as
 * one string or as a list of blocks cut at line breaks. convertBlocks splits the text into
 * paragraphs and drives one Converter over them step by step; emphasis and link text go back
 * through run and step, so spans nest. Converter records how far ahead it has looked, and inside a
 * paragraph convertBlocks cuts only at a line break that look-ahead has not passed. Stream relies
 * on this: when its text grows at the end, it keeps the finished blocks and converts again from
 * the start of the last one.
 */
#include "util/InlineMarkdown.h"

#include <QUrl>

#include <limits>
#include <optional>

namespace {

void appendEscaped(QString &out, QChar c)
{
    // Quotes are escaped too because a link's address passes through here into a double-quoted
    // href, which a bare quote would end.
    switch (c.unicode()) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '"': out += QLatin1String("&quot;"); break;
    case '\'': out += QLatin1String("&#39;"); break;
    case '\n': out += QLatin1String("<br/>"); break;
    default: out += c;
    }
}

void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text)
        appendEscaped(out, c);
}

QString wrapped(const QString &inner)
{
    // pre-wrap keeps runs of spaces as typed while long lines still wrap.
    return QLatin1String("<span style=\"white-space: pre-wrap\">") + inner + QLatin1String("</span>");
}

bool isPunctuationEscape(QChar c)
{
    // Decides whether step drops the backslash: "\*" gives "*", while "\a" keeps both characters.
    return c.unicode() < 128 && c.isPunct();
}

bool safeAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    // A relative address has an empty scheme and is refused like an unlisted one; parseLink then
    // finds no link and the bracket stays plain text.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// The inline conversion of one stretch of text. Besides the rich text it keeps
// its reach: the furthest position any decision so far looked at, where a scan
// that ran into the end of its stretch counts as looking at that end. Up to a
// line break no further than the reach, what came out can no longer change.
class Converter
{
public:
    explicit Converter(QStringView text)
        : m_text(text)
    {
    }

    qsizetype reach() const { return m_reach; }
    void resetReach() { m_reach = -1; }

    // Converts m_text[from, to) onto `out`.
    void run(qsizetype from, qsizetype to, QString &out)
    {
        for (qsizetype i = from; i < to;)
            i = step(i, to, out);
    }

    // Converts the span or character at `i` of a stretch ending at `to`; returns
    // where the next one starts.
    qsizetype step(qsizetype i, qsizetype to, QString &out)
    {
        const QChar c = m_text[i];
        if (c == QLatin1Char('\\')) {
            // Noted even when nothing is there yet, since a character arriving at that place could
            // turn the backslash into an escape.
            see(i + 1);
            if (i + 1 < to && isPunctuationEscape(m_text[i + 1])) {
                appendEscaped(out, m_text[i + 1]);
                return i + 2;
            }
        }
        if (c == QLatin1Char('`')) {
            const qsizetype run = runLength(i, to, c);
            // Only a run of the same length closes: "``a`b``" passes the single backtick at 3,
            // closes at 5 and shows "a`b", escaped but not converted further.
            const qsizetype close = findCodeClose(i + run, to, run);
            if (close >= 0) {
                out += QLatin1String("<code>");
                appendEscaped(out, m_text.mid(i + run, close - i - run));
                out += QLatin1String("</code>");
                return close + run;
            }
            // Stepping over the whole run keeps a shorter part of it from being tried as an
            // opener.
            appendEscaped(out, m_text.mid(i, run));
            return i + run;
        }
        if (c == QLatin1Char('[')) {
            if (const auto link = parseLink(i, to)) {
                out += QLatin1String("<a href=\"");
                appendEscaped(out, link->address);
                out += QLatin1String("\">");
                // Ending the stretch at textTo keeps a delimiter in the link text from pairing
                // with one after the link, which would make the tags overlap.
                run(link->textFrom, link->textTo, out);
                out += QLatin1String("</a>");
                return link->end;
            }
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('_')) {
            const qsizetype run = runLength(i, to, c);
            // Bold is taken first from a longer run. "***a***" opens with width 2, closes at 5 and
            // hands "*a*" (2 to 5) back to run, giving italic inside bold.
            const qsizetype width = run >= 2 ? 2 : 1;
            if (canOpen(i, width, to, c)) {
                const qsizetype close = findClose(i + width, to, c, width);
                if (close >= 0) {
                    const QLatin1String tag = width == 2 ? QLatin1String("b") : QLatin1String("i");
                    out += QLatin1Char('<') + tag + QLatin1Char('>');
                    // The local count `run` hides the method of that name, hence `this->`.
                    this->run(i + width, close, out);
                    out += QLatin1String("</") + tag + QLatin1Char('>');
                    return close + width;
                }
            }
            appendEscaped(out, m_text.mid(i, run));
            return i + run;
        }
        appendEscaped(out, c);
        return i + 1;
    }

private:
    struct Link {
        qsizetype textFrom;
        qsizetype textTo;
        QString address;
        qsizetype end;
    };

    void see(qsizetype at)
    {
        // The reach only grows until resetReach, so a short look does not hide an earlier, longer
        // one.
        if (at > m_reach)
            m_reach = at;
    }

    qsizetype runLength(qsizetype at, qsizetype to, QChar c)
    {
        qsizetype n = 0;
        while (at + n < to && m_text[at + n] == c)
            ++n;
        // The position after the run counts as seen: one more `c` there would lengthen the run,
        // and findClose reads it to test for a word.
        see(at + n);
        return n;
    }

    qsizetype findCodeClose(qsizetype from, qsizetype to, qsizetype run)
    {
        for (qsizetype i = from; i < to;) {
            if (m_text[i] == QLatin1Char('`')) {
                const qsizetype n = runLength(i, to, QLatin1Char('`'));
                if (n == run)
                    return i;
                i += n;
            } else {
                ++i;
            }
        }
        // A closing run could still arrive at the end of the stretch, so a failed search holds
        // back cuts up to there.
        see(to);
        return -1;
    }

    bool isWordChar(qsizetype at) const { return at >= 0 && at < m_text.size() && m_text[at].isLetterOrNumber(); }
    bool isSpaceAt(qsizetype at) const { return at < 0 || at >= m_text.size() || m_text[at].isSpace(); }

    // A delimiter opens when text follows it; an underscore never inside a word.
    bool canOpen(qsizetype at, qsizetype width, qsizetype to, QChar c)
    {
        see(at + width);
        if (at + width >= to || isSpaceAt(at + width))
            return false;
        // The underscore in "snake_case" follows a letter and stays text; an asterisk may open
        // inside a word.
        return c != QLatin1Char('_') || !isWordChar(at - 1);
    }

    // The nearest closing delimiter of exactly `width` characters after text.
    qsizetype findClose(qsizetype from, qsizetype to, QChar c, qsizetype width)
    {
        for (qsizetype i = from; i < to; ++i) {
            if (m_text[i] == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (m_text[i] == QLatin1Char('`')) {
                const qsizetype run = runLength(i, to, QLatin1Char('`'));
                const qsizetype close = findCodeClose(i + run, to, run);
                // A delimiter inside a closed code span belongs to the code, so "*a `*` b*" closes
                // at its last asterisk. The loop's own increment makes up for the -1.
                if (close >= 0)
                    i = close + run - 1;
                continue;
            }
            if (m_text[i] != c)
                continue;
            const qsizetype run = runLength(i, to, c);
            // `i > from` refuses an empty span.
            const bool afterText = i > from && !m_text[i - 1].isSpace();
            const bool wordAfter = c == QLatin1Char('_') && isWordChar(i + run);
            // Two asterisks do not close an italic, so "*a **b** c*" closes at 10. Bold takes the
            // last two of a longer run, leaving the earlier ones to a span inside it.
            if (afterText && !wordAfter && (run == width || (width == 1 && run == 3) || (width == 2 && run >= 2)))
                return run > width && width == 2 ? i + run - width : i;
            i += run - 1;
        }
        see(to);
        return -1;
    }

    // A link's text and address both stay on one line.
    std::optional<Link> parseLink(qsizetype open, qsizetype to)
    {
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = open; i < to && close < 0; ++i) {
            const QChar c = m_text[i];
            // An escaped bracket does not count towards the depth, but a line break after a
            // backslash still ends the search.
            if (c == QLatin1Char('\\') && i + 1 < to && m_text[i + 1] != QLatin1Char('\n')) {
                ++i;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                close = i;
            } else if (c == QLatin1Char('\n')) {
                // Noting the break rather than `to` still lets convertBlocks cut here: nothing
                // after the break can make this a link.
                see(i);
                return std::nullopt;
            }
        }
        if (close < 0) {
            see(to);
            return std::nullopt;
        }
        see(close + 1);
        if (close + 1 >= to || m_text[close + 1] != QLatin1Char('('))
            return std::nullopt;
        qsizetype end = close + 2;
        // The first closing parenthesis ends the address, even one meant as part of it.
        while (end < to && m_text[end] != QLatin1Char(')') && m_text[end] != QLatin1Char('\n'))
            ++end;
        see(end);
        if (end >= to || m_text[end] != QLatin1Char(')'))
            return std::nullopt;
        // For "[ab](" with `open` 0, `close` is 3 and the address starts at 5.
        const QString address = m_text.mid(close + 2, end - close - 2).trimmed().toString();
        if (address.isEmpty() || address.contains(QLatin1Char(' ')) || !safeAddress(address))
            return std::nullopt;
        return Link{open + 1, close, address, end + 1};
    }

    QStringView m_text;
    qsizetype m_reach = -1;
};

// A paragraph ends at a line break followed by a blank line (spaces and tabs
// only) that is itself ended by a line break: a line still being written is
// not blank yet.
bool breaksParagraph(QStringView text, qsizetype at)
{
    if (text[at] != QLatin1Char('\n'))
        return false;
    for (qsizetype k = at + 1; k < text.size(); ++k) {
        if (text[k] == QLatin1Char('\n'))
            return true;
        if (text[k] != QLatin1Char(' ') && text[k] != QLatin1Char('\t'))
            return false;
    }
    // The text ran out on a blank line that may still receive words, so it is no paragraph break
    // yet.
    return false;
}

qsizetype paragraphEnd(QStringView text, qsizetype from)
{
    for (qsizetype at = from; at < text.size(); ++at) {
        if (breaksParagraph(text, at))
            return at;
    }
    return text.size();
}

// Converts text[from, end) into blocks, `from` being where a block starts;
// `lastStart` becomes where the last block starts.
QStringList convertBlocks(QStringView text, qsizetype from, qsizetype blockLength, qsizetype &lastStart)
{
    Converter converter(text);
    QStringList blocks;
    QString out;
    qsizetype blockStart = from;
    const auto cutAt = [&](qsizetype lineBreak) {
        blocks.append(wrapped(out));
        out.clear();
        // The line break goes into neither block; the boundary takes its place.
        blockStart = lineBreak + 1;
    };
    for (qsizetype pos = from; pos < text.size();) {
        const qsizetype end = paragraphEnd(text, pos);
        // Nothing is styled across a blank line, so each paragraph is its own stretch.
        converter.resetReach();
        for (qsizetype i = pos; i < end;) {
            // Tested between steps, so a cut never falls inside a tag. Length counts source
            // characters: with a blockLength of 5, "hello\nworld" cuts at 5 and the next block
            // starts at 6.
            if (text[i] == QLatin1Char('\n') && converter.reach() <= i && i - blockStart >= blockLength) {
                cutAt(i);
                ++i;
                continue;
            }
            i = converter.step(i, end, out);
        }
        if (end == text.size())
            break;
        // The reach is not asked here, since no span crosses a finished blank line.
        if (end - blockStart >= blockLength)
            cutAt(end);
        else
            appendEscaped(out, text[end]);
        // The next round starts on the blank line, so its own line break is still handled there.
        pos = end + 1;
    }
    // Appended even when empty, so the list has at least one block; toRichText takes the first
    // without checking.
    blocks.append(wrapped(out));
    lastStart = blockStart;
    return blocks;
}

} // namespace

namespace InlineMarkdown {

QString toRichText(const QString &markdown)
{
    qsizetype lastStart = 0;
    // No text reaches this length, so no cut is made and the first block holds everything.
    return convertBlocks(markdown, 0, std::numeric_limits<qsizetype>::max(), lastStart).constFirst();
}

QStringList toBlocks(const QString &markdown, qsizetype blockLength)
{
    qsizetype lastStart = 0;
    return convertBlocks(markdown, 0, blockLength, lastStart);
}

Stream::Stream(qsizetype blockLength)
    : m_blockLength(blockLength)
{
}

void Stream::update(const QString &text)
{
    // The check for blocks lets a first update with empty text through, so it still yields its one
    // empty block.
    if (!m_blocks.isEmpty() && text == m_text) {
        m_unchanged = m_blocks.size();
        return;
    }
    // Kept blocks and m_openStart hold only for text that grew at its end; any other change starts
    // again from 0.
    if (!text.startsWith(m_text)) {
        m_blocks.clear();
        m_openStart = 0;
    }
    m_text = text;
    qsizetype lastStart = 0;
    const QStringList tail = convertBlocks(m_text, m_openStart, m_blockLength, lastStart);
    m_converted += m_text.size() - m_openStart;
    // The last block was still open and gives way to the new tail. With a block length of 5,
    // "hello\nwor" leaves m_openStart at 6; growing to "hello\nworld" converts 5 characters, keeps
    // one block and replaces the second.
    m_unchanged = std::max<qsizetype>(0, m_blocks.size() - 1);
    m_blocks.resize(m_unchanged);
    m_blocks += tail;
    m_openStart = lastStart;
}

void Stream::clear()
{
    // With text and blocks both gone, the next update converts from the start, even for the same
    // text.
    m_text.clear();
    m_openStart = 0;
    m_blocks.clear();
    m_unchanged = 0;
}

} // namespace InlineMarkdown
