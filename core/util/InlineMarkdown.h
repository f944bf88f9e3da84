#pragma once

#include <QString>

// Chat text as Qt rich text: every character is escaped first, so markup in an
// answer ("<img src=x>") shows as the characters typed; then only the inline
// Markdown an answer needs is styled: **bold** and __bold__, *italic* and
// _italic_, `code`, [text](address) links to http, https and mailto addresses
// (any other address stays literal text), backslash escapes and line breaks.
// Spaces are kept as typed and block syntax ("# Plan", "- item") stays literal.
namespace InlineMarkdown {

QString toRichText(const QString &markdown);

} // namespace InlineMarkdown
