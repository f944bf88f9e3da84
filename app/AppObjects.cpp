#include "AppObjects.h"

#include "AppStartup.h"
#include "services/ApplicationActivationMonitor.h"
#include "util/AppVersion.h"
#include "util/Clock.h"
#include "views/AppSingletons.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

AppObjects::Platform AppObjects::systemPlatform(const QString &appIdentity)
{
    Platform platform;
    platform.center = NotificationCenter::system(appIdentity);
    platform.clock = ContinuousClock::system();
    platform.authenticator = OwnerAuthenticator::system();
    platform.activation = std::make_unique<ApplicationActivationMonitor>();
    platform.updateFeed = UpdateChecker::feedFromEnvironment();
    return platform;
}

AppObjects::AppObjects(Platform platform)
    : m_platform(std::move(platform))
    , m_lock(m_platform.authenticator.get(), m_platform.clock.get(), m_platform.activation.get())
    , m_notifications(m_platform.center.get())
    , m_updates(m_platform.updateFeed, AppVersion::current())
{
    MenuCommands::Actions actions;
    actions.openUrl = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    actions.quit = [] { QCoreApplication::quit(); };
    actions.checkForUpdates = [this] { m_updates.checkForUpdates(); };
    m_commands = std::make_unique<MenuCommands>(&m_navigator, &m_lock, actions);

    m_updates.startAutomaticChecks();
    AppStartup::housekeeping(Clock::now());
    m_notifications.start();
}

AppObjects::~AppObjects()
{
    AppSingletons::install(nullptr, nullptr, nullptr);
    AppSingletons::installUpdateChecker(nullptr);
}

bool AppObjects::load(QQmlApplicationEngine &engine)
{
    AppSingletons::install(&m_navigator, &m_lock, m_commands.get());
    AppSingletons::installUpdateChecker(&m_updates);
    engine.load(QUrl(QStringLiteral("qrc:/Brevant/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
