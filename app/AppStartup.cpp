#include "AppStartup.h"

#include "ai/ChatStore.h"
#include "desktop/SoftwareRendering.h"
#include "settings/Storage.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>

namespace AppStartup {

void housekeeping(Settings &settings, const QDateTime &now)
{
    Storage::tidy();
    settings.forgetMenuBarCountdown();
    ChatStore::runAutoCleanup(now);
}

void chooseRenderer()
{
    if (SoftwareRendering::preferred(QStringLiteral("/dev"), QProcessEnvironment::systemEnvironment()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void chooseFont()
{
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
        QFont font(QStringLiteral("Inter"));
        font.setPointSizeF(QGuiApplication::font().pointSizeF());
        QGuiApplication::setFont(font);
    }
}

} // namespace AppStartup
