#pragma once

#include "feedback/FeedbackClient.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The Send Feedback form as the whole-window lock found it when it took the
// page away, kept in memory only for the page built once the lock opens. One
// object for the program, so it outlives the page; one form at a time.
class FeedbackDraft : public QObject
{
    Q_OBJECT
    // QML reaches the one object as the singleton FeedbackDraft.
    QML_ANONYMOUS

public:
    struct Form {
        FeedbackClient::Kind kind = FeedbackClient::Kind::feature;
        QString message;
        QString contact;
        // A send was on its way; its outcome lands here, or reaches the page
        // that took the form through `sendEnded`.
        bool sending = false;
        bool sent = false;
        QString errorText;
        // The store's account generation the form was written under.
        quint64 account = 0;
    };

    explicit FeedbackDraft(QObject *parent = nullptr);

    // The newest page built is the one on screen; an older one may still be
    // fading out, and only the one on screen holds its form.
    void built(const QObject *page) { m_onScreen = page; }
    bool onScreen(const QObject *page) const { return page && m_onScreen == page; }

    void hold(Form form) { m_held = std::move(form); }
    // The held form, once; none when nothing is held or it was written under
    // another account than `account`.
    std::optional<Form> take(quint64 account);
    // A send whose page the lock took away ended, `errorText` empty on success.
    void endSend(const QString &errorText);
    // The student went to another page: the held form goes, as a page left
    // always takes its form with it, and the page left, though it may still
    // be fading out when the lock closes, holds nothing.
    void drop()
    {
        m_held.reset();
        m_onScreen = nullptr;
    }

Q_SIGNALS:
    // A send that was on its way when its form was taken back ended.
    void sendEnded(const QString &errorText);

private:
    std::optional<Form> m_held;
    QPointer<const QObject> m_onScreen;
};
