/*
 * Checks parsing, selector matching, text extraction and in-place editing on small hand-written
 * pages, then on huge and malformed ones. A test parses markup into a document, picks elements by
 * selector and compares counts, tags or text with expected values. Elements act as handles into
 * their document, so a change made through one shows up in later selections. Bad selectors and
 * markup nested too deeply must raise HtmlError, while sloppy or cut-off markup must still parse.
 */
#include "html/HtmlDocument.h"
#include "html/HtmlError.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The counts in the tests depend on this markup, so an edit here means recounting. It holds a td
// tag inside a script string, which is text and no element, a header row outside the written
// tbody, and a table nested in a cell under the same class.
const char *kPage = R"(<!DOCTYPE html>
<html><head><title>T</title><script>var x = "<td>";</script></head>
<body>
  <div id="top" class="notecard wide">Doe,&nbsp;Jane<br>Grade&#160;10</div>
  <table class="list" data-kind="grades">
    <tr><th>Course</th><th>Teacher</th></tr>
    <tbody>
      <tr class="odd"><td><b>AP</b> Biology<div>Smith, Ann</div></td><td style="text-align:center">9 / 10</td></tr>
      <tr><td>Art<table class="list"><tr><td>inner</td></tr></table></td><td></td></tr>
    </tbody>
  </table>
  <p>Tail &amp; more   text</p>
</body></html>)";

// Writes an element as its tag plus # and its id, as in div#top, so one comparison checks both
// membership and order.
QStringList tagsOf(const QList<HtmlElement> &elements)
{
    QStringList tags;
    for (const HtmlElement &element : elements)
        tags << element.tagName() + (element.attribute("id").isEmpty() ? QString() : "#" + element.attribute("id"));
    return tags;
}

