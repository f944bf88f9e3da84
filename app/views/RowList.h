#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <optional>

// The list models of the screens: rows of one plain struct, replaced whole by
// the screen's model on every recompute. A list equal to the one held changes
// nothing; one of the same length changes its rows in place (delegates stay);
// any other resets the list. Subclasses name their roles and read a row's values.
template<typename Row>
class RowList : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Row> &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }

    void setRows(const QList<Row> &rows)
    {
        if (rows == m_rows)
            return;
        if (rows.size() == m_rows.size()) {
            m_rows = rows;
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
            return;
        }
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return value(m_rows.at(index.row()), role);
    }

protected:
    virtual QVariant value(const Row &row, int role) const = 0;

private:
    QList<Row> m_rows;
};

// The optional change of an average as QML's DeltaText takes it: undefined when none.
inline QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}
