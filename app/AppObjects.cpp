#include "AppObjects.h"

#include "AppStartup.h"
#include "services/ApplicationActivationMonitor.h"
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
    return platform;
}

AppObjects::AppObjects(Platform platform)
    : m_platform(std::move(platform))
    , m_lock(m_platform.authenticator.get(), m_platform.clock.get(), m_platform.activation.get())
    , m_notifications(m_platform.center.get())
{
    MenuCommands::Actions actions;
    actions.openUrl = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    actions.quit = [] { QCoreApplication::quit(); };
    m_commands = std::make_unique<MenuCommands>(&m_navigator, &m_lock, actions);

    AppStartup::housekeeping(Clock::now());
    m_notifications.start();
}

AppObjects::~AppObjects()
{
    AppSingletons::install(nullptr, nullptr, nullptr);
}

bool AppObjects::load(QQmlApplicationEngine &engine)
{
    AppSingletons::install(&m_navigator, &m_lock, m_commands.get());
    engine.load(QUrl(QStringLiteral("qrc:/Brevant/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
