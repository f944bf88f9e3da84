/*
 * Presents homework notes as rows for QML and sends ticks back to the store. The owner passes the
 * notes in through setEntries; data works out the due label, its date and colour and the Given
 * line at each read, measured from the time that setEntries kept, so they move to a new day only
 * with another call. toggle writes to the store and leaves m_entries alone; the rows follow when
 * the owner passes the changed notes in.
 */
#include "HomeworkRowsModel.h"

#include "HomeworkRowFormat.h"

HomeworkRowsModel::HomeworkRowsModel(QObject *parent)
    : KeyedListModel(parent)
{
}

void HomeworkRowsModel::setStore(BrevantStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // Without this, a store that was replaced would go on announcing changes to a message now read
    // from the new one. On the first call the connection is still empty and this does nothing.
    QObject::disconnect(m_unsavedConnection);
    if (m_store)
        m_unsavedConnection = connect(&m_store->homeworkStore(), &HomeworkStore::unsavedChanged, this,
                                      &HomeworkRowsModel::unsavedMessageChanged);
    Q_EMIT unsavedMessageChanged();
}

QString HomeworkRowsModel::unsavedMessage() const
{
    // A tick shown on a page other than Homework must not pass for saved.
    return m_store && m_store->homeworkStore().unsaved() ? HomeworkStore::unsavedMessage : QString();
}

void HomeworkRowsModel::setEntries(const QList<HomeworkEntry> &entries, const QDateTime &now)
{
    // m_now is invalid until the first call, so that call never counts as the same day.
    const bool sameDay = m_now.isValid() && m_now.date() == now.date();
    if (entries == m_entries && sameDay)
        return;
    // Set before the rows change, because a view may call data from inside the row signals and
    // must get labels for the new day.
    m_now = now;
    // Row by row rather than a reset, so a list can animate a note that comes,
    // goes or moves.
    const bool resized = replaceRows(m_entries, entries, [](const HomeworkEntry &entry) { return entry.id; });
    // The due labels count days from today.
    if (!sameDay && count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1));
    if (resized)
        Q_EMIT countChanged();
}

void HomeworkRowsModel::toggle(int index)
{
    if (!m_store || index < 0 || index >= count())
        return;
    // Flip the store's own copy: the row's may be a tick old.
    QList<HomeworkEntry> list = m_store->homeworkStore().entries();
    // Matched by id, since a row's position here need not be its position in the store's list. A
    // note that has left the store is not found, and nothing is saved.
    if (!HomeworkRowFormat::toggle(list, m_entries[index].id))
        return;
    m_store->homeworkStore().save(list);
}

int HomeworkRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HomeworkRowsModel::data(const QModelIndex &index, int role) const
{
    // An index from another model or beyond the last row gives an empty value instead of reading
    // outside m_entries.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HomeworkEntry &entry = m_entries[index.row()];
    switch (role) {
    case CourseRole: return entry.course;
    case GivenRole: return HomeworkRowFormat::given(entry, m_now);
    case BulletsRole: return entry.bullets;
    case DoneRole: return entry.done;
    case DueLabelRole: return HomeworkRowFormat::due(entry, m_now).label;
    case DueColourRole: return QVariant::fromValue(HomeworkRowFormat::due(entry, m_now).colour);
    case DueDateRole: return HomeworkRowFormat::due(entry, m_now).date;
    case TintRole:
        return QVariant::fromValue(HomeworkRowFormat::tint(entry, m_store ? m_store->data().courses : QList<Course>()));
    case ToggleTipRole: return entry.done ? QStringLiteral("Mark not done") : QStringLiteral("Mark done");
    case ToggleTitleRole: return entry.done ? QStringLiteral("Mark Not Done") : QStringLiteral("Mark Done");
    default: return {};
    }
}

QHash<int, QByteArray> HomeworkRowsModel::roleNames() const
{
    return {{CourseRole, "course"},     {GivenRole, "given"},         {BulletsRole, "bullets"},
            {DoneRole, "done"},         {DueLabelRole, "dueLabel"},   {DueColourRole, "dueColour"},
            {DueDateRole, "dueDate"},   {TintRole, "tint"},           {ToggleTipRole, "toggleTip"},
            {ToggleTitleRole, "toggleTitle"}};
}
