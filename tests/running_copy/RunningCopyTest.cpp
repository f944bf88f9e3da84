/*
 * Checks that one data folder has one running copy, and that a later start hands over to it and
 * leaves. A RunningCopy claims the folder when it is constructed, isFirst() tells whether it
 * succeeded, serve() lets later copies reach its window, and bringFirstForward() is the call a
 * later copy makes. The first group starts the real program in separate processes and is built
 * only when its path is defined. The second group uses RunningCopy objects inside the test
 * process, with a forked child to call as another user.
 */
#include "desktop/RunningCopy.h"
#include "support/LaunchedProgram.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The data folder of the standard profile under `home`, as the program finds it.
QString dataFolder(const QString &home)
{
    // This must be the folder the started program works out from the same home, because the lock
    // and socket paths are both derived from it.
    return home + QStringLiteral("/.local/share/Brevant");
}

// Whether a copy on the profile under `home` answers at its socket.
bool serving(const QString &home)
{
    QLocalSocket socket;
    socket.connectToServer(RunningCopy::socketFile(dataFolder(home)));
    // A socket file alone is not enough: if its owner is gone the connection is refused and this
    // is false. The probe sends nothing and hangs up on return, so it does not ask for the window.
    return socket.waitForConnected(1000);
}

#ifdef BREVANT_APP_PROGRAM

// The program as a student starts it, on the profile under its own home folder,
// on a session bus with nothing on it (no notification server is posted to).
struct Launch : LaunchedProgram {
    Launch(const QString &home, const QString &bus, const QStringList &arguments = {QStringLiteral("--demo")})
        : LaunchedProgram(QStringLiteral(BREVANT_APP_PROGRAM), home, bus, arguments)
    {
    }
};

class RunningCopyProgram : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One bus serves the whole suite, so the daemon is not started again for each test.
        bus = new EmptySessionBus;
        address = bus->address();
    }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }
    // If the daemon did not start, each test stops here with that reason instead of failing later
    // in a less obvious way.
    void SetUp() override { ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start"; }

    // A copy started on `home`, once it answers later copies.
    std::unique_ptr<Launch> running(const QString &home)
    {
        auto launch = std::make_unique<Launch>(home, address);
        // The wait also ends when the process exits, so a program that fails at once does not use
        // up the full minute.
        const bool up = QTest::qWaitFor([&] { return serving(home) || launch->process.state() == QProcess::NotRunning; },
                                        60000);
        // ASSERT cannot be used in a function that returns a value. The failure is only recorded
        // here, and tests that go on to rely on the copy stop by checking HasFailure().
        EXPECT_TRUE(up && launch->process.state() == QProcess::Running)
            << launch->process.readAllStandardError().toStdString();
        return launch;
    }

    static inline EmptySessionBus *bus = nullptr;
    static inline QString address;
};

TEST_F(RunningCopyProgram, SecondLaunchOnOneProfileBringsTheFirstForwardAndLeaves)
{
    const QString home = TestEnvironment::freshFolder(QStringLiteral("home"));
    const auto first = running(home);
    ASSERT_FALSE(HasFailure());

    Launch second(home, address);
    ASSERT_TRUE(second.finishes());
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    // This wording means the first copy was reached. When it holds the profile but cannot be
    // reached, the message ends after "already running".
    EXPECT_EQ(second.process.readAllStandardError(), "Brevant is already running; its window is brought forward.\n");
    EXPECT_EQ(first->process.state(), QProcess::Running);
    EXPECT_TRUE(serving(home));
}

TEST_F(RunningCopyProgram, LaunchesOnOtherProfilesRunSideBySide)
{
    // Two calls with the same label give two separate folders, and so two profiles.
    const QString homeA = TestEnvironment::freshFolder(QStringLiteral("home"));
    const QString homeB = TestEnvironment::freshFolder(QStringLiteral("home"));
    const auto first = running(homeA);
    const auto second = running(homeB);
    EXPECT_EQ(first->process.state(), QProcess::Running);
    EXPECT_EQ(second->process.state(), QProcess::Running);
}

TEST_F(RunningCopyProgram, CopyKilledOutrightDoesNotBlockTheNextStart)
{
    const QString home = TestEnvironment::freshFolder(QStringLiteral("home"));
    auto crashed = running(home);
    ASSERT_FALSE(HasFailure());
    // kill() ends the process with SIGKILL, which it cannot catch, so none of its own clean-up
    // runs.
    crashed->process.kill();
    ASSERT_TRUE(crashed->finishes());
    // It left its lock file and socket behind.
    ASSERT_TRUE(QFile::exists(RunningCopy::lockFile(dataFolder(home))));
    ASSERT_TRUE(QFile::exists(RunningCopy::socketFile(dataFolder(home))));
    // The socket file is there but nobody listens behind it. The next start has to see through
    // both leftovers, take the lock over and serve again, which running() waits for.
    ASSERT_FALSE(serving(home));

    const auto next = running(home);
    EXPECT_EQ(next->process.state(), QProcess::Running);
}

