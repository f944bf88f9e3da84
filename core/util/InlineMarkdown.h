#pragma once

#include <QString>
#include <QStringList>

// Chat text as Qt rich text: every character is escaped first, so markup in an
// answer ("<img src=x>") shows as the characters typed; then only the inline
// Markdown an answer needs is styled: **bold** and __bold__, *italic* and
// _italic_, `code`, [text](address) links to http, https and mailto addresses
// (any other address stays literal text), backslash escapes and line breaks.
// Spaces are kept as typed and block syntax ("# Plan", "- item") stays literal.
// As in Markdown, nothing is styled across a blank line: each paragraph is
// converted on its own.
namespace InlineMarkdown {

// Source characters a block holds at least before it is cut: long enough that
// an ordinary answer is one block, short enough that laying out the last block
// of a streamed answer again costs little.
inline constexpr qsizetype defaultBlockLength = 4000;

QString toRichText(const QString &markdown);

// The same text as rich-text blocks, for a view that lays out a long message
// piece by piece. A block ends at the first line break after `blockLength`
// source characters that no styled span crosses and that no text after it can
// change; that line break itself is dropped, since the next block starts on a
// line of its own. Each block is rich text of its own, wrapped as toRichText's
// is, and the blocks drawn one under another read as toRichText does. Empty
// markdown gives one empty block.
QStringList toBlocks(const QString &markdown, qsizetype blockLength = defaultBlockLength);

// A text that grows at its end, as a streamed answer does, held as the blocks of
// toBlocks. Every block but the last is final, so an update converts only the
// last block and what was added: its cost does not grow with the text before.
class Stream
{
public:
    explicit Stream(qsizetype blockLength = defaultBlockLength);

    // Takes the whole text so far. A text that does not continue the one held
    // (a restarted answer) is converted afresh.
    void update(const QString &text);
    void clear();

    // toBlocks of the text held; empty before the first update.
    const QStringList &blocks() const { return m_blocks; }
    // How many leading blocks the last update left as they were.
    qsizetype unchangedBlocks() const { return m_unchanged; }
    // Source characters run through the converter since the stream started.
    qsizetype convertedLength() const { return m_converted; }

private:
    qsizetype m_blockLength;
    QString m_text;
    // Where the last block starts in the text: everything before is final.
    qsizetype m_openStart = 0;
    QStringList m_blocks;
    qsizetype m_unchanged = 0;
    qsizetype m_converted = 0;
};

} // namespace InlineMarkdown
