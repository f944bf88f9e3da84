#include "AppObjects.h"
#include "AppStartup.h"
#include "desktop/QuitSignals.h"
#include "desktop/RunningCopy.h"
#include "settings/Storage.h"
#include "util/AppVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)
Q_IMPORT_QML_PLUGIN(BrevantStylePlugin)

int main(int argc, char **argv)
{
    AppStartup::limitHeapRetention();
    QApplication app(argc, argv);
    AppStartup::startReadingFontConfiguration();
    QApplication::setApplicationName(QStringLiteral("Brevant"));
    QApplication::setOrganizationName(QStringLiteral("Brevant"));
    // The desktop entry's name, which notifications are posted as too: named once here
    // and handed to both, not read back from the application later.
    const QString appIdentity = QStringLiteral("brevant");
    QGuiApplication::setDesktopFileName(appIdentity);
    // What --version prints: this build's version, which the platform below runs with too.
    QApplication::setApplicationVersion(QString::fromLatin1(AppVersion::number));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Your grades and school day from Genesis."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Open the sample student when no Genesis account is saved."));
    options.addOption(demo);
    options.process(app);

    AppStartup::chooseRenderer();

    // Declared before the objects, so the profile's lock is let go only after
    // they have been put away.
    std::optional<RunningCopy> copy;
    // Declared before the objects too, so a signal that comes while they are put
    // away still finds them finishing their writes.
    std::optional<QuitSignals> quitSignals;
    // Declared before the engine, so they are destroyed after it and its window, but
    // built once the window's QML has started compiling.
    std::optional<AppObjects> objects;
    QQmlApplicationEngine engine;
    // The window's QML compiles on the engine's loader thread while this one builds
    // the objects; loading the window then waits for what is left of it.
    AppObjects::prepare(engine);
    QQmlComponent window(&engine, AppObjects::mainWindow(), QQmlComponent::Asynchronous);

    // One copy runs per profile: a second launch on the standard profile's data
    // folder brings the running copy's window forward and leaves before it reads,
    // builds, syncs or posts anything. Taken while the QML compiles, so the start
    // does not wait for it.
    copy.emplace(Storage::appSupport());
    if (!copy->isFirst()) {
        const bool forward = copy->bringFirstForward(std::chrono::seconds(2));
        std::fputs(forward ? "Brevant is already running; its window is brought forward.\n"
                           : "Brevant is already running.\n",
                   stderr);
        return 0;
    }
    // A logout, a terminal closed or Ctrl+C in it ends this copy as Ctrl+Q does, so
    // what the student just did is on disk at the next start.
    quitSignals.emplace([] { QCoreApplication::quit(); });

    // The window icon, the profile and the platform services are made while the
    // QML compiles: the compile, which the first frame waits for, starts as soon
    // as the options are read.
    // The icon the desktop entry names, so a window looks the same before and after installing.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Brevant/brevant.svg")));
    // The profile's folders follow the names set above.
    std::unique_ptr<Profile> profile = Profile::standard();
    AppObjects::Platform platform = AppObjects::systemPlatform(appIdentity, *profile);
    AppStartup::serveQmlLoader();
    objects.emplace(std::move(platform), std::move(profile));
    AppStartup::serveQmlLoader();
    if (options.isSet(demo))
        objects->openDemoWithoutAccount();
    AppStartup::serveQmlLoader();
    // Fonts are first needed by the window; until here the font configuration was
    // being read alongside.
    AppStartup::chooseFont();
    AppStartup::openFirstFrameFonts();
    if (!objects->load(engine))
        return 1;
    copy->serve(qobject_cast<QWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
