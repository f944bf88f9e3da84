/*
 * Computes a fixed number of rows from one stored value, the current step, so a move only
 * announces changed data.
 */
#include "views/welcome/WelcomeDotsModel.h"

#include <algorithm>

WelcomeDotsModel::WelcomeDotsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int WelcomeDotsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : steps;
}

QVariant WelcomeDotsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case ReachedRole:
        // The current dot counts as reached too: at step 1, rows 0 and 1 are reached and row 2 is
        // not.
        return index.row() <= m_current;
    case CurrentRole:
        return index.row() == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> WelcomeDotsModel::roleNames() const
{
    return {{ReachedRole, "reached"}, {CurrentRole, "current"}};
}

void WelcomeDotsModel::setCurrent(int step)
{
    if (step == m_current)
        return;
    // Every dot between the old and the new step changes.
    const int first = std::max(0, std::min(step, m_current));
    const int last = std::min(steps - 1, std::max(step, m_current));
    // Set before the signal, since views read data() again while handling it.
    m_current = step;
    Q_EMIT dataChanged(index(first), index(last), {ReachedRole, CurrentRole});
}
