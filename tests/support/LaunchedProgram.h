#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program as a student starts it: `program` on the profile under its own home
// folder `home`, drawn offscreen, on the session bus at `bus`, with `extra` added to
// this process's environment. A program still running at the end is killed.
class LaunchedProgram
{
public:
    LaunchedProgram(const QString &program, const QString &home, const QString &bus, const QStringList &arguments,
                    const QProcessEnvironment &extra = {});
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram &) = delete;
    LaunchedProgram &operator=(const LaunchedProgram &) = delete;

    // Waits for the program to end; false when it still runs after the time-out,
    // which stands for a start or an end that hangs.
    bool finishes();

    QProcess process;
};

// A session bus of its own with nothing on it, so a program started on it posts
// no notification anywhere. Its address is empty when dbus-daemon did not start.
class EmptySessionBus
{
public:
    EmptySessionBus();
    ~EmptySessionBus();
    EmptySessionBus(const EmptySessionBus &) = delete;
    EmptySessionBus &operator=(const EmptySessionBus &) = delete;

    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
