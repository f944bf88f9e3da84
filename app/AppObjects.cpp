#include "AppObjects.h"

#include "AppStartup.h"
#include "SecretServiceStore.h"
#include "data/Credentials.h"
#include "services/ApplicationActivationMonitor.h"
#include "services/IdleCollector.h"
#include "views/AppSingletons.h"
#include "views/window/ContentChooser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQuickStyle>
#include <QUrl>

#include <clocale>

AppObjects::Platform AppObjects::systemPlatform(const QString &appIdentity, const Profile &profile)
{
    Platform platform;
    platform.keyring = std::make_unique<SecretServiceStore>();
    platform.center = NotificationCenter::system(appIdentity, profile);
    platform.clock = ContinuousClock::system();
    platform.authenticator = OwnerAuthenticator::system();
    platform.activation = std::make_unique<ApplicationActivationMonitor>();
    platform.updateFeed = UpdateChecker::feedFromEnvironment();
    // BREVANT_GEMINI_BASE_URL, when set, points the assistant at another server.
    platform.geminiBaseUrl = GeminiClient::defaultBaseUrl();
    // The clipboard, the motion and colour scheme settings, the file windows, the file manager and
    // folder removal are the desktop's own when left empty; AppObjects fills them.
    return platform;
}

AppObjects::AppObjects(Platform platform, std::unique_ptr<Profile> profile)
    : m_platform(std::move(platform))
    , m_profile(std::move(profile))
    , m_settings(m_profile->settings())
    , m_store(std::make_unique<BrevantStore>(*m_profile, *m_platform.keyring, *m_platform.clock,
                                             m_platform.storeServices.value_or(BrevantStore::Services())))
    , m_navigator(Navigator::startScreen(m_settings))
    , m_lock(m_settings, m_platform.authenticator.get(), m_platform.clock.get(), m_platform.activation.get())
    , m_notifications(m_settings, m_platform.center.get(), m_profile->nowSource())
    , m_updates(m_platform.updateFeed, m_platform.version)
{
    if (!m_platform.clipboard)
        m_platform.clipboard = std::make_unique<Clipboard>();
    if (!m_platform.motion)
        m_platform.motion = MotionPreference::system();
    if (!m_platform.colorScheme)
        m_platform.colorScheme = ColorSchemePreference::system();
    if (!m_platform.dialogs)
        m_platform.dialogs = FileDialogs::system();
    if (!m_platform.revealer)
        m_platform.revealer = FileRevealer::system();
    if (!m_platform.folders)
        m_platform.folders = FolderRemover::system();
    m_desktop = std::make_unique<DesktopServices>(*m_platform.motion, *m_platform.dialogs, *m_platform.revealer,
                                          *m_platform.folders);
    m_printSetup = std::make_unique<PrintSetup>(m_platform.printWindow);
    MenuCommands::Actions actions;
    actions.openUrl = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    actions.quit = [] { QCoreApplication::quit(); };
    actions.checkForUpdates = [this] { m_updates.checkForUpdates(); };
    actions.syncNow = [store = m_store.get()] { store->syncNow(); };
    m_commands = std::make_unique<MenuCommands>(&m_navigator, &m_lock, actions, m_platform.version);
    m_store->setNotificationManager(&m_notifications);
    m_store->setSettings(&m_settings);
    GeminiClient::Options gemini;
    gemini.baseUrl = m_platform.geminiBaseUrl;
    gemini.now = m_profile->nowSource();
    gemini.diagnosticsFolder = m_profile->diagnosticsFolder();
    m_gemini = std::make_unique<GeminiAccess>(*m_platform.keyring, m_profile->settings(), gemini);
    m_homeworkSaver = std::make_unique<HomeworkSaver>(*m_store, *m_gemini);
    m_askSession = std::make_unique<AskSession>(*m_profile, m_store->chats(), *m_gemini,
                                                [store = m_store.get()] { return store->accountGeneration(); });
    // A question of the account signed in before stops at once, Ask page open or not:
    // when another account is saved, and at a sign-out.
    QObject::connect(m_store.get(), &BrevantStore::anotherAccountSaved, m_askSession.get(),
                     &AskSession::followAccount);
    QObject::connect(m_store.get(), &BrevantStore::needsSignInChanged, m_askSession.get(),
                     &AskSession::followAccount);

    // A Send Feedback form the lock held is the page's as it was only while
    // that page is the one to come back; another page chosen meanwhile leaves it.
    QObject::connect(&m_navigator, &Navigator::screenChanged, &m_feedbackDraft, [this] {
        if (m_navigator.screen() != Navigator::Screen::Feedback)
            m_feedbackDraft.drop();
    });

    // "Sync Now" greys out while a sync runs and during the demo.
    QObject::connect(m_store.get(), &BrevantStore::isSyncingChanged, m_commands.get(),
                     [this] { m_commands->setSyncing(m_store->isSyncing()); });
    QObject::connect(m_store.get(), &BrevantStore::isDemoChanged, m_commands.get(),
                     [this] { m_commands->setDemo(m_store->isDemo()); });
    // "Lock Brevant" and its shortcut follow the lock scope, menu bar shown or not.
    QObject::connect(&m_settings, &Settings::lockScopeChanged, m_commands.get(), &MenuCommands::refresh);

    // Hidden grades are covered again as soon as the student turns to another application.
    QObject::connect(m_platform.activation.get(), &ActivationMonitor::resignedActive, &m_navigator,
                     [this] { m_navigator.setGradesRevealed(false); });

    // Once the sign-in takes the window back (a sign-out, or a demo left without an
    // account), nothing the pages had open comes back with the next student: no
    // course page (nor its name in the title), no sheet, no request one page left
    // for another. The selected page stays; it is built again from the new data.
    const auto leavePages = [this] {
        if (!m_store->needsSignIn() || m_store->isDemo())
            return;
        m_navigator.setOpenCourse(std::nullopt);
        m_navigator.setShowingSearch(false);
        m_navigator.setShowingReport(false);
        m_navigator.setShowingWhatsNew(false);
        m_navigator.setSearchFocused(false);
        m_navigator.setSimulatorRequest(std::nullopt);
        m_navigator.setHomeworkFocus(std::nullopt);
    };
    QObject::connect(m_store.get(), &BrevantStore::needsSignInChanged, &m_navigator, leavePages);
    QObject::connect(m_store.get(), &BrevantStore::isDemoChanged, &m_navigator, leavePages);

    // The application object has set the C library's locale from the environment;
    // numbers the C library reads or writes stay in the C locale ("9.5", never "9,5").
    std::setlocale(LC_NUMERIC, "C");
    m_updates.startAutomaticChecks();
    AppStartup::housekeeping(*m_profile, m_settings, m_store->chats());
    m_notifications.start();
}

