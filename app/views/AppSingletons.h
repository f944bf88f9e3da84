/*
 * Bridges C++ objects to QML singletons, one wrapper struct per QML name. When QML first uses a
 * name, the engine calls that wrapper's create(), which looks up the installed set with of(),
 * picks one pointer and passes it through handOut() to fix its ownership. The engine then keeps
 * that instance, so a later install() reaches only the names QML has not used yet. The pointers
 * are raw, so the objects must outlive the engine's use of them.
 */
#pragma once

#include "Navigator.h"
#include "appearance/ColorSchemePreference.h"
#include "services/AskSession.h"
#include "services/AssistantNotices.h"
#include "services/Clipboard.h"
#include "services/DesktopServices.h"
#include "services/GeminiAccess.h"
#include "services/Settings.h"
#include "services/AppLock.h"
#include "services/NotificationManager.h"
#include "services/PrintSetup.h"
#include "store/BrevantStore.h"
#include "updater/UpdateChecker.h"
#include "views/feedback/FeedbackDraft.h"
#include "views/menu/MenuCommands.h"
#include "views/homework/HomeworkSaver.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The long-lived objects that main() builds reach QML as singletons. Each
// foreign type hands QML the one object installed here before the engine
// loads anything; QML never creates or owns a second one.
namespace AppSingletons {

// install() stores a copy of this set, so changing the caller's struct afterwards has no effect
// until install() runs again. The null defaults matter: of() returns a default-built set for a
// null engine or one without the property. A new singleton needs a field here, a wrapper below and
// a value in the installed set; colorScheme has no wrapper, so it is reached through of() only.
struct Objects {
    BrevantStore *store = nullptr;
    // MenuCommands writes to the navigator it was constructed with, so this has to be that same
    // object for menu actions to show up in QML's Nav.
    Navigator *navigator = nullptr;
    // The same holds for the lock: MenuCommands reads the scope from its own pointer, so a
    // different object here would let the menus and QML's Lock disagree.
    AppLock *lock = nullptr;
    NotificationManager *notifications = nullptr;
    MenuCommands *commands = nullptr;
    UpdateChecker *updates = nullptr;
    Settings *settings = nullptr;
    Clipboard *clipboard = nullptr;
    ScheduleBrowser *schedule = nullptr;
    HomeworkStore *homework = nullptr;
    HomeworkSaver *homeworkSaver = nullptr;
    AskSession *askSession = nullptr;
    AssistantNotices *assistantNotices = nullptr;
    GeminiAccess *gemini = nullptr;
    DesktopServices *desktop = nullptr;
    // The desktop's dark or light preference, which "follow the system" follows.
    ColorSchemePreference *colorScheme = nullptr;
    PrintSetup *printSetup = nullptr;
    FeedbackDraft *feedbackDraft = nullptr;
};

// Installs on `engine` the objects its QML singletons return (none is owned); an
// empty set withdraws them. Each engine has its own, so nothing is process-wide.
void install(QQmlEngine &engine, const Objects &objects);
// What is installed on `engine`; all null when nothing is.
Objects of(const QQmlEngine *engine);

// Being a template, it returns the exact type QML registration expects from create(), without a
// cast.
template<typename T>
T *handOut(T *object)
{
    // Also fires when install() did run but left this field null. Q_ASSERT_X compiles away under
    // QT_NO_DEBUG, so only builds with assertions stop here.
    Q_ASSERT_X(object, "AppSingletons", "install() was not called before QML asked");
    // Without this the engine would treat the singleton as its own and delete it on shutdown,
    // although its C++ owner still holds it.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace AppSingletons

struct StoreSingleton {
    // Q_GADGET leaves the struct in a private section, so `public:` has to come before create() or
    // the registration could not find it. The same applies to the wrappers below.
    Q_GADGET
    QML_FOREIGN(BrevantStore)
    QML_NAMED_ELEMENT(Store)
    QML_SINGLETON
public:
    // The signature is fixed by QML: a static create() taking both engine pointers and returning
    // the foreign type. Only the first is needed, since the objects are stored on the QQmlEngine.
    static BrevantStore *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).store); }
};

struct NotificationManagerSingleton {
    Q_GADGET
    QML_FOREIGN(NotificationManager)
    QML_NAMED_ELEMENT(Notifications)
    QML_SINGLETON
public:
    static NotificationManager *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).notifications);
    }
};

