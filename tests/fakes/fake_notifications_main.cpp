// fake-notifications [--no-markup]
// Plays org.freedesktop.Notifications on the session bus until interrupted and
// prints one line per notification (time, app, summary, body, urgency and sound
// hints), so the real app's notifications can be read in a session without a
// desktop. --no-markup announces no "body-markup" capability.
#include "fakes/FakeNotificationServer.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool markup = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-markup") == 0) {
            markup = false;
        } else {
            std::cerr << "usage: fake-notifications [--no-markup]\n";
            return 2;
        }
    }
    FakeNotificationServer server;
    server.setCapabilities(markup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup"),
                                                QStringLiteral("sound")}
                                  : QStringList{QStringLiteral("body"), QStringLiteral("sound")});
    if (!server.start()) {
        std::cerr << "fake-notifications: cannot claim org.freedesktop.Notifications on the session bus\n";
        return 1;
    }
    QObject::connect(&server, &FakeNotificationServer::notified, &server, [&server] {
        const FakeNotificationServer::Call &call = server.calls().constLast();
        QStringList hints;
        for (auto it = call.hints.cbegin(); it != call.hints.cend(); ++it)
            // The urgency travels as a byte, which QVariant would print as a character.
            hints << it.key() + QLatin1Char('=')
                    + (it.value().typeId() == QMetaType::UChar ? QString::number(it.value().toUInt())
                                                               : it.value().toString());
        std::cout << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << " [" << call.appName.toStdString()
                  << "] " << call.summary.toStdString() << " | " << call.body.toStdString() << " {"
                  << hints.join(QStringLiteral(", ")).toStdString() << "} replaces=" << call.replacesId << std::endl;
    });
    std::cout << "fake-notifications: serving" << std::endl;
    return app.exec();
}