AppObjects::~AppObjects()
{
    // An engine that outlives these objects no longer hands them out.
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        if (engine)
            AppSingletons::install(*engine, {});
    }
}

void AppObjects::install(QQmlEngine &engine)
{
    m_engines.append(&engine);
    AppSingletons::install(engine, {m_store.get(), &m_navigator, &m_lock, &m_notifications, m_commands.get(), &m_updates,
                            &m_settings, m_platform.clipboard.get(), &m_store->scheduleBrowser(),
                            &m_store->homeworkStore(), m_homeworkSaver.get(), m_askSession.get(),
                            &m_assistantNotices, m_gemini.get(), m_desktop.get(), m_platform.colorScheme.get(),
                            m_printSetup.get(), &m_feedbackDraft});
    prepare(engine);
}

void AppObjects::prepare(QQmlEngine &engine)
{
    // The module's QML files live under qrc:/Brevant; its qmldir is found from here.
    if (!engine.importPathList().contains(QStringLiteral("qrc:/")))
        engine.addImportPath(QStringLiteral("qrc:/"));
    // Every plain Button, TextField, Menu and Dialog draws in the app's own
    // look. The style binds once per process, before the first control loads.
    if (QQuickStyle::name() != QLatin1String("Brevant.Style"))
        QQuickStyle::setStyle(QStringLiteral("Brevant.Style"));
}

bool AppObjects::load(QQmlApplicationEngine &engine)
{
    install(engine);
    new IdleCollector(engine);
    engine.load(mainWindow());
    return !engine.rootObjects().isEmpty();
}

QUrl AppObjects::mainWindow()
{
    return QUrl(QStringLiteral("qrc:/Brevant/Main.qml"));
}

bool AppObjects::openDemoWithoutAccount()
{
    if (!Credentials::username(m_profile->settings()).isEmpty())
        return false;
    ContentChooser::openDemo(&m_navigator, m_store.get());
    return true;
}
