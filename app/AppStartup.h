#pragma once

#include "services/Settings.h"

class ChatStore;
class Profile;

// Housekeeping done once at every launch, before any window shows.
namespace AppStartup {

// Tidies the profile's folders (leftover temporary files, folder permissions),
// removes the retired settings nothing reads any more, then clears out chats
// past the user's clean-up age as of the profile's now.
void housekeeping(const Profile &profile, Settings &settings, const ChatStore &chats);

// How the windows draw, chosen before the first one opens: without a graphics
// device Qt Quick paints them itself, which starts and animates far faster
// than OpenGL emulated on the CPU.
void chooseRenderer();

// Reads the desktop's font configuration (fontconfig's files and caches) on a thread
// of its own while this one builds the platform services; call it right after the
// application object exists (it sets the C library's locale, which fontconfig reads
// numbers in, and nothing may change that locale while the thread runs).
// chooseFont() waits for it, as the first use of a font would need it anyway.
void startReadingFontConfiguration();

// Every text draws in Inter when it is installed, the desktop's font otherwise.
void chooseFont();

// Opens the fonts the window's first frame draws (the interface font at the sizes
// and weights of the window and the Today screen, and the symbols' font), so the
// window's thread finds them open when it lays out its texts. Call it on that
// thread after chooseFont(), while the window's QML compiles; between the fonts it
// serves the QML loader thread (serveQmlLoader()).
void openFirstFrameFonts();

// Runs on this thread, the engine's, what the QML loader thread compiling the
// window waits for. Each QML plugin the window imports (the Controls first) sets
// itself up on the engine's thread, and the loader thread stops until that is
// done; the request would otherwise wait until the window loads, and the compile
// with it. Call it between the pieces of work this thread does while the window's
// QML compiles; it runs nothing else the start has queued.
void serveQmlLoader();

// Large blocks of memory (a decoded grade history, a portal page being parsed, the image
// of a page fading out) go back to the system when they are freed instead of staying in
// the heap for good, and worker threads share the memory they freed instead of each
// keeping its own.
void limitHeapRetention();

} // namespace AppStartup
