#pragma once

#include "data/Homework.h"
#include "store/BrevantStore.h"

#include "views/KeyedListModel.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Homework notes as rows (HomeworkRow.qml): the note's texts with its due
// label, "Given" line and class colour, and ticking a note off, which saves
// the whole list (outside the demo), with whether that save failed. Which notes show, and in which order,
// is the owner's filter.
class HomeworkRowsModel : public KeyedListModel<HomeworkEntry>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // What the list shows of the notes, ticks included, will be gone when the program
    // quits: the store could not write them (HomeworkStore::unsavedMessage, else empty).
    Q_PROPERTY(QString unsavedMessage READ unsavedMessage NOTIFY unsavedMessageChanged)

public:
    enum Role {
        CourseRole = Qt::UserRole + 1,
        GivenRole,
        BulletsRole,
        DoneRole,
        DueLabelRole,
        DueColourRole,
        DueDateRole,
        TintRole,
        // The done mark's tooltip and the menu's command that flip it.
        ToggleTipRole,
        ToggleTitleRole,
    };
    Q_ENUM(Role)

    explicit HomeworkRowsModel(QObject *parent = nullptr);

    void setStore(BrevantStore *store);
    // Shows `entries` in that order, changing only the rows that differ
    // (inserted, removed, moved or updated), never with a reset.
    void setEntries(const QList<HomeworkEntry> &entries, const QDateTime &now);
    const QList<HomeworkEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QString unsavedMessage() const;

    // The check box and "Mark Done" / "Mark Not Done".
    Q_INVOKABLE void toggle(int index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void unsavedMessageChanged();

private:
    QPointer<BrevantStore> m_store;
    QMetaObject::Connection m_unsavedConnection;
    QList<HomeworkEntry> m_entries;
    QDateTime m_now;
};
