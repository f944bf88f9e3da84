/*
 * Serves homework notes as a flat list model, one line of text per note, with the whole list
 * replaced at once when it differs.
 */
#include "views/course/CourseHomeworkRowsModel.h"

QString CourseHomeworkRowsModel::line(const HomeworkEntry &entry)
{
    for (const QString &bullet : entry.bullets) {
        // Bullets of spaces alone are skipped, but the chosen bullet is returned untrimmed.
        if (!bullet.trimmed().isEmpty())
            return bullet;
    }
    return entry.raw;
}

void CourseHomeworkRowsModel::setEntries(const QList<HomeworkEntry> &entries)
{
    // An equal list causes no reset, so views keep their delegates and scroll position.
    if (entries == m_entries)
        return;
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int CourseHomeworkRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CourseHomeworkRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HomeworkEntry &entry = m_entries.at(index.row());
    switch (role) {
    case IdRole:
        return entry.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case TextRole:
        return line(entry);
    case DoneRole:
        return entry.done;
    default:
        return {};
    }
}

QHash<int, QByteArray> CourseHomeworkRowsModel::roleNames() const
{
    return {{IdRole, "noteId"}, {TextRole, "text"}, {DoneRole, "done"}};
}
