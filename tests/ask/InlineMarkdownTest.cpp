#include "util/InlineMarkdown.h"

#include <gtest/gtest.h>

namespace {

// The converted text without the wrapper that keeps spaces.
QString inner(const QString &markdown)
{
    const QString html = InlineMarkdown::toRichText(markdown);
    const QString open = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    EXPECT_TRUE(html.startsWith(open) && html.endsWith(QStringLiteral("</span>"))) << html.toStdString();
    return html.mid(open.size(), html.size() - open.size() - 7);
}

} // namespace

TEST(InlineMarkdownTest, StylesOnlyInlineSyntaxAndEscapesEverythingElse)
{
    struct Case {
        const char *markdown;
        const char *html;
    };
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
