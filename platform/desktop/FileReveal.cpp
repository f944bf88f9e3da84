/*
 * Shows a file in the desktop's file manager over D-Bus, or opens a folder near it when that is
 * not possible. reveal sends an asynchronous ShowItems call; without a bus connection, or when the
 * call fails, openNearestFolder hands the closest existing folder to the injected opener. The
 * callback learns which of these happened.
 */
#include "desktop/FileReveal.h"

#include <QDBusMessage>
#include <QDesktopServices>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReveal, "brevant.desktop.reveal")

std::unique_ptr<FileRevealer> FileRevealer::system()
{
    return std::make_unique<FileReveal>(QDBusConnection::sessionBus(),
                                        [](const QUrl &folder) { QDesktopServices::openUrl(folder); });
}

FileReveal::FileReveal(QDBusConnection bus, OpenUrl openFolder)
    : m_bus(std::move(bus))
    , m_openFolder(std::move(openFolder))
{
}

QString FileReveal::nearestFolder(const QString &path)
{
    if (path.isEmpty())
        return {};
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With only /home/a/docs existing, "/home/a/docs/new/x.pdf" climbs two steps and gives
    // "/home/a/docs"; a path that is itself a folder is returned as it is. The root is its own
    // parent, which ends the climb.
    while (!QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return {};
        current = parent;
    }
    return current;
}

FileReveal::Outcome FileReveal::openNearestFolder(const QString &path) const
{
    const QString folder = nearestFolder(path);
    if (folder.isEmpty() || !m_openFolder)
        return Outcome::nothing;
    m_openFolder(QUrl::fromLocalFile(folder));
    return Outcome::folderOpened;
}

void FileReveal::reveal(const QString &path, std::function<void(Outcome)> done) const
{
    if (!m_bus.isConnected()) {
        // On this path done runs before reveal returns; otherwise it runs later from the event
        // loop.
        const Outcome outcome = openNearestFolder(path);
        if (done)
            done(outcome);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()} << QString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000));
    // The lambda holds a copy of this object, so the fallback still works if the original is
    // destroyed before the answer. The watcher has no parent and deletes itself.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [self = *this, path, done = std::move(done)](QDBusPendingCallWatcher *w) {
                         w->deleteLater();
                         Outcome outcome = Outcome::fileManager;
                         if (w->isError()) {
                             qCInfo(lcReveal) << "no file manager answered:" << w->error().name();
                             outcome = self.openNearestFolder(path);
                         }
                         if (done)
                             done(outcome);
                     });
}
