#include "AppStartup.h"

#include "ai/ChatStore.h"
#include "desktop/SoftwareRendering.h"
#include "settings/Profile.h"
#include "settings/Storage.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>

#include <fontconfig/fontconfig.h>

#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace AppStartup {

namespace {

// The font configuration being read; not valid when nobody started reading it.
std::future<void> fontConfiguration;

} // namespace

void housekeeping(const Profile &profile, Settings &settings, const ChatStore &chats)
{
    Storage::tidy(profile, chats.baseDirectory());
    settings.forgetMenuBarCountdown();
    chats.runAutoCleanup(profile.now());
}

void chooseRenderer()
{
    if (SoftwareRendering::preferred(QStringLiteral("/dev"), QProcessEnvironment::systemEnvironment()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void startReadingFontConfiguration()
{
    // Parsing fontconfig's dozens of configuration files and mapping its caches takes
    // several milliseconds that the font database would otherwise spend on the window's
    // thread the first time it is asked for a family. fontconfig loads its default
    // configuration once per process, safely from any thread, and Qt's font database
    // then finds it loaded.
    fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
}

void chooseFont()
{
    if (fontConfiguration.valid())
        fontConfiguration.wait();
    // Reading the list fills the font database from the desktop's font list.
    if (QFontDatabase::families().contains(QStringLiteral("Inter"))) {
        QFont font(QStringLiteral("Inter"));
        font.setPointSizeF(QGuiApplication::font().pointSizeF());
        QGuiApplication::setFont(font);
    }
#ifdef BREVANT_ICON_FONT_FILE
    // The desktop's list offers the symbols' font as a WOFF2 file, which FreeType
    // unpacks into memory every time it opens it (a few milliseconds and half a
    // megabyte of the start). The same font from the same package as a TrueType file
    // is read as it lies on disk. Registered after the desktop's fonts, it is the one
    // the family name finds; where the file is missing, the desktop's copy still is.
    QFontDatabase::addApplicationFont(QStringLiteral(BREVANT_ICON_FONT_FILE));
#endif
}

void limitHeapRetention()
{
#ifdef __GLIBC__
    // glibc maps a block of 128 KB or more on its own and unmaps it when it is freed, but
    // each such block freed raises that bound to its size, up to 32 MB. After a sync of a
    // whole school year (a history of megabytes decoded and written, every course page
    // parsed) nearly every large block then comes from the heap and stays there after
    // use, tens of megabytes held for nothing. A fixed bound keeps large blocks mapped.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each thread that allocates gets an arena of its own, up to eight per core, and an
    // arena keeps what its thread freed for that thread alone: the history worker's
    // decode and the page decoders on the thread pool left tens of megabytes free in
    // arenas no other thread would use again. Two arenas let the window's thread keep
    // one mostly to itself while the workers reuse each other's freed memory.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace AppStartup
