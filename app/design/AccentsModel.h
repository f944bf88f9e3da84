#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The named accents in their fixed order, "default" first: the accent's id,
// its name and its light colour (null for the default accent).
class AccentsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from Appearance.accents")

public:
    enum Role { AccentIdRole = Qt::UserRole + 1, NameRole, ColorRole };
    Q_ENUM(Role)

    explicit AccentsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
