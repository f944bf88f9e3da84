/*
 * Compiles a CSS selector text into alternatives, each a chain of compounds, and tests tree nodes
 * against them. The constructor reads the text once from left to right and throws on what it
 * cannot read, so matching can rely on at least one compound in each alternative. Matching runs
 * the other way: it starts at the node with the last compound and climbs through the parents.
 */
#include "html/HtmlSelector.h"

#include "html/HtmlError.h"
#include "html/HtmlTree.h"

#include <cstring>

namespace {

// Looser than CSS: a name may start with a digit, and everything from U+0080 up counts, including
// the halves of a surrogate pair. Backslash escapes are not understood.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// True when `list`, a whitespace-separated list of words, holds `word`.
bool hasWord(const char *list, const QByteArray &word)
{
    if (word.isEmpty())
        return false;
    const size_t length = size_t(word.size());
    const char *p = list;
    while (*p) {
        while (*p && isSpace(*p))
            ++p;
        const char *start = p;
        while (*p && !isSpace(*p))
            ++p;
        // The length is compared first so that only whole words count: "btn" (3 bytes) is not
        // found in "btn-lg" (6 bytes).
        if (size_t(p - start) == length && std::memcmp(start, word.constData(), length) == 0)
            return true;
    }
    return false;
}

// A forward-only cursor over the selector text. It keeps a reference, so the text must outlive it.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    // At the end this gives a null character, which equals no selector character and is no
    // identifier character, so callers can compare without testing atEnd first.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_position); }
    // A selector that ends where more is needed ("[x") is refused, never read past its end.
    QChar take()
    {
        if (atEnd())
            fail();
        return m_text.at(m_position++);
    }
    // Tells whether it moved, which is how the constructor knows a descendant combinator from two
    // parts run together.
    bool skipSpaces()
    {
        const qsizetype start = m_position;
        while (!atEnd() && peek().isSpace())
            ++m_position;
        return m_position > start;
    }
    QString identifier()
    {
        const qsizetype start = m_position;
        while (!atEnd() && isIdentChar(peek()))
            ++m_position;
        if (m_position == start)
            fail();
        return m_text.mid(start, m_position - start);
    }
    // A quoted value is taken as it stands up to the same quote character and may be empty; a bare
    // one must be a non-empty identifier, so [a=] is refused.
    QString value()
    {
        if (peek() == u'"' || peek() == u'\'') {
            const QChar quote = take();
            const qsizetype start = m_position;
            while (!atEnd() && peek() != quote)
                ++m_position;
            if (atEnd())
                fail();
            const QString result = m_text.mid(start, m_position - start);
            ++m_position;
            return result;
        }
        return identifier();
    }
    [[noreturn]] void fail() const
    {
        throw HtmlError(QStringLiteral("Unsupported CSS selector: ") + m_text);
    }

private:
    const QString &m_text;
    qsizetype m_position = 0;
};

} // namespace

HtmlSelector::HtmlSelector(const QString &selector)
    : m_text(selector)
{
    Reader reader(m_text);
    Complex complex;
    bool childNext = false;
    reader.skipSpaces();
    while (true) {
        Compound compound;
        bool any = false;
        if (reader.peek() == u'*') {
            reader.take();
            any = true;
        } else if (isIdentChar(reader.peek())) {
            const QByteArray name = reader.identifier().toLower().toUtf8();
            const GumboTag tag = gumbo_tagn_enum(name.constData(), unsigned(name.size()));
            // Gumbo gives all names it does not know the same tag, so the name itself must be kept
            // to tell them apart.
            if (tag == GUMBO_TAG_UNKNOWN)
                compound.unknownTag = name;
            else
                compound.tag = int(tag);
            any = true;
        }
        while (true) {
            const QChar c = reader.peek();
            if (c == u'.') {
                reader.take();
                compound.classes.append(reader.identifier().toUtf8());
                compound.classBits |= HtmlTree::wordBit(compound.classes.last().constData(),
                                                        size_t(compound.classes.last().size()));
            } else if (c == u'#') {
                reader.take();
                compound.id = reader.identifier().toUtf8();
            } else if (c == u'[') {
                reader.take();
                reader.skipSpaces();
                AttributeTest test;
                test.name = reader.identifier().toLower().toUtf8();
                test.nameBit = HtmlTree::wordBit(test.name.constData(), size_t(test.name.size()));
                reader.skipSpaces();
                const QChar op = reader.peek();
                if (op != u']') {
                    using Kind = AttributeTest::Kind;
                    if (op == u'=') {
                        test.kind = Kind::equals;
                    } else {
                        // Operators such as "*=" have one character before the "=", consumed here.
                        // A plain "=" is left in place, so the take() below consumes the "=" in
                        // both cases.
                        reader.take();
                        if (reader.peek() != u'=')
                            reader.fail();
                        if (op == u'*')
                            test.kind = Kind::contains;
                        else if (op == u'^')
                            test.kind = Kind::prefix;
                        else if (op == u'$')
                            test.kind = Kind::suffix;
                        else if (op == u'~')
                            test.kind = Kind::word;
                        else if (op == u'|')
                            test.kind = Kind::dashPrefix;
                        else
                            reader.fail();
                    }
                    reader.take(); // '='
                    reader.skipSpaces();
                    test.value = reader.value().toUtf8();
                    reader.skipSpaces();
                }
                if (reader.peek() != u']')
                    reader.fail();
                reader.take();
                compound.attributes.append(test);
            } else {
                break;
            }
            any = true;
        }
        // Nothing was read where a compound must stand, as in an empty selector, "a,", "> a" or "a
        // > > b".
        if (!any)
            reader.fail();
        // Recorded only from the second compound on, so childOf stays one shorter than compounds:
        // "ul > li a" gives three compounds and childOf {true, false}.
        if (!complex.compounds.isEmpty())
            complex.childOf.append(childNext);
        complex.compounds.append(compound);
        childNext = false;

        const bool spaced = reader.skipSpaces();
        if (reader.atEnd()) {
            m_alternatives.append(complex);
            break;
        }
        const QChar c = reader.peek();
        if (c == u',') {
            reader.take();
            reader.skipSpaces();
            m_alternatives.append(complex);
            complex = Complex();
        } else if (c == u'>') {
            reader.take();
            reader.skipSpaces();
            childNext = true;
        } else if (!spaced) {
            // Without a space, comma or ">" the next character cannot start a new compound, so
            // "a+b" stops here. "a + b" gets past and fails on the next round, where "+" starts no
            // compound.
            reader.fail();
        }
    }
}

