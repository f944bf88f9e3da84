// The yardstick of the start benchmark: the smallest Qt Quick window this Qt
// can show, at the main window's size, started the way the app starts.
// Given a QML file, and font files to register as the app registers its own, it
// shows that file instead: the benchmark's window that draws only the text of
// the app's first frame. That window starts the way the app does, with the QML
// compiling while the font configuration is read and the fonts its texts name are
// opened (serving the QML loader thread between them), so that it starts no slower
// than the app could for the same text.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <future>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (argc == 1) {
        engine.loadData("import QtQuick\nWindow { width: 1280; height: 860; visible: true; color: \"white\" }\n");
        return engine.rootObjects().isEmpty() ? 1 : app.exec();
    }
    std::future<FcBool> fontConfiguration = std::async(std::launch::async, FcInit);
    const QUrl window = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]));
    QQmlComponent compiling(&engine, window, QQmlComponent::Asynchronous);
    fontConfiguration.wait();
    for (int i = 2; i < argc; ++i)
        QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i]));
    QFile texts(window.toLocalFile());
    if (texts.open(QIODevice::ReadOnly)) {
        static const QRegularExpression face(
            QStringLiteral("font\\.family: \"([^\"]*)\"; font\\.pixelSize: (\\d+); font\\.weight: (\\d+)"));
        for (QRegularExpressionMatchIterator it = face.globalMatch(QString::fromUtf8(texts.readAll())); it.hasNext();) {
            const QRegularExpressionMatch named = it.next();
            QFont font(named.captured(1));
            font.setPixelSize(named.captured(2).toInt());
            font.setWeight(QFont::Weight(named.captured(3).toInt()));
            QFontMetricsF(font).height();
            // As the app does, the QML loader thread is served between the
            // fonts: its Controls plugin sets itself up on this thread.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::User);
        }
    }
    engine.load(window);
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
