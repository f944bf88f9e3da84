#pragma once

#include "data/Homework.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The homework notes a course page's homework card lists, one line each.
class CourseHomeworkRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CourseHomeworkModel")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole, // the note's first bullet, else what was typed
        DoneRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // The line a note shows: its first bullet, or the typed note when it has none.
    static QString line(const HomeworkEntry &entry);

    const QList<HomeworkEntry> &entries() const { return m_entries; }
    void setEntries(const QList<HomeworkEntry> &entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<HomeworkEntry> m_entries;
};
