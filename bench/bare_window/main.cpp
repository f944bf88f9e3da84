// The yardstick of the start benchmark: the smallest Qt Quick window this Qt
// can show, at the main window's size, started the way the app starts.
// Given a QML file, and font files to register first as the app registers its
// own, it shows that file instead: the benchmark's window that draws only the
// text of the app's first frame.
#include <QApplication>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (int i = 2; i < argc; ++i)
        QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i]));
    QQmlApplicationEngine engine;
    if (argc > 1)
        engine.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    else
        engine.loadData("import QtQuick\nWindow { width: 1280; height: 860; visible: true; color: \"white\" }\n");
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
