#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class HtmlTree;

// A compiled CSS selector list. Understands type selectors and "*", ".class",
// "#id", attribute tests ([a], [a=v], [a*=v], [a^=v], [a$=v], [a~=v], [a|=v],
// values bare or quoted), the descendant (" ") and child (">") combinators,
// and lists joined by ",". Anything else is refused with HtmlError.
class HtmlSelector
{
public:
    // Throws HtmlError for a selector outside the supported subset.
    explicit HtmlSelector(const QString &selector);

    bool matches(const HtmlTree &tree, int index) const;
    const QString &text() const { return m_text; }

private:
    struct AttributeTest {
        enum class Kind { exists, equals, contains, prefix, suffix, word, dashPrefix };
        QByteArray name; // lower-case
        unsigned char nameBit = 0; // HtmlTree::wordBit of the name
        Kind kind = Kind::exists;
        QByteArray value;
    };
    struct Compound {
        int tag = -1;          // a GumboTag, or -1 for any
        QByteArray unknownTag; // lower-case name when the tag is not one Gumbo knows
        QList<QByteArray> classes;
        unsigned char classBits = 0; // HtmlTree::wordBit of each of them
        QByteArray id;
        QList<AttributeTest> attributes;
    };
    struct Complex {
        QList<Compound> compounds;  // left to right
        QList<bool> childOf;        // childOf[i]: compounds[i + 1] is a child (not just a descendant) of compounds[i]
    };

    bool matchesCompound(const Compound &compound, const HtmlTree &tree, int index) const;
    bool matchesFrom(const Complex &complex, int position, const HtmlTree &tree, int index) const;

    QString m_text;
    QList<Complex> m_alternatives;
};
