#pragma once

#include "views/RowList.h"

#include "ai/ChatTurn.h"

#include <QtQml/qqmlregistration.h>

// The messages of a conversation as the Ask page draws them: who wrote each,
// its text as safe rich text and the photo line of a turn that had photos.
struct ChatMessageRow {
    QString id;
    bool fromUser = false;
    QString richText;  // InlineMarkdown of the turn's text
    QString photoText; // "2 photos attached"; empty without photos

    bool operator==(const ChatMessageRow &) const = default;

    static ChatMessageRow from(const ChatTurn &turn);
    // "1 photo attached", "3 photos attached"; empty for none.
    static QString photoLine(qsizetype count);
};

class ChatMessageList : public RowList<ChatMessageRow>
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { IdRole = Qt::UserRole + 1, FromUserRole, RichTextRole, PhotoTextRole };
    Q_ENUM(Role)

    using RowList::RowList;
    void setTurns(const QList<ChatTurn> &turns);
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const ChatMessageRow &row, int role) const override;
};
