/*
 * Implements the element handle as a shared tree plus a node index, with the work done by
 * HtmlTree. Reads on a null handle give empty results, and changes to it do nothing. Changes
 * through one handle show in the others on the same tree.
 */
#include "html/HtmlElement.h"

#include "html/HtmlTree.h"

#include <algorithm>

HtmlElement::HtmlElement(std::shared_ptr<HtmlTree> tree, int index)
    : m_tree(std::move(tree)), m_index(index)
{
}

QString HtmlElement::tagName() const
{
    return m_tree ? m_tree->tagName(m_index) : QString();
}

GumboTag HtmlElement::tag() const
{
    return m_tree ? m_tree->tag(m_index) : GUMBO_TAG_UNKNOWN;
}

QString HtmlElement::text() const
{
    if (!m_tree)
        return {};
    // Parsers read a text from nearly every cell: one buffer per thread spares an
    // allocation for each.
    thread_local std::string buffer;
    // The tree clears the buffer before filling it, so text of an earlier call never leaks into
    // this one.
    m_tree->text(m_index, buffer);
    return QString::fromUtf8(buffer.data(), qsizetype(buffer.size()));
}

QString HtmlElement::attribute(const QString &name) const
{
    if (!m_tree)
        return {};
    // Names are compared exactly in the tree, where Gumbo has lower-cased them, so the asked name
    // is lower-cased too. A missing attribute and an empty one both read as empty text here;
    // hasAttribute tells them apart.
    const char *value = m_tree->attribute(m_index, name.toLower().toUtf8().constData());
    return value ? QString::fromUtf8(value) : QString();
}

bool HtmlElement::hasAttribute(const QString &name) const
{
    return m_tree && m_tree->attribute(m_index, name.toLower().toUtf8().constData()) != nullptr;
}

void HtmlElement::setAttribute(const QString &name, const QString &value)
{
    // Lower-cased as in attribute(), or a later read would not find it. The tree looks at set
    // values before the page's own.
    if (m_tree)
        m_tree->setAttribute(m_index, name.toLower().toUtf8(), value.toUtf8());
}

QList<HtmlElement> HtmlElement::children() const
{
    QList<HtmlElement> result;
    if (!m_tree)
        return result;
    for (int child = m_tree->node(m_index).firstChild; child >= 0; child = m_tree->node(child).next) {
        if (m_tree->node(child).isElement)
            result.append(HtmlElement(m_tree, child));
    }
    return result;
}

QList<HtmlElement> HtmlElement::children(std::initializer_list<GumboTag> tags) const
{
    QList<HtmlElement> result;
    if (!m_tree)
        return result;
    for (int child = m_tree->node(m_index).firstChild; child >= 0; child = m_tree->node(child).next) {
        // Text nodes carry GUMBO_TAG_UNKNOWN, so asking for unknown tags must also ask for an element.
        const GumboTag tag = m_tree->tag(child);
        if (std::find(tags.begin(), tags.end(), tag) != tags.end() && m_tree->node(child).isElement)
            result.append(HtmlElement(m_tree, child));
    }
    return result;
}

std::optional<HtmlElement> HtmlElement::parent() const
{
    if (!m_tree)
        return std::nullopt;
    // Negative for the root and also for a removed element, which the tree cuts from its parent.
    const int parent = m_tree->node(m_index).parent;
    if (parent < 0)
        return std::nullopt;
    return HtmlElement(m_tree, parent);
}

QList<HtmlElement> HtmlElement::select(const QString &selector) const
{
    // Compiles the text on each call; for repeated queries, build one HtmlSelector and use the
    // other overload.
    return select(HtmlSelector(selector));
}

QList<HtmlElement> HtmlElement::select(const HtmlSelector &selector) const
{
    QList<HtmlElement> result;
    if (!m_tree)
        return result;
    // Passing m_index as the scope keeps the walk from running on into the element's siblings. It
    // limits only which elements are returned: "div td" can match a td here through a div above
    // this element.
    for (int index = m_index; index >= 0; index = m_tree->nextInSubtree(index, m_index)) {
        // Selectors match elements only; most nodes of a page are text.
        if (m_tree->node(index).isElement && selector.matches(*m_tree, index))
            result.append(HtmlElement(m_tree, index));
    }
    return result;
}

std::optional<HtmlElement> HtmlElement::selectFirst(const QString &selector) const
{
    return selectFirst(HtmlSelector(selector));
}

std::optional<HtmlElement> HtmlElement::selectFirst(const HtmlSelector &selector) const
{
    if (!m_tree)
        return std::nullopt;
    for (int index = m_index; index >= 0; index = m_tree->nextInSubtree(index, m_index)) {
        if (m_tree->node(index).isElement && selector.matches(*m_tree, index))
            return HtmlElement(m_tree, index);
    }
    return std::nullopt;
}

void HtmlElement::remove()
{
    // Only the links to parent and siblings are cut. The node stays in the tree's list, so handles
    // to it or its descendants still work.
    if (m_tree)
        m_tree->unlink(m_index);
}
