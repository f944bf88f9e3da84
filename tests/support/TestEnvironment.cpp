/*
 * Points the process at a throwaway home with a fixed zone and locale, then hands out numbered
 * folders inside it. pinBeforeQt has to run first, since the home path is empty until then.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {
std::string g_home;
std::atomic<int> g_counter{0};

void setEnv(const char *name, const std::string &value)
{
    ::setenv(name, value.c_str(), 1);
}
} // namespace

namespace TestEnvironment {

void pinBeforeQt()
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/brevant-test-XXXXXX";
    const char *made = ::mkdtemp(pattern);
    if (!made)
        std::abort();
    g_home = made;
    setEnv("HOME", g_home);
    setEnv("XDG_CONFIG_HOME", g_home + "/.config");
    setEnv("XDG_DATA_HOME", g_home + "/.local/share");
    setEnv("XDG_CACHE_HOME", g_home + "/.cache");
    setEnv("XDG_STATE_HOME", g_home + "/.local/state");
    setEnv("XDG_RUNTIME_DIR", g_home + "/runtime");
    QDir().mkpath(QString::fromStdString(g_home + "/runtime"));
    // The XDG rules want the runtime folder open to its owner only.
    QFile::setPermissions(QString::fromStdString(g_home + "/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("TZ", "America/New_York");
    ::tzset();
    setEnv("LANG", "en_US.UTF-8");
    setEnv("LC_ALL", "en_US.UTF-8");
    ::unsetenv("BREVANT_UPDATE_FEED");
}

QString home()
{
    return QString::fromStdString(g_home);
}

QString freshFolder(const QString &hint)
{
    // One counter serves all hints, so equal hints still get different folders: "settings-0", then
    // "settings-1".
    const QString path = home() + QStringLiteral("/t/") + hint + QLatin1Char('-')
        + QString::number(g_counter.fetch_add(1));
    QDir().mkpath(path);
    return path;
}

QDateTime local(int year, int month, int day, int hour, int minute, int second)
{
    // The zone is named here, so a later change of TZ does not move these times.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     QTimeZone("America/New_York"));
}

} // namespace TestEnvironment
