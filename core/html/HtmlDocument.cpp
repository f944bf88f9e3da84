/*
 * Gives a whole parsed page the queries of its root element. Parsing builds one shared HtmlTree,
 * and the queries go through a fresh handle on its root, so they can match the root itself.
 * Handles share ownership of the tree and may outlive the document object.
 */
#include "html/HtmlDocument.h"

#include "html/HtmlTree.h"

HtmlDocument::HtmlDocument(std::shared_ptr<HtmlTree> tree)
    : m_tree(std::move(tree))
{
}

HtmlDocument HtmlDocument::parse(const QString &html)
{
    return parse(html.toUtf8());
}

HtmlDocument HtmlDocument::parse(const QByteArray &utf8)
{
    return HtmlDocument(std::make_shared<HtmlTree>(utf8));
}

HtmlElement HtmlDocument::root() const
{
    return HtmlElement(m_tree, m_tree->rootElement());
}

std::optional<HtmlElement> HtmlDocument::body() const
{
    // Only direct children of the root are looked at, and a negative index ends the sibling chain.
    const int root = m_tree->rootElement();
    for (int child = m_tree->node(root).firstChild; child >= 0; child = m_tree->node(child).next) {
        if (m_tree->tag(child) == GUMBO_TAG_BODY)
            return HtmlElement(m_tree, child);
    }
    return std::nullopt;
}

QString HtmlDocument::text() const
{
    return root().text();
}

QList<HtmlElement> HtmlDocument::select(const QString &selector) const
{
    return root().select(selector);
}

QList<HtmlElement> HtmlDocument::select(const HtmlSelector &selector) const
{
    return root().select(selector);
}

std::optional<HtmlElement> HtmlDocument::selectFirst(const QString &selector) const
{
    return root().selectFirst(selector);
}

std::optional<HtmlElement> HtmlDocument::selectFirst(const HtmlSelector &selector) const
{
    return root().selectFirst(selector);
}

void HtmlDocument::remove(const QList<HtmlElement> &elements)
{
    // Copying the handle is enough, since it points into the same tree. An element listed twice
    // does no harm: unlinking leaves a node without a parent alone.
    for (HtmlElement element : elements)
        element.remove();
}
