#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <optional>

// The list models of the screens: rows of one plain struct, replaced whole by
// the screen's model on every recompute. A list equal to the one held changes
// nothing; one of the same length changes its rows in place (delegates stay);
// any other resets the list. Subclasses name their roles and read a row's values.
template<typename Row>
class RowList : public QAbstractListModel
{
public:
    static constexpr int stepInterval = 20; // ms, see setRowsInSteps()

    using QAbstractListModel::QAbstractListModel;

    const QList<Row> &rows() const { return m_rows; }
    // The rows as the list will stand once setRowsInSteps() has done.
    const QList<Row> &finalRows() const { return m_filling ? m_target : m_rows; }
    qsizetype size() const { return m_rows.size(); }
    // Whether setRowsInSteps() is still adding rows.
    bool filling() const { return m_filling; }

    void setRows(const QList<Row> &rows)
    {
        if (m_nextStep)
            m_nextStep->stop();
        m_filling = false;
        m_target.clear();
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

    // Turns the list into `rows` over several turns of the event loop, so a
    // view that builds a delegate for every row (a Repeater) draws frames in
    // between: at most `first` rows change or come in now, then at most `step`
    // per turn, a frame's time apart, from the top down. Rows that stay equal
    // are left alone and rows past the new end leave at once; nothing resets.
    // A later call, or setRows(), takes over from wherever the filling has got to.
    void setRowsInSteps(const QList<Row> &rows, qsizetype first, qsizetype step)
    {
        m_target = rows;
        m_step = std::max<qsizetype>(1, step);
        // Already filling: the next step heads for the new rows, so a burst of
        // changes in one turn builds no more than one step's rows.
        if (m_filling)
            return;
        m_filling = true;
        takeStep(std::max<qsizetype>(1, first));
    }

protected:
    virtual QVariant value(const Row &row, int role) const = 0;

private:
    void scheduleStep()
    {
        if (!m_nextStep) {
            m_nextStep = std::make_unique<QTimer>();
            m_nextStep->setSingleShot(true);
            // A frame's time apart: at no interval the steps would all run before
            // the window's next frame, and it would wait for every row again.
            m_nextStep->setInterval(stepInterval);
            QObject::connect(m_nextStep.get(), &QTimer::timeout, this, [this] { takeStep(m_step); });
        }
        m_nextStep->start();
    }

    void takeStep(qsizetype budget)
    {
        for (qsizetype i = 0; i < std::min(m_rows.size(), m_target.size()); ++i) {
            if (m_rows.at(i) == m_target.at(i))
                continue;
            if (budget-- == 0)
                return scheduleStep();
            m_rows[i] = m_target.at(i);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        if (m_rows.size() > m_target.size()) {
            beginRemoveRows({}, int(m_target.size()), int(m_rows.size() - 1));
            m_rows.remove(m_target.size(), m_rows.size() - m_target.size());
            endRemoveRows();
        }
        const qsizetype added = std::min(budget, m_target.size() - m_rows.size());
        if (added > 0) {
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added - 1));
            m_rows.append(m_target.mid(m_rows.size(), added));
            endInsertRows();
        }
        if (m_rows.size() < m_target.size())
            return scheduleStep();
        m_filling = false;
        m_target.clear();
    }

    QList<Row> m_rows;
    QList<Row> m_target;
    qsizetype m_step = 1;
    bool m_filling = false;
    // Made by the first list that fills in steps; most never do.
    std::unique_ptr<QTimer> m_nextStep;
};

// The optional change of an average as QML's DeltaText takes it: undefined when none.
inline QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}
