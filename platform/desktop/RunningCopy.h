#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;
class QWindow;

// One running copy of the program per profile. The desktop starts a new process
// for every launch, and two copies on one data folder would both sync, both post
// every reminder and overwrite each other's notes and chats with their own older
// lists. The first copy started on a data folder holds a lock for as long as it
// runs; a copy started later on the same folder finds it held, asks the first one
// to bring its window forward and leaves before it builds anything.
//
// The lock is the system's lock on an open file in the user's runtime folder,
// named after the data folder: it goes with its process however that ends, so a
// copy that crashed never blocks the next start, and taking it writes nothing to
// the disk.
class RunningCopy : public QObject
{
    Q_OBJECT
public:
    // Takes the lock of the profile whose data folder is `dataFolder`.
    explicit RunningCopy(const QString &dataFolder);
    ~RunningCopy() override;

    // False when another running copy holds the profile. A lock that cannot be
    // taken at all (no runtime folder) leaves this true: a guard that cannot work
    // never keeps the student out of their grades.
    bool isFirst() const { return m_first; }

    // Asks the copy holding the profile to bring its window forward; true when
    // the request was handed over. Gives up after `timeout`, so a copy that is
    // stuck, or gone since, never holds this start up for longer.
    bool bringFirstForward(std::chrono::milliseconds timeout) const;

    // Brings `window` forward (shown, un-minimised, raised, activated) whenever a
    // later copy asks. Listening starts once the window has drawn its first frame,
    // or after two seconds when it draws none, so the start does not wait for it.
    void serve(QWindow *window);

    // Whether later copies can reach this one now.
    bool isServing() const;

    // The lock file and the socket later copies call at, for the profile whose
    // data folder is `dataFolder`; empty when there is no runtime folder.
    static QString lockFile(const QString &dataFolder);
    static QString socketFile(const QString &dataFolder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listen();
    void answer(QLocalSocket *peer);
    void bringForward();

    QString m_socketFile;
    int m_lock = -1;
    bool m_first = true;
    QPointer<QWindow> m_window;
    QLocalServer *m_server = nullptr;
};
