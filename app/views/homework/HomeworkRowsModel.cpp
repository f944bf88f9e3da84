#include "HomeworkRowsModel.h"

#include "HomeworkRowFormat.h"

#include <QSet>

HomeworkRowsModel::HomeworkRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void HomeworkRowsModel::setStore(BrevantStore *store)
{
    m_store = store;
}

void HomeworkRowsModel::setEntries(const QList<HomeworkEntry> &entries, const QDateTime &now)
{
    const bool sameDay = m_now.isValid() && m_now.date() == now.date();
    if (entries == m_entries && sameDay)
        return;
    const int before = count();
    m_now = now;
    // Row by row rather than a reset, so a list can animate a note that comes,
    // goes or moves. The notes that are gone leave first.
    QSet<QUuid> kept;
    for (const HomeworkEntry &entry : entries)
        kept.insert(entry.id);
    for (int i = count() - 1; i >= 0; --i) {
        if (!kept.contains(m_entries[i].id))
            dropRows(i, i);
    }
    for (int i = 0; i < entries.size(); ++i) {
        const HomeworkEntry &entry = entries[i];
        int at = -1;
        for (int j = i; j < count() && at < 0; ++j) {
            if (m_entries[j].id == entry.id)
                at = j;
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_entries.insert(i, entry);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_entries.move(at, i);
            endMoveRows();
        }
        if (!(m_entries[i] == entry)) {
            m_entries[i] = entry;
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    // Left over only when a note was listed twice.
    if (count() > entries.size())
        dropRows(int(entries.size()), count() - 1);
    // The due labels count days from today.
    if (!sameDay && count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1));
    if (count() != before)
        Q_EMIT countChanged();
}

void HomeworkRowsModel::dropRows(int first, int last)
{
    beginRemoveRows({}, first, last);
    m_entries.remove(first, last - first + 1);
    endRemoveRows();
}

void HomeworkRowsModel::toggle(int index)
{
    if (!m_store || index < 0 || index >= count())
        return;
    // Flip the store's own copy: the row's may be a tick old.
    QList<HomeworkEntry> list = m_store->homeworkStore().entries();
    if (!HomeworkRowFormat::toggle(list, m_entries[index].id))
        return;
    m_store->homeworkStore().setEntries(list);
    // Demo notes change in memory only.
    if (!m_store->isDemo())
        Homework::save(list);
}

int HomeworkRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HomeworkRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HomeworkEntry &entry = m_entries[index.row()];
    switch (role) {
    case CourseRole: return entry.course;
    case GivenRole: return HomeworkRowFormat::given(entry);
    case BulletsRole: return entry.bullets;
    case DoneRole: return entry.done;
    case DueLabelRole: return HomeworkRowFormat::due(entry, m_now).label;
    case DueColourRole: return HomeworkRowFormat::due(entry, m_now).colour;
    case DueDateRole: return HomeworkRowFormat::due(entry, m_now).date;
    case TintRole:
        return HomeworkRowFormat::tint(entry, m_store ? m_store->data().courses : QList<Course>());
    default: return {};
    }
}

QHash<int, QByteArray> HomeworkRowsModel::roleNames() const
{
    return {{CourseRole, "course"},     {GivenRole, "given"},         {BulletsRole, "bullets"},
            {DoneRole, "done"},         {DueLabelRole, "dueLabel"},   {DueColourRole, "dueColour"},
            {DueDateRole, "dueDate"},   {TintRole, "tint"}};
}
