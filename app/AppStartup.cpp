#include "AppStartup.h"

#include "ai/ChatStore.h"
#include "design/Symbols.h"
#include "design/TextStyle.h"
#include "desktop/SoftwareRendering.h"
#include "settings/Profile.h"
#include "settings/Storage.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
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

void openFirstFrameFonts()
{
    // Opening a font at a size and weight asks fontconfig to match it for its
    // rendering settings, about a millisecond each; the first frame draws some two
    // dozen, which the window's thread otherwise opens one by one while it lays out
    // the texts, after the QML has compiled. Opened here, while the QML is still
    // compiling on the loader thread, they wait in this thread's font cache. A size
    // not listed opens as before; one listed and not drawn costs only its opening.
    struct Face {
        int pixelSize;
        QFont::Weight weight;
    };
    TextStyle style;
    // The window's sidebar, toolbar, banner and buttons, and the Today screen (the
    // screen a first start opens) with its day title and the hero card.
    const Face interfaceFaces[] = {
        {style.caption2, QFont::Normal},  {style.caption, QFont::Normal},  {style.caption, QFont::Medium},
        {style.caption, QFont::DemiBold}, {style.caption, QFont::Bold},    {style.callout, QFont::Normal},
        {style.callout, QFont::Medium},   {style.callout, QFont::DemiBold}, {style.body, QFont::Normal},
        {style.body, QFont::DemiBold},    {15, QFont::DemiBold},           {style.title3, QFont::Medium},
        {style.title2, QFont::DemiBold},  {30, QFont::Bold},               {34, QFont::Bold},
        {40, QFont::DemiBold},
    };
    // The symbols, drawn a few pixels larger than the text beside them.
    const int symbolSizes[] = {11, 13, 14, 15, 16, 17, 20, 26};

    const auto open = [](QFont font, int pixelSize, QFont::Weight weight) {
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        QFontMetricsF(font).height();
        serveQmlLoader();
    };
    const QFont interfaceFont = QGuiApplication::font();
    for (const Face &face : interfaceFaces)
        open(interfaceFont, face.pixelSize, face.weight);
    for (const int size : symbolSizes)
        open(QFont(Symbols::fontFamily()), size, QFont::Normal);
}

void serveQmlLoader()
{
    // The loader thread asks by posting an event of type QEvent::User to an object
    // of this thread and waits for it to be handled. Only posted events of that
    // type are delivered here: what else the start has queued keeps its turn in
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::User);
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
