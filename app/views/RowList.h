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
// nothing; otherwise only the rows between those equal at its top and at its
// bottom change, in place, and the rows gained or lost come in or leave there:
// nothing resets. Subclasses name their roles and read a row's values.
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
        // Only the stretch between the rows that stay at the top and those
        // that stay at the bottom changes: a view keeps its place and the
        // delegates of the rows around it, as when a sync puts new entries at
        // the top of a feed the student has scrolled down.
        qsizetype head = 0;
        const qsizetype shorter = std::min(rows.size(), m_rows.size());
        while (head < shorter && rows.at(head) == m_rows.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && rows.at(rows.size() - 1 - tail) == m_rows.at(m_rows.size() - 1 - tail))
            ++tail;
        const qsizetype oldEnd = m_rows.size() - tail;
        const qsizetype newEnd = rows.size() - tail;
        // Rows kept in place take their new values; what is left over comes in
        // or leaves as one block at the end of the stretch.
        const qsizetype kept = std::min(oldEnd, newEnd);
        for (qsizetype i = head; i < kept; ++i)
            m_rows[i] = rows.at(i);
        if (kept > head)
            Q_EMIT dataChanged(index(int(head)), index(int(kept) - 1));
        if (newEnd > oldEnd) {
            beginInsertRows({}, int(kept), int(newEnd) - 1);
            m_rows = rows;
            endInsertRows();
        } else if (oldEnd > newEnd) {
            beginRemoveRows({}, int(kept), int(oldEnd) - 1);
            m_rows = rows;
            endRemoveRows();
        }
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
