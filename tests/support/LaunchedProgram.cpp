/*
 * Starts a child process in a copy of this process's environment, with its home, XDG folders,
 * display platform and bus replaced, and ends it along with the object that owns it. A private
 * dbus-daemon, whose address is read before its constructor returns, can supply the bus that a
 * launch is pointed at.
 */
#include "support/LaunchedProgram.h"

#include <csignal>

LaunchedProgram::LaunchedProgram(const QString &program, const QString &home, const QString &bus,
                                 const QStringList &arguments, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
    // Inserted last, so a value in `extra` wins over the ones set above.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

LaunchedProgram::~LaunchedProgram()
{
    if (process.state() != QProcess::NotRunning) {
        ::kill(pid_t(process.processId()), SIGCONT);
        process.kill();
        process.waitForFinished(10000);
    }
}

bool LaunchedProgram::finishes()
{
    return process.waitForFinished(30000);
}

EmptySessionBus::EmptySessionBus()
{
    // --nofork keeps the daemon as the direct child, so the kill in the destructor reaches it.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // The address can arrive in pieces, so this waits for a whole line. A failed start or a silent
    // wait ends the loop too.
    while (m_daemon.waitForReadyRead(10000) && !m_daemon.canReadLine()) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

EmptySessionBus::~EmptySessionBus()
{
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}
