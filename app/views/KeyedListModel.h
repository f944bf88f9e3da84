#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>

#include <type_traits>

// A list model whose rows each carry a key (an id, a screen). New rows replace
// the old ones step by step instead of by a reset, so a view keeps the delegates
// of the rows that stay and animates exactly what came, went, moved or changed.
template<typename Row>
class KeyedListModel : public QAbstractListModel
{
protected:
    using QAbstractListModel::QAbstractListModel;

    // Turns `current` into `rows`: rows whose key is gone leave, the rest move
    // into place, new ones go in, and changed ones report their change. A key
    // listed twice gets its own row each time. True when the count changed.
    template<typename KeyOf>
    bool replaceRows(QList<Row> &current, const QList<Row> &rows, KeyOf keyOf)
    {
        const qsizetype before = current.size();
        QSet<std::invoke_result_t<KeyOf, const Row &>> wanted;
        for (const Row &row : rows)
            wanted.insert(keyOf(row));
        for (qsizetype i = current.size() - 1; i >= 0; --i) {
            if (!wanted.contains(keyOf(current.at(i)))) {
                beginRemoveRows({}, int(i), int(i));
                current.removeAt(i);
                endRemoveRows();
            }
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto key = keyOf(rows.at(i));
            qsizetype at = -1;
            for (qsizetype j = i; j < current.size() && at < 0; ++j) {
                if (keyOf(current.at(j)) == key)
                    at = j;
            }
            if (at < 0) {
                beginInsertRows({}, int(i), int(i));
                current.insert(i, rows.at(i));
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, int(at), int(at), {}, int(i));
                current.move(at, i);
                endMoveRows();
            }
            if (!(current.at(i) == rows.at(i))) {
                current[i] = rows.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
        }
        // Left over only when the old rows listed a key twice.
        if (current.size() > rows.size()) {
            beginRemoveRows({}, int(rows.size()), int(current.size() - 1));
            current.remove(rows.size(), current.size() - rows.size());
            endRemoveRows();
        }
        return current.size() != before;
    }
};
