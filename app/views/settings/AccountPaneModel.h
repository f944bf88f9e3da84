#pragma once

#include "views/ViewModel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Account pane: whether live portal data shows, which portal server the
// program talks to, the sign-in with its one status line, disconnecting, and
// the name the Dashboard greets the student with.
class AccountPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY statusChanged)
    Q_PROPERTY(QString school READ school CONSTANT)
    Q_PROPERTY(QString server READ server NOTIFY serverChanged)
    Q_PROPERTY(QString lastSync READ lastSync NOTIFY statusChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY statusChanged)
    Q_PROPERTY(QString connectLabel READ connectLabel NOTIFY statusChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY displayNameChanged)

public:
    // With each store set, the username field starts with that profile's saved
    // username, and takes it again whenever it is saved or forgotten.
    explicit AccountPaneModel(QObject *parent = nullptr);
    // Leaving the pane keeps an edited display name (see leave()).
    ~AccountPaneModel() override;

    bool signedIn() const;
    QString statusText() const;
    QString statusSymbol() const;
    QString school() const { return QStringLiteral("Caldmoor (CVR)"); }
    QString server() const { return m_server; }
    QString lastSync() const;
    bool syncing() const;
    QString connectLabel() const;

    QString username() const { return m_username; }
    void setUsername(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    QString displayName() const { return m_displayName; }
    // A typed name; until one is typed the field follows the store's name.
    void setDisplayName(const QString &text);

    // Saves the account (when a password is typed), switches the store to the
    // portal and syncs, reporting each step in the status line (errorMessage,
    // else notice); `loading` while it signs in. Success is reported only
    // when this sign-in's own sync succeeded.
    QCoro::Task<> signIn();
    // "Connect and Sync" and Return in the password field: starts signIn().
    Q_INVOKABLE void connectAndSync();
    // Forgets every saved portal login and the grade history, empties both
    // fields and signs the store out. Says "Disconnected." only when the keyring
    // shows the password gone; when it cannot be read (locked), passwordMayStayText.
    Q_INVOKABLE void disconnectAccount();
    // Return in the display-name field: renames the student in the data on screen.
    Q_INVOKABLE void commitDisplayName();
    // The pane goes away: a display name typed here renames the student; an
    // untouched field changes nothing, so a sign-in or disconnect made here
    // keeps the name its new data brings.
    void leave();

    static QString signedInText() { return QStringLiteral("Connected. Gradebook synced from Genesis."); }
    static QString disconnectedText()
    {
        return QStringLiteral("Disconnected. No Genesis account is saved on this computer.");
    }
    // The signed-out line while the keyring cannot say whether `account`'s password
    // is gone; `keyringError` is its "System keyring error N: ..." text.
    static QString passwordMayStayText(const QString &account, const QString &keyringError);

Q_SIGNALS:
    void statusChanged();
    void serverChanged();
    void usernameChanged();
    void passwordChanged();
    void displayNameChanged();

protected:
    void refresh() override;

private:
    // Follows the store's status and the saved account of its profile, of the
    // store set now only: the username field and (through refresh()) the
    // address show what is saved whoever saved it.
    void readAccount();
    // The saved username replaces what the username field shows, and a
    // password typed for the one shown before goes with it.
    void readUsername();

    QString m_server;
    QString m_username;
    QString m_password;
    QString m_displayName;
    bool m_nameEdited = false;
    // The account whose password the last Disconnect may have left in the keyring.
    QString m_passwordMayStayFor;
    QList<QMetaObject::Connection> m_storeConnections;
};
