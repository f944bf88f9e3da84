/*
 * Flattens a conversation into list rows, one per text block. The rows hold the turns' blocks
 * first and the streamed answer's after them, with m_turnRows marking the border. setTurns
 * rebuilds the whole list and moves that border, which drops the streamed rows; setStreamed then
 * edits only the tail behind it. The place numbers in the row keys come from the turn order, so
 * setStreamed relies on the counts the last setTurns left.
 */
#include "views/assistant/ChatMessageList.h"

#include "util/InlineMarkdown.h"

namespace {

const QString streamedId = QStringLiteral("partial");

} // namespace

QString ChatMessageRow::photoLine(qsizetype count)
{
    if (count <= 0)
        return {};
    return QString::number(count) + QStringLiteral(" photo") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" attached");
}

void ChatMessageList::appendMessage(QList<ChatMessageRow> &rows, qsizetype place, const QString &id, bool fromUser,
                                    const QStringList &blocks, const QString &photoText)
{
    // A message without blocks adds no row, so its photo line does not show either. Place 2 with
    // three blocks gives the keys "2/0", "2/1" and "2/2", with the photo text on "2/0" only.
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        rows.append({QString::number(place) + QLatin1Char('/') + QString::number(i), id, fromUser, blocks[i],
                     i == 0 ? photoText : QString(), i == 0, i == blocks.size() - 1});
    }
}

void ChatMessageList::setTurns(const QList<ChatTurn> &turns)
{
    QHash<QUuid, Converted> converted;
    QList<ChatMessageRow> rows;
    for (qsizetype place = 0; place < turns.size(); ++place) {
        const ChatTurn &turn = turns[place];
        // An id not seen before yields a default entry with no blocks, which forces the conversion
        // below.
        Converted done = m_converted.value(turn.id);
        if (done.blocks.isEmpty() || done.text != turn.text)
            done = {turn.text, InlineMarkdown::toBlocks(turn.text)};
        converted.insert(turn.id, done);
        appendMessage(rows, place, turn.id.toString(QUuid::WithoutBraces), turn.role == ChatTurn::Role::user,
                      done.blocks, ChatMessageRow::photoLine(turn.images.size()));
    }
    // Only the turns just passed are carried over, so entries of turns that are gone do not pile
    // up.
    m_converted = converted;
    m_turnRows = rows.size();
    m_turnCount = turns.size();
    replaceRows(m_rows, rows, [](const ChatMessageRow &row) { return row.key; });
}

void ChatMessageList::setStreamed(const QStringList &blocks, qsizetype unchanged)
{
    QList<ChatMessageRow> rows;
    // The streamed answer takes the place the next turn will get: after 4 turns its keys are
    // "4/0", "4/1" and so on.
    appendMessage(rows, m_turnCount, streamedId, false, blocks, QString());
    const qsizetype before = m_rows.size() - m_turnRows;
    // The rows that stay, from the first the stream may have changed; the first
    // and the last row also change when a block is added.
    for (qsizetype i = 0; i < std::min(before, rows.size()); ++i) {
        // Growing from 3 streamed rows to 4 with `unchanged` 3 still compares row 2, as its `last`
        // goes from true to false; row 1 is skipped.
        if (i >= unchanged || i == 0 || i == before - 1) {
            const qsizetype at = m_turnRows + i;
            if (!(m_rows[at] == rows[i])) {
                m_rows[at] = rows[i];
                Q_EMIT dataChanged(index(int(at)), index(int(at)));
            }
        }
    }
    if (rows.size() > before) {
        // The range is inclusive: with 10 turn rows and 3 streamed rows growing to 5, rows 13 to
        // 14 are inserted.
        beginInsertRows({}, int(m_turnRows + before), int(m_turnRows + rows.size() - 1));
        m_rows.append(rows.mid(before));
        endInsertRows();
    } else if (rows.size() < before) {
        // An empty block list ends here too and removes every streamed row.
        beginRemoveRows({}, int(m_turnRows + rows.size()), int(m_rows.size() - 1));
        m_rows.resize(m_turnRows + rows.size());
        endRemoveRows();
    }
}

int ChatMessageList::firstRowOfLastMessage() const
{
    return firstRowBefore(m_rows.size());
}

int ChatMessageList::firstRowOfLastTurn() const
{
    return firstRowBefore(m_turnRows);
}

int ChatMessageList::firstRowBefore(qsizetype end) const
{
    if (end <= 0)
        return -1;
    // `end` is exclusive. If rows 0 and 1 are each `first` and rows 2 and 3 continue the message
    // of row 1, an `end` of 4 walks back from 3 to 1.
    qsizetype at = end - 1;
    while (at > 0 && !m_rows[at].first)
        --at;
    return int(at);
}

int ChatMessageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChatMessageList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatMessageRow &row = m_rows.at(index.row());
    switch (role) {
    case IdRole: return row.messageId;
    case FromUserRole: return row.fromUser;
    case RichTextRole: return row.richText;
    case PhotoTextRole: return row.photoText;
    case FirstRole: return row.first;
    case LastRole: return row.last;
    default: return {};
    }
}

QHash<int, QByteArray> ChatMessageList::roleNames() const
{
    return {{IdRole, "messageId"}, {FromUserRole, "fromUser"}, {RichTextRole, "richText"},
            {PhotoTextRole, "photoText"}, {FirstRole, "first"}, {LastRole, "last"}};
}
