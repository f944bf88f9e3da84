#pragma once

#include "data/Homework.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Profile;

// The homework notes the screens show: the signed-in account's saved notes,
// the demo student's made-up ones while the demo runs, none after a sign-out.
// The store switches the list with the data source; every edit of the screens
// goes through save(), which also writes the account's file. A write of the
// list already held notifies nobody.
class HomeworkStore : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton Homework.
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged)

public:
    // Whether the notes on screen are the demo's, which are never written.
    using InDemo = std::function<bool()>;

    // Starts with the notes saved in `profile`'s data folder. The profile must
    // outlive the store.
    HomeworkStore(const Profile &profile, InDemo inDemo, QObject *parent = nullptr);

    const QList<HomeworkEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    // The last write of the notes did not reach the disk: what the screens show of them
    // is gone once the program quits, unless a later write succeeds. Known only once the
    // writer's thread is done with the write; false again after a write that lands and
    // when the list is read again.
    bool unsaved() const { return m_unsaved; }
    // The notes' files of the profile's accounts.
    const Homework &files() const { return m_files; }

    // Shows `entries` without writing them (the data source changed); `unsaved` goes.
    void setEntries(const QList<HomeworkEntry> &entries);
    // Reads the saved notes again.
    void reload();

    // An edit of the notes on screen: shows `entries` and, unless they are the
    // demo's, writes them to the signed-in account's file.
    void save(const QList<HomeworkEntry> &entries);
    // Writes the notes of `accountKey`'s file, whoever is signed in now; the
    // notes on screen stay as they are.
    void saveFor(const QString &accountKey, const QList<HomeworkEntry> &entries);

    // The sentence a screen shows while `unsaved`.
    static const QString unsavedMessage;

Q_SIGNALS:
    void entriesChanged();
    void unsavedChanged();

private:
    void show(const QList<HomeworkEntry> &entries);
    void watch(QFuture<bool> written);
    void setUnsaved(bool unsaved);

    const Profile &m_profile;
    Homework m_files;
    InDemo m_inDemo;
    QList<HomeworkEntry> m_entries;
    bool m_unsaved = false;
    // Bumped by every write and read, so that only the latest one's outcome counts.
    quint64 m_writes = 0;
};
