/*
 * Checks the conversion of inline Markdown to rich text in its three forms: the whole text at
 * once, a list of blocks, and a stream that is fed a growing text. The helpers take the outer span
 * off each result, so that blocks can be joined again and compared with the whole. A table fixes
 * the syntax itself; the later tests then use the one-shot conversion as the measure for blocks
 * and stream, with random texts and with one very long answer.
 */
#include "util/InlineMarkdown.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Rich text without the wrapper that keeps spaces.
QString unwrapped(const QString &html)
{
    const QString open = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    // An ASSERT would not compile in a function that returns a value, so a missing wrapper marks
    // the test as failed and the cut below still runs.
    EXPECT_TRUE(html.startsWith(open) && html.endsWith(QStringLiteral("</span>"))) << html.toStdString();
    // The 7 is the length of the closing span tag.
    return html.mid(open.size(), html.size() - open.size() - 7);
}

QString inner(const QString &markdown)
{
    return unwrapped(InlineMarkdown::toRichText(markdown));
}

// Blocks drawn one under another: each starts on a line of its own.
QString joined(const QStringList &blocks)
{
    QStringList inners;
    for (const QString &block : blocks)
        inners.append(unwrapped(block));
    // The line break at which two blocks were cut belongs to neither of them, so it is put back
    // here: blocks a and b give a<br/>b within one wrapper.
    return QStringLiteral("<span style=\"white-space: pre-wrap\">") + inners.join(QStringLiteral("<br/>"))
        + QStringLiteral("</span>");
}

// A text of the characters that start, end or break spans, and some words.
QString scrambled(QRandomGenerator &random, int length)
{
    static const QStringList pieces = {
        QStringLiteral("*"),  QStringLiteral("**"), QStringLiteral("_"),     QStringLiteral("`"),
        QStringLiteral("``"), QStringLiteral("\\"), QStringLiteral("["),    QStringLiteral("]"),
        QStringLiteral("("),  QStringLiteral(")"),  QStringLiteral("\n"),   QStringLiteral("\n\n"),
        QStringLiteral(" "),  QStringLiteral("\t"), QStringLiteral("word"), QStringLiteral("x"),
        QStringLiteral("https://a.example"), QStringLiteral("<&>"),
    };
    QString text;
    // The last piece may run past the length asked for: the longest has 17 characters, so by up to
    // 16.
    while (text.size() < length)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

} // namespace

