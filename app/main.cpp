#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrevantPlugin)

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevant"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Brevant/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
