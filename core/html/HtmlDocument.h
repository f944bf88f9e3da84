#pragma once

#include "html/HtmlElement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class HtmlTree;

// A parsed HTML page (HTML5 rules, through Gumbo) with our own tree on top so
// that elements can be selected, removed and given attributes. Parsing and
// every walk take time linear in the page; pages nested absurdly deep are
// refused rather than risk the parser's quadratic time.
class HtmlDocument
{
public:
    // Throws HtmlError when the text cannot be read as a document.
    static HtmlDocument parse(const QString &html);
    static HtmlDocument parse(const QByteArray &utf8);

    // The <html> element, which holds everything else.
    HtmlElement root() const;
    // The <body> element; nothing when the page has none (a frameset page).
    std::optional<HtmlElement> body() const;
    // The whole text of the page, as HtmlElement::text gives it.
    QString text() const;

    // Matching elements of the whole page in document order; throws HtmlError
    // for an unsupported selector.
    QList<HtmlElement> select(const QString &selector) const;
    QList<HtmlElement> select(const HtmlSelector &selector) const;
    std::optional<HtmlElement> selectFirst(const QString &selector) const;
    std::optional<HtmlElement> selectFirst(const HtmlSelector &selector) const;

    // Removes every element of the list from the document.
    static void remove(const QList<HtmlElement> &elements);

private:
    explicit HtmlDocument(std::shared_ptr<HtmlTree> tree);

    std::shared_ptr<HtmlTree> m_tree;
};