TEST(InlineMarkdownTest, StylesOnlyInlineSyntaxAndEscapesEverythingElse)
{
    struct Case {
        const char *markdown;
        const char *html;
    };
    // The expected text leaves out the wrapper. Headings and list marks stay as typed, since no
    // block syntax is read. A span may cross a single line break but not a blank line, and a line
    // of blanks and tabs counts as blank. Of the link targets here, http, https and mailto become
    // links, while the others stay visible as escaped text. An image becomes a link with its
    // exclamation mark left in front.
    const Case cases[] = {
        {"**Hi**", "<b>Hi</b>"},
        {"__Hi__ there", "<b>Hi</b> there"},
        {"an *aside* and _another_", "an <i>aside</i> and <i>another</i>"},
        {"***both***", "<b><i>both</i></b>"},
        {"**bold with *italic* inside**", "<b>bold with <i>italic</i> inside</b>"},
        {"use `a < b` here", "use <code>a &lt; b</code> here"},
        {"`**not bold**`", "<code>**not bold**</code>"},
        {"# Plan", "# Plan"},
        {"- item\n1. first", "- item<br/>1. first"},
        {"<img src=x>", "&lt;img src=x&gt;"},
        {"<b>raw</b> & \"quotes\"", "&lt;b&gt;raw&lt;/b&gt; &amp; &quot;quotes&quot;"},
        {"two  spaces\n\nnew paragraph", "two  spaces<br/><br/>new paragraph"},
        {"**across\na line**", "<b>across<br/>a line</b>"},
        {"*not across\n\na paragraph*", "*not across<br/><br/>a paragraph*"},
        {"`nor\n \t\ncode`", "`nor<br/> \t<br/>code`"},
        {"[two\\\nlines](https://example.org)", "[two\\<br/>lines](https://example.org)"},
        {"snake_case_name stays", "snake_case_name stays"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"**unclosed", "**unclosed"},
        {"\\*literal\\*", "*literal*"},
        {"[site](https://example.org/a?b=1&c=2)", "<a href=\"https://example.org/a?b=1&amp;c=2\">site</a>"},
        {"[**bold** link](http://example.org)", "<a href=\"http://example.org\"><b>bold</b> link</a>"},
        {"[mail](mailto:help@example.org)", "<a href=\"mailto:help@example.org\">mail</a>"},
        {"[x](javascript:1)", "[x](javascript:1)"},
        {"[x](JavaScript:alert(1))", "[x](JavaScript:alert(1))"},
        {"[x](data:text/html,hi)", "[x](data:text/html,hi)"},
        {"[x](file:///etc/passwd)", "[x](file:///etc/passwd)"},
        {"[x](\"onmouseover=1)", "[x](&quot;onmouseover=1)"},
        {"![img](https://example.org/a.png)", "!<a href=\"https://example.org/a.png\">img</a>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inner(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.html)) << c.markdown;
}

TEST(InlineMarkdownTest, BlocksReadAsTheWholeTextAndCutOnlyBetweenSpans)
{
    const QString answer = QStringLiteral("First **bold\nstill bold** line\nsecond line\n\nA new paragraph");
    const QStringList blocks = InlineMarkdown::toBlocks(answer, 10);
    // The bold span crosses the first line break, so the first cut is the second.
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(unwrapped(blocks[0]), QStringLiteral("First <b>bold<br/>still bold</b> line"));
    EXPECT_EQ(unwrapped(blocks[1]), QStringLiteral("second line"));
    // The cut uses up one of the two line breaks, and the other opens this block, so the empty
    // line between the paragraphs is kept.
    EXPECT_EQ(unwrapped(blocks[2]), QStringLiteral("<br/>A new paragraph"));
    EXPECT_EQ(joined(blocks), InlineMarkdown::toRichText(answer));

    // An opening star that may yet close keeps the rest of its paragraph in one block.
    EXPECT_EQ(InlineMarkdown::toBlocks(QStringLiteral("2*3 is\nsix\nand more"), 1).size(), 1);
    // A blank line ends the star's chance to close, so cuts are possible again: "2*3 is", then the
    // blank line with "six", then "and more".
    EXPECT_EQ(InlineMarkdown::toBlocks(QStringLiteral("2*3 is\n\nsix\nand more"), 1).size(), 3);
    // Empty text still gives one block, the empty wrapper, and not an empty list.
    EXPECT_EQ(InlineMarkdown::toBlocks(QString()), QStringList{InlineMarkdown::toRichText(QString())});
}

TEST(InlineMarkdownTest, StreamedTextConvertsAsTheWholeTextAtEveryStep)
{
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator random(20251015);
    for (int round = 0; round < 300; ++round) {
        const QString text = scrambled(random, 20 + random.bounded(200));
        // Blocks of 1 to 12 characters force many cuts in a short text.
        const qsizetype blockLength = 1 + random.bounded(12);
        InlineMarkdown::Stream stream(blockLength);
        for (qsizetype end = 0; end < text.size();) {
            // Steps of 1 to 8 characters also end inside a token, such as between the two stars of
            // a bold mark.
            end = std::min(text.size(), end + 1 + random.bounded(8));
            const QString prefix = text.left(end);
            // The stream takes all the text so far, not just the new part.
            stream.update(prefix);
            const QStringList whole = InlineMarkdown::toBlocks(prefix, blockLength);
            ASSERT_EQ(stream.blocks(), whole) << "round " << round << ": " << prefix.toStdString();
            ASSERT_EQ(joined(whole), InlineMarkdown::toRichText(prefix)) << prefix.toStdString();
        }
    }
}

TEST(InlineMarkdownTest, EachStreamUpdateConvertsOnlyTheLastBlockAndWhatCame)
{
    // 300 KB in 300 events, with the styling and stray stars of a long answer.
    QString paragraph;
    for (int i = 0; i < 6; ++i)
        paragraph += QStringLiteral("Line with **bold** text, 2*3 = 6 and `code`.\n");
    QString text;
    while (text.size() < 300'000)
        text += paragraph + QLatin1Char('\n');
    // A paragraph has 6 * 45 + 1 = 271 characters and 1108 of them make 300,268, so a chunk is
    // 1001 and the loop below runs 300 times, the last time with a shorter piece.
    const qsizetype chunk = text.size() / 300 + 1;

    InlineMarkdown::Stream stream;
    int events = 0;
    for (qsizetype end = chunk; end < text.size() + chunk; end += chunk, ++events)
        stream.update(text.left(std::min(end, text.size())));
    EXPECT_EQ(stream.blocks(), InlineMarkdown::toBlocks(text));
    EXPECT_GT(stream.blocks().size(), 50);
    // Converting the whole text again on each event would be about 45 million characters.
    EXPECT_LE(stream.convertedLength(), events * (InlineMarkdown::defaultBlockLength + paragraph.size() + chunk))
        << stream.convertedLength();

    // A restarted answer starts afresh.
    stream.update(QStringLiteral("Other"));
    EXPECT_EQ(stream.blocks(), InlineMarkdown::toBlocks(QStringLiteral("Other")));
    // The new text does not continue the old one, so no earlier block may be reported as kept.
    EXPECT_EQ(stream.unchangedBlocks(), 0);
}
