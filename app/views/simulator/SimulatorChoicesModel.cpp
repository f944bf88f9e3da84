/*
 * Serves a picker's entries as a flat list that is replaced as a whole, read by views through
 * roles, and searched both ways between a selected value and its row.
 */
#include "views/simulator/SimulatorChoicesModel.h"

SimulatorChoicesModel::SimulatorChoicesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SimulatorChoicesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant SimulatorChoicesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Choice &choice = m_choices.at(index.row());
    switch (role) {
    case ValueRole:
        return choice.value;
    case Qt::DisplayRole:
    case LabelRole:
        return choice.label;
    case SymbolRole:
        return choice.symbol;
    default:
        return {};
    }
}

QHash<int, QByteArray> SimulatorChoicesModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}, {SymbolRole, "symbol"}};
}

void SimulatorChoicesModel::setChoices(const QList<Choice> &choices)
{
    // A reset makes views drop what they hold of the rows, so an equal list must not cause one.
    if (choices == m_choices)
        return;
    const int before = count();
    beginResetModel();
    m_choices = choices;
    endResetModel();
    // Raised after the reset, so listeners already read the new size.
    if (count() != before)
        Q_EMIT countChanged();
}

int SimulatorChoicesModel::indexOf(const QString &value) const
{
    // With duplicate values the first entry wins.
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        if (m_choices.at(i).value == value)
            return int(i);
    }
    return -1;
}

QString SimulatorChoicesModel::valueAt(int row) const
{
    return row >= 0 && row < m_choices.size() ? m_choices.at(row).value : QString();
}
