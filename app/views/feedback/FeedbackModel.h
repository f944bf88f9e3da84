#pragma once

#include "feedback/FeedbackClient.h"
#include "views/ViewModel.h"
#include "views/feedback/FeedbackDraft.h"

#include <QPointer>
#include <QStringList>

#include <functional>

// The Send Feedback page: the chosen kind, the typed message and contact, the
// send and its outcome. Nothing of the form is stored; a new page starts afresh,
// but for the page built once the whole-window lock opens, which takes back the
// form the lock found (held in memory by `draft`).
class FeedbackModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The three kinds in button order, their symbols, and the chosen one's index.
    Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT)
    Q_PROPERTY(QStringList kindSymbols READ kindSymbols CONSTANT)
    Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY formChanged)
    // Both stay as they are while a send runs (the page's fields are read-only then).
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY formChanged)
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY formChanged)
    Q_PROPERTY(bool sent READ sent NOTIFY stateChanged)
    Q_PROPERTY(QString messageHeading READ messageHeading NOTIFY formChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY formChanged)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY formChanged)
    // "<count> / 2000" of the trimmed message, red above the limit.
    Q_PROPERTY(QString counterText READ counterText NOTIFY formChanged)
    Q_PROPERTY(bool overLimit READ overLimit NOTIFY formChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY formChanged)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY stateChanged)
    // The running program's version, "2.1", for the version line a send carries.
    Q_PROPERTY(QString appVersion READ appVersion WRITE setAppVersion NOTIFY appVersionChanged)
    // Keeps the form while the whole-window lock has the page away.
    Q_PROPERTY(FeedbackDraft *draft READ draft WRITE setDraft NOTIFY draftChanged)

public:
    // What a send does; tests hand in their own (the real one posts to the form).
    using Sender = std::function<QCoro::Task<>(FeedbackClient::Kind, QString, QString)>;

    explicit FeedbackModel(QObject *parent = nullptr);

    void setSender(Sender sender) { m_sender = std::move(sender); }

    QStringList kindLabels() const;
    QStringList kindSymbols() const;
    int kindIndex() const { return int(m_kind); }
    void setKindIndex(int index);
    FeedbackClient::Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString contact() const { return m_contact; }
    void setContact(const QString &contact);
    bool sent() const { return m_sent; }
    QString appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &version);
    FeedbackDraft *draft() const { return m_draft; }
    void setDraft(FeedbackDraft *draft);

    QString messageHeading() const;
    QString placeholder() const;
    bool showsPlaceholder() const { return m_message.isEmpty(); }
    QString counterText() const;
    bool overLimit() const;
    bool canSend() const;
    QString sendLabel() const;

    // The send button and Ctrl+Return; does nothing while a send runs or the
    // button is off.
    Q_INVOKABLE void send();
    // "Send Another": the form again, empty message, same kind and contact.
    Q_INVOKABLE void sendAnother();
    // The whole-window lock takes the page away: the form waits in `draft`,
    // with a send still on its way, for the page built once the lock opens.
    Q_INVOKABLE void holdForLock();
    // The page is built, and is the one on screen: the form the lock held
    // comes back, if any.
    Q_INVOKABLE void setUp();

Q_SIGNALS:
    void formChanged();
    void stateChanged();
    void appVersionChanged();
    void draftChanged();
    // A send ended (tests wait on it).
    void sendFinished();

private:
    QCoro::Task<> run(FeedbackClient::Kind kind, QString message, QString contact);
    int trimmedCount() const;
    // A send ended, here or (for a form taken back) on the page before.
    void finishSend(const QString &errorText);

    Sender m_sender;
    FeedbackClient::Kind m_kind = FeedbackClient::Kind::feature;
    QString m_message;
    QString m_contact;
    QString m_appVersion;
    bool m_sent = false;
    QPointer<FeedbackDraft> m_draft;
    // The send of the page before, taken back with its form, has not ended.
    QMetaObject::Connection m_earlierSend;
};