// QML sees the name Nav, not the C++ type's name; changing the element name breaks each QML use of
// it.
struct NavigatorSingleton {
    Q_GADGET
    QML_FOREIGN(Navigator)
    QML_NAMED_ELEMENT(Nav)
    QML_SINGLETON
public:
    static Navigator *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).navigator); }
};

struct AppLockSingleton {
    Q_GADGET
    QML_FOREIGN(AppLock)
    QML_NAMED_ELEMENT(Lock)
    QML_SINGLETON
public:
    static AppLock *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).lock); }
};

// MenuCommands has no default constructor, as it needs a navigator, a lock and its actions, so QML
// could not build one itself and depends on create().
struct MenuCommandsSingleton {
    Q_GADGET
    QML_FOREIGN(MenuCommands)
    QML_NAMED_ELEMENT(Commands)
    QML_SINGLETON
public:
    static MenuCommands *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).commands);
    }
};

struct UpdateCheckerSingleton {
    Q_GADGET
    QML_FOREIGN(UpdateChecker)
    QML_NAMED_ELEMENT(Updates)
    QML_SINGLETON
public:
    static UpdateChecker *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).updates);
    }
};

struct SettingsSingleton {
    Q_GADGET
    QML_FOREIGN(Settings)
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON
public:
    static Settings *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).settings); }
};

struct ClipboardSingleton {
    Q_GADGET
    QML_FOREIGN(Clipboard)
    QML_NAMED_ELEMENT(Clipboard)
    QML_SINGLETON
public:
    static Clipboard *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).clipboard); }
};

struct ScheduleBrowserSingleton {
    Q_GADGET
    QML_FOREIGN(ScheduleBrowser)
    QML_NAMED_ELEMENT(Schedule)
    QML_SINGLETON
public:
    static ScheduleBrowser *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).schedule);
    }
};

struct HomeworkStoreSingleton {
    Q_GADGET
    QML_FOREIGN(HomeworkStore)
    QML_NAMED_ELEMENT(Homework)
    QML_SINGLETON
public:
    static HomeworkStore *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).homework);
    }
};

struct HomeworkSaverSingleton {
    Q_GADGET
    QML_FOREIGN(HomeworkSaver)
    QML_NAMED_ELEMENT(HomeworkSaver)
    QML_SINGLETON
public:
    static HomeworkSaver *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).homeworkSaver);
    }
};

// The wrapper carries the QML registration, so the foreign type's own header needs no singleton
// macros.
struct FeedbackDraftSingleton {
    Q_GADGET
    QML_FOREIGN(FeedbackDraft)
    QML_NAMED_ELEMENT(FeedbackDraft)
    QML_SINGLETON
public:
    static FeedbackDraft *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).feedbackDraft);
    }
};

struct AskSessionSingleton {
    Q_GADGET
    QML_FOREIGN(AskSession)
    QML_NAMED_ELEMENT(AskSession)
    QML_SINGLETON
public:
    static AskSession *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).askSession); }
};

struct AssistantNoticesSingleton {
    Q_GADGET
    QML_FOREIGN(AssistantNotices)
    QML_NAMED_ELEMENT(AssistantNotices)
    QML_SINGLETON
public:
    static AssistantNotices *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).assistantNotices);
    }
};

struct GeminiAccessSingleton {
    Q_GADGET
    QML_FOREIGN(GeminiAccess)
    QML_NAMED_ELEMENT(Gemini)
    QML_SINGLETON
public:
    static GeminiAccess *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).gemini); }
};

struct DesktopSingleton {
    Q_GADGET
    QML_FOREIGN(DesktopServices)
    QML_NAMED_ELEMENT(Desktop)
    QML_SINGLETON
public:
    static DesktopServices *create(QQmlEngine *engine, QJSEngine *) { return AppSingletons::handOut(AppSingletons::of(engine).desktop); }
};

// As in the other wrappers, the struct is never instantiated to serve QML; just its static
// create() is called.
struct PrintSetupSingleton {
    Q_GADGET
    QML_FOREIGN(PrintSetup)
    QML_NAMED_ELEMENT(PrintSetup)
    QML_SINGLETON
public:
    static PrintSetup *create(QQmlEngine *engine, QJSEngine *)
    {
        return AppSingletons::handOut(AppSingletons::of(engine).printSetup);
    }
};
