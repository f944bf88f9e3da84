#pragma once

#include "views/KeyedListModel.h"

#include "ai/SavedChat.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

// One row of the saved-chats column: a live chat or one in Recently Deleted.
struct SavedChatRow {
    QString id;
    QString title;
    // Live: the relative time of the last change, or "Old homework chat".
    // Deleted: "3 days left", or "Kept until you erase it".
    QString subtitle;
    QString symbol;  // "lock.fill" for an old homework chat, else "chart.bar.fill"
    bool selected = false;

    bool operator==(const SavedChatRow &) const = default;

    static SavedChatRow live(const SavedChat &chat, bool selected, const QDateTime &now);
    static SavedChatRow deleted(const SavedChat &chat, int retentionDays, const QDateTime &now);
    // A live row of this chat reads its relative time (an old homework chat's does not).
    static bool showsTime(const SavedChat &chat);
    // The whole days a deleted chat has left: the retention less the whole days
    // since it was deleted, never below 0; the retention for a chat without a date.
    static int daysLeft(const SavedChat &chat, int retentionDays, const QDateTime &now);
    // "1 day left", "0 days left", or "Kept until you erase it" when the retention is 0 or less.
    static QString daysLeftText(const SavedChat &chat, int retentionDays, const QDateTime &now);
};

// Rows are matched by chat id: a chat deleted, restored or newly saved comes or
// goes alone, so the column keeps the place the student scrolled it to.
class SavedChatList : public KeyedListModel<SavedChatRow>
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, SymbolRole, SelectedRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    const QList<SavedChatRow> &rows() const { return m_rows; }
    void setRows(const QList<SavedChatRow> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SavedChatRow> m_rows;
};
