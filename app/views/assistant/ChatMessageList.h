#pragma once

#include "views/KeyedListModel.h"

#include "ai/ChatTurn.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One row of a conversation as the Ask page draws it: a block of one message's
// text (a long message is cut into blocks, so the list lays out only the blocks
// on screen), who wrote it, and the photo line above a turn that had photos.
struct ChatMessageRow {
    // "<message's place>/<block>": the streamed answer's rows keep their keys
    // when it becomes a turn, so their delegates stay.
    QString key;
    QString messageId; // the turn's id; "partial" for the answer being streamed
    bool fromUser = false;
    QString richText;  // one block of InlineMarkdown of the turn's text
    QString photoText; // "2 photos attached" on a first block; else empty
    bool first = true; // the message's first block
    bool last = true;  // the message's last block

    bool operator==(const ChatMessageRow &) const = default;

    // "1 photo attached", "3 photos attached"; empty for none.
    static QString photoLine(qsizetype count);
};

class ChatMessageList : public KeyedListModel<ChatMessageRow>
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { IdRole = Qt::UserRole + 1, FromUserRole, RichTextRole, PhotoTextRole, FirstRole, LastRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    const QList<ChatMessageRow> &rows() const { return m_rows; }

    // The conversation's turns; any streamed answer's rows go. A turn whose
    // text is unchanged since the last call is not converted again.
    void setTurns(const QList<ChatTurn> &turns);
    // The answer being streamed, after the turns, as the blocks of an
    // InlineMarkdown::Stream; rows before `unchanged` are left alone.
    void setStreamed(const QStringList &blocks, qsizetype unchanged = 0);
    // The first row of the last message, or -1 when there is none.
    Q_INVOKABLE int firstRowOfLastMessage() const;
    // The first row of the last turn, leaving out any streamed answer; -1 when
    // there is no turn.
    Q_INVOKABLE int firstRowOfLastTurn() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Converted {
        QString text;
        QStringList blocks;
    };

    // The first row of the message that ends just before row `end`; -1 when
    // there is none.
    int firstRowBefore(qsizetype end) const;
    static void appendMessage(QList<ChatMessageRow> &rows, qsizetype place, const QString &id, bool fromUser,
                              const QStringList &blocks, const QString &photoText);

    QList<ChatMessageRow> m_rows;
    qsizetype m_turnRows = 0;
    qsizetype m_turnCount = 0;
    QHash<QUuid, Converted> m_converted;
};
