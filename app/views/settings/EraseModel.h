#pragma once

#include "services/AskSession.h"
#include "services/DesktopServices.h"
#include "services/GeminiAccess.h"
#include "services/NotificationManager.h"
#include "views/ViewModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The erase-everything sheet: the typed confirmation, the Cloud Drive option
// and the erase itself. The erase first quiets everything that could write
// again (a running sync, an assistant answer, the reminder list kept in the
// program folder), then removes the secrets, files and settings, then quits.
// When a folder, the settings file or a secret in the keyring stays, it does not
// quit: `errorMessage` names what is left (notErasedMessage) and the button works again.
class EraseModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationManager *notifications READ notifications WRITE setNotifications NOTIFY notificationsChanged)
    // Removes the program's folders.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    // Its answer under way is stopped before the files go.
    Q_PROPERTY(AskSession *session READ session WRITE setSession NOTIFY sessionChanged)
    // Forgets the Gemini key.
    Q_PROPERTY(GeminiAccess *gemini READ gemini WRITE setGemini NOTIFY geminiChanged)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY changed)
    Q_PROPERTY(bool includeBackups READ includeBackups WRITE setIncludeBackups NOTIFY changed)
    Q_PROPERTY(bool canErase READ canErase NOTIFY changed)
    Q_PROPERTY(QString backupNote READ backupNote NOTIFY changed)
    Q_PROPERTY(bool erasing READ erasing NOTIFY changed)

public:
    struct Seams {
        // Ends the program once everything is erased.
        std::function<void()> quit;
        // Stops an assistant answer under way, so it saves no chat afterwards;
        // by default the session's.
        std::function<void()> cancelAssistant;
    };

    explicit EraseModel(QObject *parent = nullptr);

    void setSeams(Seams seams) { m_seams = std::move(seams); }

    NotificationManager *notifications() const { return m_notifications; }
    void setNotifications(NotificationManager *notifications);
    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);
    AskSession *session() const { return m_session; }
    void setSession(AskSession *session);
    GeminiAccess *gemini() const { return m_gemini; }
    void setGemini(GeminiAccess *gemini);

    QString typed() const { return m_typed; }
    void setTyped(const QString &typed);
    bool includeBackups() const { return m_includeBackups; }
    void setIncludeBackups(bool include);
    // Exactly "DELETE": no trimming, no case folding.
    bool canErase() const;
    QString backupNote() const;
    bool erasing() const { return m_erasing; }

    // "Delete Everything": starts the erase when the word is typed.
    Q_INVOKABLE void erase();
    // The erase itself; returns after quit was asked for, or once it is known
    // that something stayed. Without the desktop's services nothing is erased.
    // It finishes even when the model goes while it waits; only then is what
    // stayed named nowhere (and Brevant still does not quit).
    QCoro::Task<> eraseNow();
    // What the sheet says when the folders, files or keyring secrets `left` could not
    // be removed; `keyringError` is the keyring's reason, when it gave one.
    static QString notErasedMessage(const QStringList &left, const QString &keyringError = {});

    // The Cloud Drive folder of the program ("Cloud Drive/Brevant"), mirror or not.
    QString cloudFolder() const;

Q_SIGNALS:
    void notificationsChanged();
    void desktopChanged();
    void sessionChanged();
    void geminiChanged();
    void changed();

private:
    Seams m_seams;
    QPointer<NotificationManager> m_notifications;
    QPointer<DesktopServices> m_desktop;
    QPointer<AskSession> m_session;
    QPointer<GeminiAccess> m_gemini;
    QString m_typed;
    bool m_includeBackups = false;
    bool m_erasing = false;
    // The account whose password an earlier erase could not see go.
    QString m_passwordMayStayFor;
};