bool HtmlSelector::matchesCompound(const Compound &compound, const HtmlTree &tree, int index) const
{
    const HtmlTree::Node &node = tree.node(index);
    if (!node.isElement)
        return false;
    if (compound.tag >= 0 && tree.tag(index) != GumboTag(compound.tag))
        return false;
    if (!compound.unknownTag.isEmpty()
        && (tree.tag(index) != GUMBO_TAG_UNKNOWN || tree.tagName(index) != QLatin1String(compound.unknownTag)))
        return false;
    if (!compound.id.isEmpty()) {
        static const unsigned char idBit = HtmlTree::wordBit("id", 2);
        const char *id = tree.attribute(index, "id", idBit);
        if (!id || compound.id != id)
            return false;
    }
    if (!compound.classes.isEmpty()) {
        // Different class names can share a bit, so this filter can only rule an element out; the
        // words are still compared below.
        if (!tree.mayHaveClasses(index, compound.classBits))
            return false;
        const char *classes = tree.classes(index);
        if (!classes)
            return false;
        for (const QByteArray &name : compound.classes) {
            if (!hasWord(classes, name))
                return false;
        }
    }
    for (const AttributeTest &test : compound.attributes) {
        const char *value = tree.attribute(index, test.name.constData(), test.nameBit);
        if (!value)
            return false;
        using Kind = AttributeTest::Kind;
        // Lengths are in UTF-8 bytes on both sides, as memcmp needs.
        const size_t length = std::strlen(value);
        const size_t wanted = size_t(test.value.size());
        switch (test.kind) {
        case Kind::exists:
            break;
        case Kind::equals:
            if (test.value != value)
                return false;
            break;
        case Kind::contains:
            // An empty value must match nothing, yet strstr finds an empty text everywhere; the
            // prefix and suffix cases need the same guard because comparing zero bytes always
            // succeeds.
            if (wanted == 0 || !std::strstr(value, test.value.constData()))
                return false;
            break;
        case Kind::prefix:
            if (wanted == 0 || length < wanted || std::memcmp(value, test.value.constData(), wanted) != 0)
                return false;
            break;
        case Kind::suffix:
            // The length test must come before memcmp, or the start of the compared bytes would
            // lie before the value.
            if (wanted == 0 || length < wanted
                || std::memcmp(value + length - wanted, test.value.constData(), wanted) != 0)
                return false;
            break;
        case Kind::word:
            if (!hasWord(value, test.value))
                return false;
            break;
        case Kind::dashPrefix:
            // "en" matches "en" and "en-GB" but not "english", whose byte after the prefix is not
            // a hyphen.
            if (!(test.value == value
                  || (length > wanted && std::memcmp(value, test.value.constData(), wanted) == 0
                      && value[wanted] == '-')))
                return false;
            break;
        }
    }
    return true;
}

// Matches compounds 0 to `position` with the last of them on `index`, recursing leftwards. Callers
// pass a valid position, the highest being compounds.size() - 1.
bool HtmlSelector::matchesFrom(const Complex &complex, int position, const HtmlTree &tree, int index) const
{
    if (!matchesCompound(complex.compounds[position], tree, index))
        return false;
    if (position == 0)
        return true;
    int ancestor = tree.node(index).parent;
    if (complex.childOf[position - 1])
        return ancestor >= 0 && matchesFrom(complex, position - 1, tree, ancestor);
    // Stopping at the nearest fitting ancestor would miss matches: for "ul > li a", the closest li
    // above the link may sit in an ol while a higher one sits in a ul. A failed attempt therefore
    // moves on to the next ancestor.
    for (; ancestor >= 0; ancestor = tree.node(ancestor).parent) {
        if (matchesFrom(complex, position - 1, tree, ancestor))
            return true;
    }
    return false;
}

bool HtmlSelector::matches(const HtmlTree &tree, int index) const
{
    // One fitting alternative is enough, so an element that fits several parts of "a, .x" is still
    // reported once by a select.
    for (const Complex &complex : m_alternatives) {
        if (matchesFrom(complex, int(complex.compounds.size()) - 1, tree, index))
            return true;
    }
    return false;
}
