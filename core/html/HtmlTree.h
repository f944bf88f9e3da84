#pragma once

#include <gumbo.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The shared state behind HtmlDocument and HtmlElement: Gumbo's output kept
// alive for its strings, and our own linked tree over it so that elements can
// be removed and given attributes without touching Gumbo's nodes.
// Every walk over it is iterative: deeply nested pages must not exhaust the stack.
class HtmlTree
{
public:
    struct Node {
        const GumboNode *gumbo = nullptr; // element, template, text, cdata or whitespace
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int previous = -1;
        int next = -1;
        bool isElement : 1 = false;
        bool hasSetAttributes : 1 = false; // look in m_setAttributes first
        bool hasPageAttributes : 1 = false; // the page gave the element any attribute
        bool knowsAttributeNames : 1 = false; // attributeBits covers every name the page gave
        // A text of spaces, tabs and line breaks only (never empty).
        bool isBlank : 1 = false;
        // The element's GumboTag (GUMBO_TAG_UNKNOWN for other nodes), copied here so
        // that walks testing tags stay in our own compact nodes.
        unsigned char tag = GUMBO_TAG_UNKNOWN;
        // The wordBit of every word of the page's class attribute, and of the
        // names of the page's attributes that were read while building.
        unsigned char classBits = 0;
        unsigned char attributeBits = 0;
        union {
            // An element's own class attribute as the page gave it (nullptr without
            // one), kept at hand because selectors test it on every element they walk.
            const char *classes = nullptr;
            // The characters of any other node, kept at hand for text().
            const char *characters;
        };
    };

    // Throws HtmlError when the input cannot become a document.
    explicit HtmlTree(const QByteArray &utf8);
    ~HtmlTree();
    HtmlTree(const HtmlTree &) = delete;
    HtmlTree &operator=(const HtmlTree &) = delete;

    const Node &node(int index) const { return m_nodes[size_t(index)]; }
    int rootElement() const { return m_root; }

    // The next node after `index` in document order that stays inside the
    // subtree of `scope`, or -1.
    int nextInSubtree(int index, int scope) const;
    // Like nextInSubtree but skips the children of `index`.
    int nextSkippingChildren(int index, int scope) const;

    GumboTag tag(int index) const { return GumboTag(m_nodes[size_t(index)].tag); }
    const QString &tagName(int index) const;
    // nullptr when the element lacks the attribute; `name` is lower-case.
    const char *attribute(int index, const char *name) const;
    // The same for a caller that keeps the name's wordBit at hand.
    const char *attribute(int index, const char *name, unsigned char nameBit) const;
    const char *classes(int index) const;
    // One of eight bits for a class or attribute name: an element whose classBits
    // (or complete attributeBits) lack a name's bit does not have that class
    // (attribute), and Gumbo's attributes need not be read to know it.
    static unsigned char wordBit(const char *word, size_t length);
    // False when the element surely lacks a class whose bit is in `bits`.
    bool mayHaveClasses(int index, unsigned char bits) const
    {
        const Node &n = m_nodes[size_t(index)];
        return n.hasSetAttributes || (n.classBits & bits) == bits;
    }
    void setAttribute(int index, const QByteArray &name, const QByteArray &value);
    void unlink(int index);

    // Whole text of the subtree, whitespace runs (not no-break spaces) collapsed,
    // ends trimmed; block boundaries and <br> separate words. Written over `out`,
    // so that a caller reading many texts can keep one buffer.
    void text(int index, std::string &out) const;

private:
    int build(const GumboNode *gumboRoot);
    int append(const GumboNode *gumbo, int parent);

    // Gumbo's output, every block of it taken from this and handed back with it (none
    // under AddressSanitizer).
    class GumboArena;
    std::unique_ptr<GumboArena> m_arena;
    GumboOutput *m_output = nullptr;
    QByteArray m_source; // Gumbo's strings point into it
    std::vector<Node> m_nodes;
    int m_root = -1;
    // Attributes set by us, kept apart from Gumbo's: node index to (name, value).
    QHash<int, QList<std::pair<QByteArray, QByteArray>>> m_setAttributes;
    mutable QHash<QByteArray, QString> m_unknownTagNames;
};
