#pragma once

#include "html/HtmlSelector.h"

#include <gumbo.h>

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

class HtmlTree;

// One element of an HtmlDocument. A light handle: copies refer to the same
// element, and the document stays alive while any of its elements does.
class HtmlElement
{
public:
    HtmlElement() = default;
    HtmlElement(std::shared_ptr<HtmlTree> tree, int index);

    bool isNull() const { return !m_tree; }

    // Lower-case tag name ("td", "div").
    QString tagName() const;
    // The tag as Gumbo knows it; GUMBO_TAG_UNKNOWN for other names (and a null element).
    // Cheaper to test than tagName.
    GumboTag tag() const;
    // The text of the element and all its descendants: whitespace runs collapsed
    // to one space, ends trimmed, block elements and <br> separating words.
    // No-break spaces are kept.
    QString text() const;
    // The attribute's value, or the empty text when the element lacks it.
    QString attribute(const QString &name) const;
    bool hasAttribute(const QString &name) const;
    void setAttribute(const QString &name, const QString &value);

    // Child elements in order (text between them is not listed).
    QList<HtmlElement> children() const;
    // The child elements whose tag is one of `tags`, in order.
    QList<HtmlElement> children(std::initializer_list<GumboTag> tags) const;
    // The parent element; nothing for the root or a removed element.
    std::optional<HtmlElement> parent() const;

    // The element itself and its descendants that match, in document order.
    // Throws HtmlError for an unsupported selector.
    QList<HtmlElement> select(const QString &selector) const;
    QList<HtmlElement> select(const HtmlSelector &selector) const;
    std::optional<HtmlElement> selectFirst(const QString &selector) const;
    std::optional<HtmlElement> selectFirst(const HtmlSelector &selector) const;

    // Takes the element, with everything inside it, out of the document.
    void remove();

    bool operator==(const HtmlElement &other) const
    {
        return m_tree == other.m_tree && m_index == other.m_index;
    }

private:
    std::shared_ptr<HtmlTree> m_tree;
    int m_index = -1;
};
