#pragma once

#include "data/Homework.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The homework notes the screens show: the signed-in account's saved notes,
// the demo student's made-up ones while the demo runs, none after a sign-out.
// The store switches the list with the data source; the homework screens
// replace it after each edit. A write of the list already held notifies nobody.
class HomeworkStore : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Homework.
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    // Starts with the notes saved on disk.
    explicit HomeworkStore(QObject *parent = nullptr);

    const QList<HomeworkEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    void setEntries(const QList<HomeworkEntry> &entries);
    // Reads the saved notes again.
    void reload();

Q_SIGNALS:
    void entriesChanged();

private:
    QList<HomeworkEntry> m_entries;
};
