#include "views/assistant/ChatMessageList.h"

#include "util/InlineMarkdown.h"

ChatMessageRow ChatMessageRow::from(const ChatTurn &turn)
{
    return {turn.id.toString(QUuid::WithoutBraces), turn.role == ChatTurn::Role::user,
            InlineMarkdown::toRichText(turn.text), photoLine(turn.images.size())};
}

QString ChatMessageRow::photoLine(qsizetype count)
{
    if (count <= 0)
        return {};
    return QString::number(count) + QStringLiteral(" photo") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" attached");
}

void ChatMessageList::setTurns(const QList<ChatTurn> &turns)
{
    QList<ChatMessageRow> rows;
    rows.reserve(turns.size());
    for (const ChatTurn &turn : turns)
        rows.append(ChatMessageRow::from(turn));
    setRows(rows);
}

QHash<int, QByteArray> ChatMessageList::roleNames() const
{
    return {{IdRole, "messageId"}, {FromUserRole, "fromUser"}, {RichTextRole, "richText"}, {PhotoTextRole, "photoText"}};
}

QVariant ChatMessageList::value(const ChatMessageRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case FromUserRole: return row.fromUser;
    case RichTextRole: return row.richText;
    case PhotoTextRole: return row.photoText;
    default: return {};
    }
}
