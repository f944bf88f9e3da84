#include "EraseModel.h"

#include "AppLogging.h"

#include "ai/ChatStore.h"
#include "data/Credentials.h"
#include "data/History.h"
#include "settings/Diagnostics.h"
#include "settings/Profile.h"
#include "util/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

EraseModel::EraseModel(QObject *parent)
    : ViewModel(parent)
{
    m_seams.quit = [] { QCoreApplication::quit(); };
    // An answer still running would write its chat back after the files are gone.
    m_seams.cancelAssistant = [this] {
        if (m_session)
            m_session->cancel();
    };
}

void EraseModel::setNotifications(NotificationManager *notifications)
{
    if (m_notifications == notifications)
        return;
    m_notifications = notifications;
    Q_EMIT notificationsChanged();
}

void EraseModel::setDesktop(DesktopServices *desktop)
{
    if (m_desktop == desktop)
        return;
    m_desktop = desktop;
    Q_EMIT desktopChanged();
}

void EraseModel::setSession(AskSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT sessionChanged();
}

void EraseModel::setGemini(GeminiAccess *gemini)
{
    if (m_gemini == gemini)
        return;
    m_gemini = gemini;
    Q_EMIT geminiChanged();
}

void EraseModel::setTyped(const QString &typed)
{
    if (typed == m_typed)
        return;
    m_typed = typed;
    Q_EMIT changed();
}

void EraseModel::setIncludeBackups(bool include)
{
    if (include == m_includeBackups)
        return;
    m_includeBackups = include;
    Q_EMIT changed();
}

bool EraseModel::canErase() const
{
    return m_typed == QLatin1StringView("DELETE") && !m_erasing;
}

QString EraseModel::backupNote() const
{
    return m_includeBackups
        ? QStringLiteral("Your chats will be gone everywhere.")
        : QStringLiteral("Your Cloud Drive chat backups are kept, so signing in again later brings your chats back.");
}

QString EraseModel::cloudFolder() const
{
    const std::optional<QString> mirrorRoot = store() ? store()->chats().iCloudRoot() : std::nullopt;
    return mirrorRoot.value_or(QDir::homePath() + QStringLiteral("/Cloud Drive/Brevant"));
}

void EraseModel::erase()
{
    if (!canErase())
        return;
    [](EraseModel *self) -> QCoro::Task<> { co_await self->eraseNow(); }(this);
}

QCoro::Task<> EraseModel::eraseNow()
{
    if (m_erasing || !m_desktop)
        co_return;
    m_erasing = true;
    setErrorMessage(QString());
    Q_EMIT changed();
    // Signing out turns the main window to the welcome screen: a Settings page
    // shown there goes, and this sheet and model with it, while the reminders
    // below are cleared. The erase finishes all the same with what it takes
    // here; only the sheet's own state needs the model.
    QPointer<EraseModel> self(this);
    const QPointer<BrevantStore> store = this->store();
    const QPointer<Settings> settings = this->settings();
    const QPointer<GeminiAccess> gemini = m_gemini;
    FolderRemover &folders = m_desktop->folders();
    const bool includeBackups = m_includeBackups;
    const std::function<void()> quit = m_seams.quit;
    // Whose password is checked once the keyring was asked to remove every one. The
    // first erase forgets the name with the settings: a password that stayed then
    // is checked again by the next.
    QString account = store ? Credentials::username(store->profile().settings()) : QString();
    if (account.isEmpty())
        account = m_passwordMayStayFor;

    // Writers first: a sync that finishes after the sign-out records nothing,
    // and an answer that is cancelled saves no chat.
    if (store)
        store->signOut();
    if (m_seams.cancelAssistant)
        m_seams.cancelAssistant();
    const QString cloud = cloudFolder();
    // The pending reminder list lives in the program folder; clearing it
    // rewrites that file, so it must happen before the folder goes.
    if (m_notifications)
        co_await m_notifications->rescheduleBlocks({});

    // What is still on the computer afterwards; each removal is tried whatever the others did.
    QStringList left;
    // Why the keyring kept a secret, when it could say (a locked keyring removes nothing).
    QString keyringError;
    const auto secretLeft = [&left, &keyringError](const Credentials::RemovalCheck &check, const QString &what) {
        if (check.gone())
            return;
        left.append(what);
        if (keyringError.isEmpty())
            keyringError = check.keyringError;
    };
    if (store) {
        Credentials::forgetAll(store->profile().settings(), store->keyring());
        const Credentials::RemovalCheck password = account.isEmpty()
            ? Credentials::RemovalCheck()
            : Credentials::checkRemoved(store->keyring(), Credentials::service, account);
        if (self)
            m_passwordMayStayFor = password.gone() ? QString() : account;
        secretLeft(password, QStringLiteral("the Genesis password in the system keyring"));
    }
    if (gemini)
        secretLeft(gemini->removeKey(), QStringLiteral("the Gemini key in the system keyring"));
    // A file still on its way to the disk would bring its folder back once it is gone.
    FileIO::waitForWrites();
    if (store) {
        const Profile &profile = store->profile();
        History::clear(profile.dataFolder());
        // The chats live in the data folder and go with it.
        if (!folders.removeFolder(profile.dataFolder()))
            left.append(profile.dataFolder());
        Diagnostics::clear(profile.diagnosticsFolder());
        if (QFileInfo::exists(profile.diagnosticsFolder()))
            left.append(profile.diagnosticsFolder());
    }
    if (includeBackups && !folders.removeFolder(cloud))
        left.append(cloud);
    if (settings) {
        settings->eraseAll();
        // The next start reads the settings file: it must have lost every setting too.
        FileIO::waitForWrites();
        if (!settings->store().lastWrite().result())
            left.append(settings->store().path());
    }

    if (!left.isEmpty()) {
        // Quitting would pass for an erase that is done. The sheet stays, saying what
        // is left, and Delete Everything tries again. With the sheet gone nothing
        // can say it, so Brevant stays open on its welcome screen all the same.
        if (!self) {
            qCWarning(lcUi) << "erase left" << left;
            co_return;
        }
        m_erasing = false;
        setErrorMessage(notErasedMessage(left, keyringError));
        Q_EMIT changed();
        co_return;
    }
    if (quit)
        quit();
}

QString EraseModel::notErasedMessage(const QStringList &left, const QString &keyringError)
{
    QString text = QStringLiteral("Couldn't delete all Brevant data, so Brevant stays open. Still on this computer: ")
        + QDir::toNativeSeparators(left.join(QStringLiteral(", "))) + QStringLiteral(". Try again.");
    if (!keyringError.isEmpty())
        text += QLatin1Char(' ') + keyringError;
    return text;
}
