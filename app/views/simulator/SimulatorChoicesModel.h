#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The entries of one of the simulator's pickers: the value an entry selects, the
// label it shows and, for courses, the symbol beside it.
class SimulatorChoicesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the simulator page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Choice {
        QString value;
        QString label;
        QString symbol;
        bool operator==(const Choice &) const = default;
    };

    enum Role { ValueRole = Qt::UserRole + 1, LabelRole, SymbolRole };
    Q_ENUM(Role)

    explicit SimulatorChoicesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_choices.size()); }
    const QList<Choice> &choices() const { return m_choices; }

    // Replaces the entries; the same entries again change nothing.
    void setChoices(const QList<Choice> &choices);
    // The place of the entry selecting `value`, -1 when none does.
    int indexOf(const QString &value) const;
    // The value of the entry at `row`, empty when there is none.
    Q_INVOKABLE QString valueAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<Choice> m_choices;
};
