#include "AccountPaneModel.h"

#include "data/Credentials.h"
#include "data/History.h"
#include "settings/AppSettings.h"
#include "settings/Profile.h"
#include "views/Rebind.h"
#include "views/welcome/WelcomeModel.h"

AccountPaneModel::AccountPaneModel(QObject *parent)
    : ViewModel(parent)
{
    connect(this, &ViewModel::storeChanged, this, &AccountPaneModel::readAccount);
}

void AccountPaneModel::readAccount()
{
    disconnectAll(m_storeConnections);
    BrevantStore *s = store();
    if (!s)
        return;
    for (auto signal : {&BrevantStore::isLiveChanged, &BrevantStore::isSyncingChanged,
                        &BrevantStore::lastSyncMessageChanged, &BrevantStore::dayTurned})
        m_storeConnections.append(connect(s, signal, this, &AccountPaneModel::statusChanged));
    // The saved account lives in the profile's settings, which the other settings
    // view, the welcome flow and the erase write too: a sign-in as someone else or
    // a disconnect made there shows here at once, as a stored colour does on the
    // Appearance pane, rather than the account this pane was built with. Read
    // once the save is done: saving another account forgets the old one first.
    const AppSettingsStore &settings = s->profile().settings();
    m_storeConnections.append(connect(
        &settings, &AppSettingsStore::changed, this,
        [this](const QString &key) {
            if (key == Credentials::usernameKey)
                readUsername();
            else if (key == Credentials::hostKey)
                refresh();
        },
        Qt::QueuedConnection));
    readUsername();
}

void AccountPaneModel::readUsername()
{
    BrevantStore *s = store();
    if (!s)
        return;
    // A sign-in here saves the name trimmed; the field keeps it as typed.
    const QString saved = Credentials::username(s->profile().settings());
    if (m_username.trimmed() == saved)
        return;
    assign(m_username, saved, &AccountPaneModel::usernameChanged);
    // A password typed here and the status line were for the account shown
    // before: Connect must not save that password under the new name.
    setPassword(QString());
    setOutcome(QString(), false);
}

AccountPaneModel::~AccountPaneModel()
{
    leave();
}

void AccountPaneModel::refresh()
{
    if (BrevantStore *s = store()) {
        // Signing in on the welcome screen stores a new address and then syncs.
        assign(m_server, Credentials::host(s->profile().settings()).remove(QStringLiteral("https://")),
               &AccountPaneModel::serverChanged);
        if (!m_nameEdited)
            assign(m_displayName, s->studentName(), &AccountPaneModel::displayNameChanged);
    }
    Q_EMIT statusChanged();
}

bool AccountPaneModel::signedIn() const
{
    return store() && store()->isLive();
}

QString AccountPaneModel::statusText() const
{
    return signedIn() ? QStringLiteral("Signed in") : QStringLiteral("Not signed in");
}

QString AccountPaneModel::statusSymbol() const
{
    return signedIn() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle");
}

QString AccountPaneModel::lastSync() const
{
    if (!store())
        return {};
    return store()->lastSyncText();
}

bool AccountPaneModel::syncing() const
{
    return store() && store()->isSyncing();
}

QString AccountPaneModel::connectLabel() const
{
    return syncing() ? QStringLiteral("Connecting\u2026") : QStringLiteral("Connect and Sync");
}

void AccountPaneModel::setUsername(const QString &text)
{
    assign(m_username, text, &AccountPaneModel::usernameChanged);
}

void AccountPaneModel::setPassword(const QString &text)
{
    assign(m_password, text, &AccountPaneModel::passwordChanged);
}

void AccountPaneModel::setDisplayName(const QString &text)
{
    if (assign(m_displayName, text, &AccountPaneModel::displayNameChanged))
        m_nameEdited = true;
}

void AccountPaneModel::connectAndSync()
{
    [](AccountPaneModel *self) -> QCoro::Task<> { co_await self->signIn(); }(this);
}

