#include "AppObjects.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevant"));
    QApplication::setOrganizationName(QStringLiteral("Brevant"));
    QGuiApplication::setDesktopFileName(QStringLiteral("brevant"));

    AppObjects objects(AppObjects::systemPlatform(QGuiApplication::desktopFileName()));
    QQmlApplicationEngine engine;
    if (!objects.load(engine))
        return 1;
    return app.exec();
}
