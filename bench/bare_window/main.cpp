// The yardstick of the start benchmark: the smallest Qt Quick window this Qt
// can show, at the main window's size, started the way the app starts.
#include <QApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 860; visible: true; color: \"white\" }\n");
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
