#pragma once

#include "Navigator.h"
#include "appearance/ColorSchemePreference.h"
#include "auth/OwnerAuthenticator.h"
#include "clock/ContinuousClock.h"
#include "data/SecretStore.h"
#include "notifications/NotificationCenter.h"
#include "services/ActivationMonitor.h"
#include "services/AppLock.h"
#include "services/AskSession.h"
#include "services/AssistantNotices.h"
#include "services/Clipboard.h"
#include "services/DesktopServices.h"
#include "services/GeminiAccess.h"
#include "services/NotificationManager.h"
#include "services/PrintSetup.h"
#include "services/Settings.h"
#include "settings/Profile.h"
#include "store/BrevantStore.h"
#include "updater/UpdateChecker.h"
#include "util/AppVersion.h"
#include "views/feedback/FeedbackDraft.h"
#include "views/menu/MenuCommands.h"
#include "views/homework/HomeworkSaver.h"

#include <QList>
#include <QPointer>
#include <QQmlApplicationEngine>

#include <memory>
#include <optional>

// The program's long-lived objects, built once in start-up order and wired
// together; main() and the whole-app tests build the same set. The platform
// services come in from outside so tests can hand in fakes.
class AppObjects
{
public:
    struct Platform {
        // Holds the portal password (and every later secret); no plain-text fallback.
        std::unique_ptr<SecretStore> keyring;
        std::unique_ptr<NotificationCenter> center;
        std::unique_ptr<ContinuousClock> clock;
        std::unique_ptr<OwnerAuthenticator> authenticator;
        std::unique_ptr<ActivationMonitor> activation;
        QString updateFeed; // empty: no update feed, so no update requests
        // The running program's version: the build's own unless a test names another;
        // empty reads "dev" wherever it is shown.
        QString version = QString::fromLatin1(AppVersion::number);
        // The Gemini service's origin; a test run points it at a local fake.
        QUrl geminiBaseUrl = QUrl(QStringLiteral("https://generativelanguage.googleapis.com"));
        // The clipboard "Copy" actions write to; none means the desktop's.
        std::unique_ptr<Clipboard> clipboard;
        // The store's portal calls; none means the real ones.
        std::optional<BrevantStore::Services> storeServices;
        // The desktop's wish for less motion; none means the desktop's own setting.
        std::unique_ptr<MotionPreference> motion;
        // The desktop's dark or light preference; none means the desktop's own setting.
        std::unique_ptr<ColorSchemePreference> colorScheme;
        // The save and open windows; none means the desktop's.
        std::unique_ptr<FileDialogs> dialogs;
        // Shows a file in the file manager; none means the desktop's.
        std::unique_ptr<FileRevealer> revealer;
        // The print window; none means Qt's.
        PrintSetup::Chooser printWindow;
        // Removes folders (erasing everything); none means the file system itself.
        std::unique_ptr<FolderRemover> folders;
    };

    // The desktop's own services, posting notifications as `appIdentity` and
    // timing them on `profile`'s clock, and the version this build is.
    static Platform systemPlatform(const QString &appIdentity, const Profile &profile);
    // Builds the objects on `profile` (main() hands in Profile::standard(), a test
    // one on a temporary folder) and runs the launch housekeeping.
    AppObjects(Platform platform, std::unique_ptr<Profile> profile);
    ~AppObjects();

    // Prepares `engine` for the app's QML before any of it loads: the app's
    // controls style and the module's import path. Needs no objects, so the
    // window's QML can start compiling before they are built.
    static void prepare(QQmlEngine &engine);
    // Hands the objects to QML and prepares `engine` as the program does.
    void install(QQmlEngine &engine);
    // install(), then loads the main window; false when it failed to load.
    bool load(QQmlApplicationEngine &engine);
    // The main window's QML.
    static QUrl mainWindow();

    // Opens the sample student when no portal account is saved, as the welcome
    // flow's demo button does; false (and nothing changes) when one is saved.
    bool openDemoWithoutAccount();

    Profile &profile() { return *m_profile; }
    SecretStore &keyring() { return *m_platform.keyring; }
    BrevantStore &store() { return *m_store; }
    Navigator &navigator() { return m_navigator; }
    AppLock &lock() { return m_lock; }
    NotificationManager &notifications() { return m_notifications; }
    MenuCommands &commands() { return *m_commands; }
    UpdateChecker &updates() { return m_updates; }
    Settings &settings() { return m_settings; }
    Clipboard &clipboard() { return *m_platform.clipboard; }
    DesktopServices &desktop() { return *m_desktop; }
    // The printer the report prints on, kept from print to print in this run.
    PrintSetup &printSetup() { return *m_printSetup; }
    HomeworkSaver &homeworkSaver() { return *m_homeworkSaver; }
    // The student's Gemini key and model, and clients for the platform's Gemini origin.
    GeminiAccess &gemini() { return *m_gemini; }
    // The question the assistant is answering; outlives every visit of the Ask page.
    AskSession &askSession() { return *m_askSession; }
    AssistantNotices &assistantNotices() { return m_assistantNotices; }
    // The Send Feedback form while the whole-window lock has its page away.
    FeedbackDraft &feedbackDraft() { return m_feedbackDraft; }

private:
    Platform m_platform;
    std::unique_ptr<Profile> m_profile;
    // The typed settings on the profile's store; every object below reads them.
    Settings m_settings;
    std::unique_ptr<BrevantStore> m_store;
    Navigator m_navigator;
    AppLock m_lock;
    NotificationManager m_notifications;
    UpdateChecker m_updates;
    std::unique_ptr<MenuCommands> m_commands;
    std::unique_ptr<DesktopServices> m_desktop;
    std::unique_ptr<PrintSetup> m_printSetup;
    std::unique_ptr<GeminiAccess> m_gemini;
    // Saves homework notes; outlives the Homework page that starts a save.
    std::unique_ptr<HomeworkSaver> m_homeworkSaver;
    AssistantNotices m_assistantNotices;
    std::unique_ptr<AskSession> m_askSession;
    FeedbackDraft m_feedbackDraft;
    // The engines the objects were installed on.
    QList<QPointer<QQmlEngine>> m_engines;
};
