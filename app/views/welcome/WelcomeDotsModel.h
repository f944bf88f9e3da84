#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The welcome flow's progress dots, one per step in step order: whether the
// step is reached and whether it is the current one. Moving to another step
// changes the dots in place, so their width and colour can animate.
class WelcomeDotsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the welcome model")

public:
    enum Role { ReachedRole = Qt::UserRole + 1, CurrentRole };
    Q_ENUM(Role)

    // The number of steps, and so of dots.
    static constexpr int steps = 3;

    explicit WelcomeDotsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The current step's place, 0 for the first.
    void setCurrent(int step);

private:
    int m_current = 0;
};
