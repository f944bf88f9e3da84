#include "AppLogging.h"
#include "AppStartup.h"
#include "Navigator.h"
#include "auth/OwnerAuthenticator.h"
#include "clock/ContinuousClock.h"
#include "notifications/NotificationCenter.h"
#include "services/AppLock.h"
#include "services/ApplicationActivationMonitor.h"
#include "services/NotificationManager.h"
#include "util/Clock.h"
#include "views/AppSingletons.h"
#include "views/MenuCommands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevant"));
    QApplication::setOrganizationName(QStringLiteral("Brevant"));
    QGuiApplication::setDesktopFileName(QStringLiteral("brevant"));

    // The platform services, then the long-lived objects in start-up order.
    auto center = NotificationCenter::system(QGuiApplication::desktopFileName());
    auto clock = ContinuousClock::system();
    auto authenticator = OwnerAuthenticator::system();
    ApplicationActivationMonitor activation;

    Navigator navigator;
    AppLock lock(authenticator.get(), clock.get(), &activation);
    NotificationManager notifications(center.get());

    MenuCommands::Actions actions;
    actions.openUrl = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    actions.quit = [] { QCoreApplication::quit(); };
    MenuCommands commands(&navigator, &lock, actions);

    AppStartup::housekeeping(Clock::now());
    notifications.start();

    AppSingletons::install(&navigator, &lock, &commands);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Brevant/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
