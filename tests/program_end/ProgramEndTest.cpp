#include "desktop/QuitSignals.h"
#include "support/LaunchedProgram.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How `signal` is handled in this process now.
void (*handlerOf(int signal))(int)
{
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

const struct {
    const char *name;
    int signal;
} endingSignals[] = {{"SIGTERM (a logout)", SIGTERM}, {"SIGHUP (the terminal closed)", SIGHUP}, {"SIGINT (Ctrl+C)", SIGINT}};

TEST(QuitSignals, EachSignalQuitsOnceFromTheEventLoop)
{
    for (const auto &c : endingSignals) {
        const auto before = handlerOf(c.signal);
        {
            int quits = 0;
            const QuitSignals relay([&quits] { ++quits; });
            ASSERT_TRUE(relay.isActive()) << c.name;
            // The handler runs before raise() returns; the quit waits for the event loop.
            ASSERT_EQ(::raise(c.signal), 0) << c.name;
            EXPECT_EQ(quits, 0) << c.name;
            QCoreApplication::processEvents();
            EXPECT_EQ(quits, 1) << c.name;
            // The same signal again ends the process, as one would a quit that hangs.
            EXPECT_EQ(handlerOf(c.signal), SIG_DFL) << c.name;
        }
        EXPECT_EQ(handlerOf(c.signal), before) << c.name;
    }
}

TEST(QuitSignals, SignalIgnoredAtTheStartStaysIgnored)
{
    // Started under nohup.
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        int quits = 0;
        const QuitSignals relay([&quits] { ++quits; });
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        ASSERT_EQ(::raise(SIGHUP), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(quits, 0);
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, before);
}

#ifdef BREVANT_APP_PROGRAM

// A file of the profile under `home`, parsed; empty when missing or unreadable.
QJsonObject settingsUnder(const QString &home)
{
    QFile file(home + QStringLiteral("/.config/Brevant/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(ProgramEnd, SessionEndingSignalsQuitOnlyOnceTheWritesLanded)
{
    const EmptySessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    for (const auto &c : endingSignals) {
        // A retired setting the start removes, and so writes the settings file: the
        // stand-in for whatever the student changed just before the session ended.
        const QString home = TestEnvironment::freshFolder(QStringLiteral("home"));
        const QString config = home + QStringLiteral("/.config/Brevant");
        ASSERT_TRUE(QDir().mkpath(config));
        QFile settings(config + QStringLiteral("/settings.json"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(R"({"brevant.menuBar.countdown": true, "brevant.today.use24Hour": true})");
        settings.close();
        // That write's flush waits at the gate until the test lets it go.
        const QString gate = TestEnvironment::freshFolder(QStringLiteral("gate")) + QStringLiteral("/gate");
        ASSERT_EQ(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
        QProcessEnvironment disk;
        disk.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(BREVANT_HELD_FSYNC_LIBRARY));
        disk.insert(QStringLiteral("BREVANT_HELD_FSYNC_NAME"), QStringLiteral("/Brevant/.settings.json."));
        disk.insert(QStringLiteral("BREVANT_HELD_FSYNC_GATE"), gate);
        LaunchedProgram program(QStringLiteral(BREVANT_APP_PROGRAM), home, bus.address(), {QStringLiteral("--demo")},
                                disk);

        // Opening the gate to write goes through once the flush waits at it.
        int held = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                held = ::open(QFile::encodeName(gate).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                return held >= 0 || program.process.state() == QProcess::NotRunning;
            },
            60000))
            << c.name;
        ASSERT_GE(held, 0) << c.name << program.process.readAllStandardError().toStdString();

        ASSERT_EQ(::kill(pid_t(program.process.processId()), c.signal), 0) << c.name;
        ::close(held);

        ASSERT_TRUE(program.finishes()) << c.name;
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(program.process.exitCode(), 0) << c.name;
        const QJsonObject stored = settingsUnder(home);
        EXPECT_FALSE(stored.contains(QStringLiteral("brevant.menuBar.countdown"))) << c.name;
        EXPECT_TRUE(stored.value(QStringLiteral("brevant.today.use24Hour")).toBool()) << c.name;
        // No half-written temporary file is left for the next start to find.
        EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden).join(QStringLiteral(", ")).toStdString(),
                  "settings.json")
            << c.name;
    }
}

#endif

} // namespace
