#include "util/InlineMarkdown.h"

#include <QUrl>

namespace {

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        case '\n': out += QStringLiteral("<br/>"); break;
        default: out += c;
        }
    }
    return out;
}

bool isPunctuationEscape(QChar c)
{
    return c.unicode() < 128 && c.isPunct();
}

bool safeAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

class Converter
{
public:
    explicit Converter(QStringView text)
        : m_text(text)
    {
    }

    // Converts m_text[from, to).
    QString run(qsizetype from, qsizetype to) const
    {
        QString out;
        qsizetype i = from;
        while (i < to) {
            const QChar c = m_text[i];
            if (c == QLatin1Char('\\') && i + 1 < to && isPunctuationEscape(m_text[i + 1])) {
                out += escaped(m_text.mid(i + 1, 1));
                i += 2;
                continue;
            }
            if (c == QLatin1Char('`')) {
                const qsizetype run = runLength(i, to, c);
                const qsizetype close = findCodeClose(i + run, to, run);
                if (close >= 0) {
                    out += QStringLiteral("<code>") + escaped(m_text.mid(i + run, close - i - run)) + QStringLiteral("</code>");
                    i = close + run;
                    continue;
                }
                out += escaped(m_text.mid(i, run));
                i += run;
                continue;
            }
            if (c == QLatin1Char('[')) {
                if (const auto link = parseLink(i, to)) {
                    out += QStringLiteral("<a href=\"") + escaped(link->address) + QStringLiteral("\">")
                        + run(link->textFrom, link->textTo) + QStringLiteral("</a>");
                    i = link->end;
                    continue;
                }
            }
            if (c == QLatin1Char('*') || c == QLatin1Char('_')) {
                const qsizetype run = runLength(i, to, c);
                const qsizetype width = run >= 2 ? 2 : 1;
                if (canOpen(i, width, to, c)) {
                    const qsizetype close = findClose(i + width, to, c, width);
                    if (close >= 0) {
                        const QString tag = width == 2 ? QStringLiteral("b") : QStringLiteral("i");
                        out += QLatin1Char('<') + tag + QLatin1Char('>') + this->run(i + width, close)
                            + QStringLiteral("</") + tag + QLatin1Char('>');
                        i = close + width;
                        continue;
                    }
                }
                out += escaped(m_text.mid(i, run));
                i += run;
                continue;
            }
            out += escaped(m_text.mid(i, 1));
            ++i;
        }
        return out;
    }

private:
    struct Link {
        qsizetype textFrom;
        qsizetype textTo;
        QString address;
        qsizetype end;
    };

    qsizetype runLength(qsizetype at, qsizetype to, QChar c) const
    {
        qsizetype n = 0;
        while (at + n < to && m_text[at + n] == c)
            ++n;
        return n;
    }

    qsizetype findCodeClose(qsizetype from, qsizetype to, qsizetype run) const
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
        return -1;
    }

    bool isWordChar(qsizetype at) const { return at >= 0 && at < m_text.size() && m_text[at].isLetterOrNumber(); }
    bool isSpaceAt(qsizetype at) const { return at < 0 || at >= m_text.size() || m_text[at].isSpace(); }

    // A delimiter opens when text follows it; an underscore never inside a word.
    bool canOpen(qsizetype at, qsizetype width, qsizetype to, QChar c) const
    {
        if (at + width >= to || isSpaceAt(at + width))
            return false;
        return c != QLatin1Char('_') || !isWordChar(at - 1);
    }

    // The nearest closing delimiter of exactly `width` characters after text.
    qsizetype findClose(qsizetype from, qsizetype to, QChar c, qsizetype width) const
    {
        for (qsizetype i = from; i < to; ++i) {
            if (m_text[i] == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (m_text[i] == QLatin1Char('`')) {
                const qsizetype run = runLength(i, to, QLatin1Char('`'));
                const qsizetype close = findCodeClose(i + run, to, run);
                if (close >= 0)
                    i = close + run - 1;
                continue;
            }
            if (m_text[i] != c)
                continue;
            const qsizetype run = runLength(i, to, c);
            const bool afterText = i > from && !m_text[i - 1].isSpace();
            const bool wordAfter = c == QLatin1Char('_') && isWordChar(i + run);
            if (afterText && !wordAfter && (run == width || (width == 1 && run == 3) || (width == 2 && run >= 2)))
                return run > width && width == 2 ? i + run - width : i;
            i += run - 1;
        }
        return -1;
    }

    std::optional<Link> parseLink(qsizetype open, qsizetype to) const
    {
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = open; i < to; ++i) {
            const QChar c = m_text[i];
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                close = i;
                break;
            } else if (c == QLatin1Char('\n')) {
                return std::nullopt;
            }
        }
        if (close < 0 || close + 1 >= to || m_text[close + 1] != QLatin1Char('('))
            return std::nullopt;
        const qsizetype end = m_text.indexOf(QLatin1Char(')'), close + 2);
        if (end < 0 || end >= to)
            return std::nullopt;
        const QString address = m_text.mid(close + 2, end - close - 2).trimmed().toString();
        if (address.isEmpty() || address.contains(QLatin1Char(' ')) || address.contains(QLatin1Char('\n'))
            || !safeAddress(address))
            return std::nullopt;
        return Link{open + 1, close, address, end + 1};
    }

    QStringView m_text;
};

} // namespace

namespace InlineMarkdown {

QString toRichText(const QString &markdown)
{
    // pre-wrap keeps runs of spaces as typed while long lines still wrap.
    return QStringLiteral("<span style=\"white-space: pre-wrap\">") + Converter(markdown).run(0, markdown.size())
        + QStringLiteral("</span>");
}

} // namespace InlineMarkdown
