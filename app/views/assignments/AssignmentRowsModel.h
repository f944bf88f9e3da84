#pragma once

#include "models/Models.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of the Assignments table, in the order given, with every text and
// colour name a row shows.
class AssignmentRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Assignments page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        CategoryRole,
        ShowsCategoryRole,
        CourseRole,
        DueTextRole,
        // "red" for work past due, empty for the secondary colour.
        DueTintRole,
        ResultRole,
        // The badge: a BrevantStatus.
        StatusRole,
        // The last row has no divider after it.
        LastRole,
    };
    Q_ENUM(Role)

    explicit AssignmentRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // Replaces the rows; the same rows again change nothing.
    void setRows(const QList<Assignment> &rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<Assignment> m_rows;
};
