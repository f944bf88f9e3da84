/*
 * Builds the rows of the saved-chats column and serves them to the view. The static makers turn a
 * chat into display text, with the current time passed in, so a row's time or days left stays as
 * it was until the rows are built again. setRows then either resets the whole model or matches old
 * and new rows by chat id.
 */
#include "views/assistant/SavedChatList.h"

#include "ai/ChatStore.h"
#include "util/RelativeTime.h"

#include <algorithm>

namespace {

bool isHomework(const SavedChat &chat)
{
    return chat.mode == QLatin1String("homework");
}

} // namespace

SavedChatRow SavedChatRow::live(const SavedChat &chat, bool selected, const QDateTime &now)
{
    // An old homework chat shows a fixed label and a lock instead of its time, and showsTime makes
    // that choice here too, so the two cannot disagree.
    const bool homework = !showsTime(chat);
    return {chat.id.toString(QUuid::WithoutBraces), chat.title,
            homework ? QStringLiteral("Old homework chat") : RelativeTime::named(chat.updated, now),
            homework ? QStringLiteral("lock.fill") : QStringLiteral("chart.bar.fill"), selected};
}

bool SavedChatRow::showsTime(const SavedChat &chat)
{
    return !isHomework(chat);
}

SavedChatRow SavedChatRow::deleted(const SavedChat &chat, int retentionDays, const QDateTime &now)
{
    return {chat.id.toString(QUuid::WithoutBraces), chat.title,
            daysLeftText(chat, retentionDays, now), QStringLiteral("trash"), false};
}

int SavedChatRow::daysLeft(const SavedChat &chat, int retentionDays, const QDateTime &now)
{
    if (!chat.deletedAt)
        return retentionDays;
    // Integer division drops the part day: deleted 2 days and 23 hours ago counts as 2, so a
    // retention of 30 leaves 28.
    const qint64 wholeDays = chat.deletedAt->secsTo(now) / 86400;
    return int(std::max<qint64>(0, retentionDays - wholeDays));
}

QString SavedChatRow::daysLeftText(const SavedChat &chat, int retentionDays, const QDateTime &now)
{
    // This has to come before the count, since daysLeft with a retention of 0 would give "0 days
    // left" for a chat that is kept.
    if (retentionDays <= 0)
        return QStringLiteral("Kept until you erase it");
    const int left = daysLeft(chat, retentionDays, now);
    return QString::number(left) + QStringLiteral(" day") + (left == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" left");
}

QHash<int, QByteArray> SavedChatList::roleNames() const
{
    return {{IdRole, "chatId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {SymbolRole, "symbol"},
            {SelectedRole, "selected"}};
}

void SavedChatList::setRows(const QList<SavedChatRow> &rows)
{
    // Filled from nothing or emptied, there is no place to keep: one reset
    // costs the view less than a row at a time.
    if (m_rows.isEmpty() || rows.isEmpty()) {
        // Empty to empty changes nothing, so the view is spared a reset.
        if (m_rows.isEmpty() && rows.isEmpty())
            return;
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // The id alone is the key, so a chat whose title, subtitle or selection changed still matches
    // its old row.
    replaceRows(m_rows, rows, [](const SavedChatRow &row) { return row.id; });
}

int SavedChatList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SavedChatList::data(const QModelIndex &index, int role) const
{
    // An index that is invalid or out of range gets an empty value here, because at() requires a
    // row within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SavedChatRow &row = m_rows.at(index.row());
    switch (role) {
    case IdRole: return row.id;
    case TitleRole: return row.title;
    case SubtitleRole: return row.subtitle;
    case SymbolRole: return row.symbol;
    case SelectedRole: return row.selected;
    default: return {};
    }
}