QCoro::Task<> AccountPaneModel::signIn()
{
    const QPointer<BrevantStore> store = this->store();
    if (!store)
        co_return;
    const QString name = m_username.trimmed();
    if (name.isEmpty()) {
        setOutcome(QStringLiteral("Enter your Genesis username."), true);
        co_return;
    }
    if (!m_password.isEmpty()) {
        // The password is used exactly as typed.
        try {
            store->saveAccount(name, m_password);
        } catch (const Credentials::CredentialError &error) {
            setOutcome(WelcomeModel::keyringFailurePrefix() + error.message(), true);
            co_return;
        }
        setPassword(QString());
    } else if (name != Credentials::username(store->profile().settings())) {
        setOutcome(QStringLiteral("That username has no saved password. Enter the password to connect."), true);
        co_return;
    }

    setOutcome(QStringLiteral("Signing in to Genesis\u2026"), false);
    setLoading(true);
    const QPointer<AccountPaneModel> self(this);
    store->useGenesis();
    // Waits out a sync already running, so success means this account synced.
    const bool synced = co_await store->syncAfterRunning();
    // With the pane gone the outcome is not shown here; a failure stays with
    // the store for the main window's alert.
    if (!self)
        co_return;
    self->setLoading(false);
    if (!store)
        co_return;
    if (const std::optional<QString> failure = store->syncError()) {
        self->setOutcome(*failure, true);
        store->setSyncError(std::nullopt);
    } else if (!synced) {
        // The portal was unreachable while live grades were on screen: the
        // store only raised its banner, which is still no sign-in.
        self->setOutcome(store->genesisDown().value_or(QStringLiteral("The sync did not finish. Try again.")), true);
    } else {
        self->setOutcome(signedInText(), false);
    }
}

void AccountPaneModel::disconnectAccount()
{
    BrevantStore *s = store();
    if (!s)
        return;
    QString saved = Credentials::username(s->profile().settings());
    // The name is forgotten with the first Disconnect: one whose password may have
    // stayed in the keyring is checked again by the next.
    if (saved.isEmpty())
        saved = m_passwordMayStayFor;
    Credentials::forgetAll(s->profile().settings(), s->keyring());
    History::clear(s->profile().dataFolder());
    setPassword(QString());
    setUsername(QString());
    s->signOut();

    // Removing the passwords reports nothing; ask the keyring whether one is still there.
    bool stillThere = false;
    std::optional<QString> unreadable;
    if (!saved.isEmpty()) {
        try {
            const std::optional<QString> left = Credentials::loadPassword(s->keyring(), saved);
            stillThere = left && !left->isEmpty();
        } catch (const Credentials::CredentialError &error) {
            // A locked keyring neither removes the password nor shows whether it is there.
            unreadable = error.message();
        }
    }
    m_passwordMayStayFor = stillThere || unreadable ? saved : QString();
    if (stillThere)
        setOutcome(QStringLiteral("Signed out, but the system keyring still holds the Genesis password for %1. "
                                  "Remove the item \u201CBrevant Genesis\u201D with your keyring app.")
                       .arg(saved),
                   true);
    else if (unreadable)
        setOutcome(passwordMayStayText(saved, *unreadable), true);
    else
        setOutcome(disconnectedText(), false);
}

QString AccountPaneModel::passwordMayStayText(const QString &account, const QString &keyringError)
{
    return QStringLiteral("Signed out, but Brevant couldn't check that the Genesis password for %1 left the system "
                          "keyring, so it may still be there. %2")
        .arg(account, keyringError);
}

void AccountPaneModel::commitDisplayName()
{
    if (store())
        store()->updateStudentName(m_displayName);
    m_nameEdited = false;
}

void AccountPaneModel::leave()
{
    if (m_nameEdited && store())
        store()->updateStudentName(m_displayName);
    m_nameEdited = false;
}