TEST(HtmlDocument, SelectorsMatchInDocumentOrder)
{
    const HtmlDocument document = HtmlDocument::parse(QString::fromUtf8(kPage));
    struct Case {
        const char *selector;
        int count;
    };
    // The parser adds a tbody around the header row and another around the inner table's row. That
    // makes 26 elements rather than the 24 written, lets the child chain through tbody reach all
    // five cells, and leaves body > table > tr with nothing.
    const Case cases[] = {
        {"table.list", 2},
        {"td", 5},
        {"#top", 1},
        {"div.notecard.wide", 1},
        {".missing", 0},
        {"[data-kind]", 1},
        {"table[data-kind=grades]", 1},
        {"td[style*=text-align]", 1},
        {"td[style*=italic]", 0},
        {"b, div", 3},
        {"table.list td", 5},
        {"table > tbody > tr > td", 5},
        {"tr.odd > td > b", 1},
        {"body > table > tr", 0},
        {"*", 26},
        {"DIV", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(document.select(QString::fromLatin1(c.selector)).size(), c.count) << c.selector;

    EXPECT_EQ(tagsOf(document.select("b, div, #top")), QStringList({"div#top", "b", "div"}));
}

TEST(HtmlDocument, UnsupportedSelectorThrows)
{
    const HtmlDocument document = HtmlDocument::parse(QStringLiteral("<p>x</p>"));
    // These must throw, because an empty result would look the same as a valid selector that
    // matches nothing, such as .missing above.
    for (const char *selector : {"", "p:first-child", "p +", "a,", "[x", "[x ", "[x*", "[x=", "[x=\"1", "[x%=1]", "p ~ a"})
        EXPECT_THROW(document.select(QString::fromLatin1(selector)), HtmlError) << selector;
}

TEST(HtmlDocument, TextCollapsesWhitespaceAndKeepsNoBreakSpaces)
{
    const HtmlDocument document = HtmlDocument::parse(QString::fromUtf8(kPage));
    // The br becomes an ordinary space, while the named and the numeric no-break space both stay
    // U+00A0.
    EXPECT_EQ(document.selectFirst("#top")->text(), QString::fromUtf8("Doe,\u00a0Jane Grade\u00a010"));
    EXPECT_EQ(document.selectFirst("p")->text(), QStringLiteral("Tail & more text"));
    // Block children separate words, inline ones do not.
    EXPECT_EQ(document.select("td").first().text(), QStringLiteral("AP Biology Smith, Ann"));
    EXPECT_EQ(HtmlDocument::parse(QStringLiteral("<p><b>Lab</b>3<span> x</span></p>")).selectFirst("p")->text(),
              QStringLiteral("Lab3 x"));
    EXPECT_EQ(HtmlDocument::parse(QStringLiteral("<td>  </td>")).body()->text(), QString());
}

TEST(HtmlDocument, ChildrenParentAndSelectionIncludesSelf)
{
    const HtmlDocument document = HtmlDocument::parse(QString::fromUtf8(kPage));
    const HtmlElement outer = document.select("table.list").first();
    EXPECT_EQ(tagsOf(outer.children()), QStringList({"tbody", "tbody"})); // the parser wraps loose rows
    EXPECT_EQ(outer.select("table").size(), 2);
    const HtmlElement bold = *document.selectFirst("b");
    EXPECT_EQ(bold.parent()->tagName(), QStringLiteral("td"));
    EXPECT_FALSE(document.root().parent().has_value());
    EXPECT_EQ(document.root().tagName(), QStringLiteral("html"));
}

TEST(HtmlDocument, RemoveAndSetAttribute)
{
    const HtmlDocument document = HtmlDocument::parse(QString::fromUtf8(kPage));
    HtmlElement cell = document.select("td").first();
    // The document is const, yet removing through its elements still changes its tree: of the
    // page's two divs, only the one with id top remains.
    HtmlDocument::remove(cell.select("div"));
    EXPECT_EQ(cell.text(), QStringLiteral("AP Biology"));
    EXPECT_EQ(document.select("div").size(), 1);

    EXPECT_FALSE(cell.hasAttribute("data-note"));
    cell.setAttribute("data-note", "first");
    cell.setAttribute("data-note", QString::fromUtf8("sécond"));
    EXPECT_EQ(cell.attribute("data-note"), QString::fromUtf8("sécond"));
    EXPECT_EQ(document.select("td[data-note*=cond]").size(), 1);
    EXPECT_EQ(document.selectFirst("td[style*=text-align]")->attribute("style"), QStringLiteral("text-align:center"));
    EXPECT_EQ(cell.attribute("nothing"), QString());

    // Removing script leaves the document text without it.
    EXPECT_TRUE(document.text().contains("var x"));
    HtmlDocument::remove(document.select("script, style"));
    EXPECT_FALSE(document.text().contains("var x"));
}

TEST(HtmlDocument, BrokenInputGivesADocumentOrAnError)
{
    QByteArray garbage;
    // The formula gives the same bytes on each run, so a failure can be repeated. The largest sum,
    // about 1.58 billion, still fits an int.
    for (int i = 0; i < 200000; ++i)
        garbage.append(char((i * 7919 + i / 3) & 0xff));
    const QList<QByteArray> inputs = {
        QByteArray(),
        QByteArray("<table class=\"list\"><tr><td>cut"),
        QByteArray("<<<>>></></<!-- <![CDATA[ &#xFFFFFFFF; &bogus"),
        garbage,
    };
    for (const QByteArray &input : inputs) {
        const HtmlDocument document = HtmlDocument::parse(input);
        // Even empty input has a body, since HTML parsing supplies html, head and body when they
        // are absent.
        EXPECT_TRUE(document.body().has_value());
        (void)document.text();
        (void)document.select("table.list td, div[style*=x]");
    }
}

TEST(HtmlDocument, DeepNestingIsRefusedNotFatal)
{
    QByteArray deep;
    // Each round adds 11 bytes and leaves two elements open, so 5 MiB nests over 950,000 levels.
    while (deep.size() < 5 * 1024 * 1024)
        deep.append("<div><span>");
    EXPECT_THROW(HtmlDocument::parse(deep), HtmlError);

    // The same volume of sibling markup parses.
    QByteArray wide;
    // At 25 bytes a round this makes 209,716 spans at a constant depth, so size alone must not
    // cause a refusal.
    while (wide.size() < 5 * 1024 * 1024)
        wide.append("<div><span>x</span></div>");
    const HtmlDocument document = HtmlDocument::parse(wide);
    EXPECT_GT(document.select("span").size(), 100000);
}

TEST(HtmlDocument, SloppyButShallowMarkupParses)
{
    // Rows without end tags and stray unclosed inline tags inside cells are
    // common in real pages and must not count as deep nesting.
    QByteArray page("<table class=list><tr><th>A<th>B");
    // Each row opens six tags and closes none, so a bare count of open tags would reach 18,000. A
    // new tr or td implicitly ends the cell before it, which keeps the real depth small.
    for (int i = 0; i < 3000; ++i)
        page.append("<tr><td><span><font>x<td><p>y");
    page.append("</table>");
    const HtmlDocument document = HtmlDocument::parse(page);
    EXPECT_EQ(document.select("tr").size(), 3001);
}

TEST(HtmlDocument, ClassShortcutsNeverChangeWhatMatches)
{
    // Many distinct class words share the few bits kept per element: every
    // selection must still equal a word-by-word reading of the class attribute,
    // also after a class is set by us.
    QByteArray page("<body>");
    for (int i = 0; i < 300; ++i)
        page.append("<p class=\"c" + QByteArray::number(i) + " \tk" + QByteArray::number(i % 7) + "\">x</p>\n");
    const HtmlDocument document = HtmlDocument::parse(page);
    // This paragraph loses c5 and k5, so c5 must now find nothing, while c299 finds both this one
    // and the last paragraph.
    HtmlElement changed = document.select("p").at(5);
    changed.setAttribute("class", "c299 extra");
    const QList<HtmlElement> paragraphs = document.select("p");
    // Splits the attribute into whole words without using the selector code, so c and k7 count
    // nothing although c1 and k6 look close.
    const auto count = [&](const QStringList &words) {
        return std::count_if(paragraphs.begin(), paragraphs.end(), [&](const HtmlElement &p) {
            const QStringList classes = p.attribute("class").split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            return std::all_of(words.begin(), words.end(), [&](const QString &word) { return classes.contains(word); });
        });
    };
    for (const QStringList &words : QList<QStringList>{{"c5"}, {"c299"}, {"k3"}, {"extra"}, {"c"}, {"k7"},
                                                       {"c13", "k6"}, {"c13", "k5"}, {"c299", "extra"}, {"c5", "k5"}}) {
        const QString selector = "p." + words.join(u'.');
        EXPECT_EQ(document.select(selector).size(), count(words)) << selector.toStdString();
    }
    EXPECT_EQ(document.select("p.c299").size(), 2);

    // Attributes before, after and without a class are all found, whatever their names.
    const HtmlDocument attributes = HtmlDocument::parse(QStringLiteral(
        "<p class=a data-x=1 title=t1></p><p data-x=2 class=b></p><p data-y=3></p><p></p><p ID=i5 Data-X=5>"));
    // Parsing lower-cases attribute names, so the fifth paragraph's Data-X is found as data-x
    // along with the first two.
    EXPECT_EQ(attributes.select("[data-x]").size(), 3);
    EXPECT_EQ(attributes.select("[title=t1], [data-y], #i5").size(), 3);
    QStringList values;
    for (const HtmlElement &p : attributes.select("p"))
        values << p.attribute("data-x") + "/" + p.attribute("title") + "/" + p.attribute("class");
    EXPECT_EQ(values, QStringList({"1/t1/a", "2//b", "//", "//", "5//"}));
}

TEST(HtmlDocument, BlankTextsSeparateWordsAndTagsPickChildren)
{
    const HtmlDocument document = HtmlDocument::parse(QStringLiteral(
        "<table><TR><Td>a</td> \n\t<TD><b>x</b> \n<i>y</i><b>z</b></TD><th>h</th>tail</tr></table>"));
    const HtmlElement row = *document.selectFirst("tr");
    EXPECT_EQ(row.tag(), GUMBO_TAG_TR);
    // HTML rules move the stray word tail out in front of the table, so the row's element children
    // are just its three cells.
    const QList<HtmlElement> cells = row.children({GUMBO_TAG_TD, GUMBO_TAG_TH});
    ASSERT_EQ(cells.size(), 3);
    // The blank text between b and i counts as one space; i and the next b touch, so y and z join.
    EXPECT_EQ(cells[1].text(), QStringLiteral("x yz"));
    EXPECT_EQ(cells[2].tagName(), QStringLiteral("th"));
    EXPECT_TRUE(row.children({GUMBO_TAG_UNKNOWN}).isEmpty()); // text between cells is no element
    EXPECT_EQ(HtmlElement().tag(), GUMBO_TAG_UNKNOWN);
}

TEST(HtmlDocument, NestingCheckReadsTagNamesInAnyCase)
{
    // Upper- and mixed-case names close what lower-case ones opened, so a long
    // page of them is shallow; the same names left open are refused.
    QByteArray wide;
    while (wide.size() < 1024 * 1024)
        wide.append("<Div><SPAN>x</span></DIV><section><Blockquote>q</BLOCKQUOTE></Section>");
    EXPECT_GT(HtmlDocument::parse(wide).select("span").size(), 10000);
    QByteArray deep;
    // Alternating the two names leaves 600 elements open, which must already be past the depth
    // limit.
    for (int i = 0; i < 600; ++i)
        deep.append(i % 2 ? "<DIV>" : "<Blockquote>");
    EXPECT_THROW(HtmlDocument::parse(deep), HtmlError);
}

} // namespace