TEST_F(RunningCopyProgram, StuckOrSilentFirstCopyDoesNotHoldUpALaunch)
{
    // A first copy frozen mid-run: its socket takes the request, nobody reads it.
    const QString stuckHome = TestEnvironment::freshFolder(QStringLiteral("home"));
    const auto stuck = running(stuckHome);
    ASSERT_FALSE(HasFailure());
    // A stopped process keeps its lock and its listening socket. The system still accepts
    // connections and data for it, so the later launch can deliver its request but must not wait
    // for a reply.
    ASSERT_EQ(::kill(pid_t(stuck->process.processId()), SIGSTOP), 0);
    Launch toStuck(stuckHome, address);
    EXPECT_TRUE(toStuck.finishes());
    EXPECT_EQ(toStuck.process.exitCode(), 0);
    ::kill(pid_t(stuck->process.processId()), SIGCONT);

    // A first copy that holds the profile but does not answer yet (its window is
    // still on its way): the launch still leaves, saying only that it runs.
    const QString startingHome = TestEnvironment::freshFolder(QStringLiteral("home"));
    // This object holds the profile from inside the test process. serve() is not called, so there
    // is nothing for the launch to connect to.
    RunningCopy starting(dataFolder(startingHome));
    ASSERT_TRUE(starting.isFirst());
    Launch toStarting(startingHome, address);
    ASSERT_TRUE(toStarting.finishes());
    EXPECT_EQ(toStarting.process.exitCode(), 0);
    EXPECT_EQ(toStarting.process.readAllStandardError(), "Brevant is already running.\n");
}

TEST_F(RunningCopyProgram, SecondLaunchLeavesTheProfileAsItFound)
{
    // A settings file a start would set aside as unreadable, and no data folder yet.
    const QString home = TestEnvironment::freshFolder(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config/Brevant");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile settings(config + QStringLiteral("/settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // A normal start would move this file aside, so its staying in place shows that the second
    // launch left before loading any settings.
    settings.write("{not json");
    settings.close();
    RunningCopy holder(dataFolder(home));
    ASSERT_TRUE(holder.isFirst());

    Launch second(home, address);
    ASSERT_TRUE(second.finishes());
    EXPECT_EQ(second.process.exitCode(), 0);
    // Hidden files are listed too, so a renamed or temporary file would show up in the comparison.
    EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden).join(QStringLiteral(", ")).toStdString(),
              "settings.json");
    // Neither holding the profile nor the refused launch may create the data folder.
    EXPECT_FALSE(QFileInfo::exists(dataFolder(home)));
}

TEST_F(RunningCopyProgram, HelpAndVersionAnswerWhileACopyRuns)
{
    const QString home = TestEnvironment::freshFolder(QStringLiteral("home"));
    // With the profile held, an ordinary launch would only report that a copy is running. These
    // options must be answered before that check.
    RunningCopy holder(dataFolder(home));
    ASSERT_TRUE(holder.isFirst());
    const struct {
        const char *option;
        const char *printed;
    } cases[] = {{"--version", "Brevant "}, {"--help", "Usage:"}};
    for (const auto &c : cases) {
        Launch launch(home, address, {QString::fromLatin1(c.option)});
        ASSERT_TRUE(launch.finishes()) << c.option;
        EXPECT_EQ(launch.process.exitCode(), 0) << c.option;
        EXPECT_TRUE(launch.process.readAllStandardOutput().contains(c.printed)) << c.option;
    }
}

#endif

TEST(RunningCopy, OneHolderPerDataFolder)
{
    const QString folder = TestEnvironment::freshFolder(QStringLiteral("data"));
    const QString other = TestEnvironment::freshFolder(QStringLiteral("data"));
    // Held by pointer so that it can be given up in the middle of the test. Each refused copy in
    // the loop is destroyed at once, and the next pass shows that this did not release the first
    // one's hold.
    auto first = std::make_unique<RunningCopy>(folder);
    EXPECT_TRUE(first->isFirst());
    // The same folder however it is spelled.
    for (const QString &same : {folder, folder + QStringLiteral("/"), folder + QStringLiteral("/./")})
        EXPECT_FALSE(RunningCopy(same).isFirst()) << same.toStdString();
    EXPECT_TRUE(RunningCopy(other).isFirst());

    first.reset();
    // Destroying the holder frees the folder straight away, without a new process.
    EXPECT_TRUE(RunningCopy(folder).isFirst());
}

