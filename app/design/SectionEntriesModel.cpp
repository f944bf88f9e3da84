#include "design/SectionEntriesModel.h"

SectionEntriesModel::SectionEntriesModel(QObject *parent)
    : KeyedListModel(parent)
{
}

int SectionEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SectionEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case SectionIdRole:
        return entry.section.id;
    case Qt::DisplayRole:
    case TitleRole:
        return entry.section.title;
    case SymbolRole:
        return entry.section.symbol;
    case HalfRole:
        return entry.section.half;
    case ShownRole:
        return entry.shown;
    case FirstRole:
        return index.row() == 0;
    case LastRole:
        return index.row() == m_entries.size() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionEntriesModel::roleNames() const
{
    return {{SectionIdRole, "sectionId"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {HalfRole, "half"},
            {ShownRole, "shown"},         {FirstRole, "first"}, {LastRole, "last"}};
}

void SectionEntriesModel::setEntries(const QList<Entry> &entries)
{
    const auto ids = [](const QList<Entry> &list) {
        QStringList result;
        for (const Entry &entry : list)
            result.append(entry.section.id);
        return result;
    };
    const QStringList before = ids(m_entries);
    replaceRows(m_entries, entries, [](const Entry &entry) { return entry.section.id; });
    // Rows that came, went or moved change which rows are first and last, with
    // no data of their own changed: a row added at the end read as last when it
    // came, and stays so for its view until told otherwise.
    if (!m_entries.isEmpty() && ids(m_entries) != before)
        Q_EMIT dataChanged(index(0), index(int(m_entries.size() - 1)), {FirstRole, LastRole});
}
