#include "desktop/RunningCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcRunningCopy, "brevant.desktop.copy")

// The start of the names of the profile's files in the user's runtime folder,
// named after its data folder as every copy started on that folder spells it;
// empty without a runtime folder.
QString runtimeName(const QString &dataFolder)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    const QByteArray name =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    return runtime + QStringLiteral("/brevant-") + QString::fromLatin1(name);
}

QString lockFileOf(const QString &name)
{
    return name.isEmpty() ? QString() : name + QStringLiteral(".lock");
}

QString socketFileOf(const QString &name)
{
    return name.isEmpty() ? QString() : name + QStringLiteral(".socket");
}

// What a later copy sends; anything else is not answered.
constexpr char request[] = "show\n";

// Whether the process at the other end of `peer` runs as this user. The socket
// sits in the user's own runtime folder, but only the student's own later launch
// may pull the window forward, whatever that folder's permissions became.
bool sameUser(const QLocalSocket &peer)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(peer.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
        && credentials.uid == ::getuid();
}

} // namespace

RunningCopy::RunningCopy(const QString &dataFolder)
{
    const QString name = runtimeName(dataFolder);
    m_socketFile = socketFileOf(name);
    const QString path = lockFileOf(name);
    if (path.isEmpty()) {
        qCWarning(lcRunningCopy) << "no runtime folder: another copy on this profile goes unnoticed";
        return;
    }
    // The file stays when its copy quits: were it removed, a copy that opened it
    // just before and one that makes it anew could each lock a file of their own.
    m_lock = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
        return;
    if (m_lock >= 0 && errno == EWOULDBLOCK)
        m_first = false;
    else
        qCWarning(lcRunningCopy) << "cannot lock" << path << ::strerror(errno);
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

RunningCopy::~RunningCopy()
{
    // The socket goes before the lock: whoever holds the lock next finds nobody
    // listening at it.
    delete m_server;
    m_server = nullptr;
    if (m_lock >= 0)
        ::close(m_lock);
}

QString RunningCopy::lockFile(const QString &dataFolder)
{
    return lockFileOf(runtimeName(dataFolder));
}

QString RunningCopy::socketFile(const QString &dataFolder)
{
    return socketFileOf(runtimeName(dataFolder));
}

bool RunningCopy::bringFirstForward(std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_socketFile);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(request, sizeof request - 1);
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

void RunningCopy::serve(QWindow *window)
{
    if (!m_first || !window)
        return;
    m_window = window;
    window->installEventFilter(this);
    // A window that stays hidden or minimised draws no frame.
    QTimer::singleShot(std::chrono::seconds(2), this, [this] { listen(); });
}

bool RunningCopy::eventFilter(QObject *watched, QEvent *event)
{
    // The window draws its first frame on its first exposure: listening starts
    // once that event has been handled.
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { listen(); });
    }
    return false;
}

bool RunningCopy::isServing() const
{
    return m_server && m_server->isListening();
}

void RunningCopy::listen()
{
    if (m_server || m_socketFile.isEmpty())
        return;
    const QString &path = m_socketFile;
    // Only the copy holding the lock gets here: a socket file still there is one a
    // copy that crashed left behind.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        // Later copies still leave at once; they only cannot bring this window forward.
        qCWarning(lcRunningCopy) << "later copies cannot reach this one at" << path << server->errorString();
        return;
    }
    m_server = server.release();
    m_server->setParent(this);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection())
            answer(peer);
    });
}

void RunningCopy::answer(QLocalSocket *peer)
{
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    if (!sameUser(*peer)) {
        qCWarning(lcRunningCopy) << "a process of another user called; not answered";
        peer->abort();
        peer->deleteLater();
        return;
    }
    const auto read = [this, peer] {
        if (!peer->canReadLine()) {
            // A request is one short line; anything longer is not one.
            if (peer->bytesAvailable() >= qint64(sizeof request))
                peer->abort();
            return;
        }
        if (peer->readLine(sizeof request) == QByteArray(request))
            bringForward();
        peer->disconnectFromServer();
    };
    connect(peer, &QLocalSocket::readyRead, this, read);
    read();
}

void RunningCopy::bringForward()
{
    if (!m_window)
        return;
    // Restored from its icon, and shown if it was hidden, keeping it maximised or
    // full-screen if it was: QWindow::show() would make it a normal window again.
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->setVisible(true);
    m_window->raise();
    m_window->requestActivate();
}