// The window a running copy shows, served to later copies.
struct ServedWindow {
    // `folder` is declared before `copy`, because members are built in the order of declaration
    // and the copy needs the path.
    ServedWindow()
        : folder(TestEnvironment::freshFolder(QStringLiteral("data")))
        , copy(folder)
    {
        window.resize(200, 100);
        window.show();
        copy.serve(&window);
    }
    QString folder;
    RunningCopy copy;
    QWindow window;
};

TEST(RunningCopy, LaterCopyBringsAHiddenOrMinimisedWindowForward)
{
    ServedWindow first;
    // Serving may not have begun when serve() returns, so the test waits for it before anyone
    // calls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.copy.isServing(); }, 10000));

    const struct {
        const char *name;
        std::function<void(QWindow &)> putAway;
    } cases[] = {
        {"hidden", [](QWindow &window) { window.hide(); }},
        {"minimised", [](QWindow &window) { window.showMinimized(); }},
        {"maximised, then minimised",
         [](QWindow &window) { window.setWindowStates(Qt::WindowMaximized | Qt::WindowMinimized); }},
    };
    for (const auto &c : cases) {
        c.putAway(first.window);
        // The states are noted after the window is put away, to compare with afterwards. In the
        // third case maximised and minimised are both set, and only maximised may be left.
        const Qt::WindowStates before = first.window.windowStates();
        RunningCopy later(first.folder);
        ASSERT_FALSE(later.isFirst()) << c.name;
        ASSERT_TRUE(later.bringFirstForward(std::chrono::seconds(5))) << c.name;
        // The first copy lives in this same process, so waiting has to keep the event loop running
        // for the window to be shown and its new state to arrive.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return first.window.isVisible() && !(first.window.windowStates() & Qt::WindowMinimized); }, 10000))
            << c.name;
        // Maximised stays maximised.
        EXPECT_EQ(first.window.windowStates(), before & ~Qt::WindowMinimized) << c.name;
    }
}

TEST(RunningCopy, AnswersOnlyTheUsersOwnLaunches)
{
    // Only root can switch a child process to a different user id.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to call as another user";
    ServedWindow first;
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.copy.isServing(); }, 10000));
    // The socket and the folders on its way opened to everyone, so that only the
    // check of who calls stands in the way.
    const QString socket = RunningCopy::socketFile(first.folder);
    const QByteArray runtime = QFile::encodeName(QFileInfo(socket).absolutePath());
    const QByteArray home = QFile::encodeName(TestEnvironment::home());
    // The folders are about to be opened to everyone, so the test first makes sure that the
    // runtime folder lies inside its own home and is not the real one of whoever runs it.
    ASSERT_TRUE(runtime.startsWith(home + '/'));
    ::chmod(runtime.constData(), 0755);
    ::chmod(home.constData(), 0755);
    ::chmod(QFile::encodeName(socket).constData(), 0777);
    // A shared_ptr runs its deleter even for a null pointer, so the folders are closed again
    // however the test ends, including at a failed ASSERT. The forked child leaves through _exit
    // and does not run it.
    const std::shared_ptr<void> restore(nullptr, [&](void *) {
        ::chmod(runtime.constData(), 0700);
        ::chmod(home.constData(), 0700);
    });

    const struct {
        const char *name;
        uid_t caller;
        bool shown;
    } cases[] = {{"another user", 65534, false}, {"the same user", 0, true}};
    for (const auto &c : cases) {
        first.window.hide();
        // Worked out before the fork, so that the child has only plain system calls left to make.
        const QByteArray path = QFile::encodeName(socket);
        const pid_t child = ::fork();
        // The group is changed before the user, as a process that has given up root may no longer
        // change its group. Each exit code from 2 to 5 names the step that failed, and _exit keeps
        // the child from running the parent's destructors or flushing its buffers.
        if (child == 0) {
            // Calls as `caller` and waits for the copy to end the call (a call
            // refused unread ends with a reset).
            if (c.caller != 0 && (::setgid(c.caller) != 0 || ::setuid(c.caller) != 0))
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                ::_exit(3);
            if (::write(fd, "show\n", 5) != 5)
                ::_exit(4);
            // read() blocks until the other side ends the call. End of file gives 0 and a reset
            // gives -1, both counted as success; a byte sent back would be exit code 5.
            char byte;
            ::_exit(::read(fd, &byte, 1) <= 0 ? 0 : 5);
        }
        ASSERT_GT(child, 0);
        int status = -1;
        // The copy answering the child runs in this process, so a blocking waitpid would stop the
        // event loop and leave both sides waiting. WNOHANG only looks, and qWaitFor handles events
        // between looks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000)) << c.name;
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        // The refused caller must exit with 0 as well: it could connect and write, so the
        // difference lies only in whether the window was shown.
        ASSERT_EQ(WEXITSTATUS(status), 0) << c.name;
        EXPECT_EQ(first.window.isVisible(), c.shown) << c.name;
    }
}

} // namespace
