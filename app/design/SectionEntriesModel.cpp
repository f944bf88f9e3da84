#include "design/SectionEntriesModel.h"

SectionEntriesModel::SectionEntriesModel(QObject *parent)
    : QAbstractListModel(parent)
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
    if (entries.size() != m_entries.size()) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i) != m_entries.at(i)) {
            m_entries[i] = entries.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
}
