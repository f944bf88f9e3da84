#pragma once

#include "PaneRows.h"
#include "ai/ChatStore.h"
#include "services/DesktopServices.h"
#include "views/ViewModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The Chats & Storage pane: the chat figures, the Cloud Drive backup, the
// clean-up actions with their confirmations, export and import. The figures
// are read when the pane is given its store (whose clock dates the clean-up),
// after every change it makes, when another account is saved and whenever the
// store's chats change elsewhere (a chat asked, deleted or restored on the Ask
// page, a clean-up in the other settings view); the backup row follows the
// backup setting whoever turns it. Each change it makes to the saved chats is
// announced once through `chatsChanged`.
class ChatsPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // How many of the oldest chats to remove; -1 is a custom count.
    Q_PROPERTY(OptionList *oldestChoices READ oldestChoices CONSTANT)
    // The days since a chat was last used before its photos may go.
    Q_PROPERTY(OptionList *photoAges READ photoAges CONSTANT)
    // The days Recently Deleted keeps a chat; 0 keeps it until emptied.
    Q_PROPERTY(OptionList *deletedKeepDays READ deletedKeepDays CONSTANT)
    // The months unused after which chats are cleaned up; 0 never.
    Q_PROPERTY(OptionList *cleanupAges READ cleanupAges CONSTANT)
    // The file windows and the file manager.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    Q_PROPERTY(bool statsReady READ statsReady NOTIFY statsChanged)
    Q_PROPERTY(QString chatsText READ chatsText NOTIFY statsChanged)
    Q_PROPERTY(QString spaceText READ spaceText NOTIFY statsChanged)
    Q_PROPERTY(QString photosText READ photosText NOTIFY statsChanged)
    Q_PROPERTY(QString deletedText READ deletedText NOTIFY statsChanged)
    Q_PROPERTY(bool canEmptyDeleted READ canEmptyDeleted NOTIFY statsChanged)
    Q_PROPERTY(bool canDeleteAll READ canDeleteAll NOTIFY statsChanged)
    Q_PROPERTY(bool cloudDriveAvailable READ cloudDriveAvailable NOTIFY statsChanged)
    Q_PROPERTY(bool backupRowShown READ backupRowShown NOTIFY statsChanged)
    Q_PROPERTY(int oldestCount READ oldestCount WRITE setOldestCount NOTIFY previewChanged)
    Q_PROPERTY(int customCount READ customCount WRITE setCustomCount NOTIFY previewChanged)
    Q_PROPERTY(int photoDays READ photoDays WRITE setPhotoDays NOTIFY previewChanged)
    Q_PROPERTY(ChatPreviewList *preview READ preview CONSTANT)
    Q_PROPERTY(int previewCount READ previewCount NOTIFY previewChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY previewChanged)
    Q_PROPERTY(QString freesText READ freesText NOTIFY previewChanged)
    Q_PROPERTY(QString moveLabel READ moveLabel NOTIFY previewChanged)
    Q_PROPERTY(QString photoSummary READ photoSummary NOTIFY previewChanged)
    Q_PROPERTY(bool canRemovePhotos READ canRemovePhotos NOTIFY previewChanged)

public:
    enum class Action { DeleteOldest, StripPhotos, EmptyDeleted, DeleteAll };
    Q_ENUM(Action)

    explicit ChatsPaneModel(QObject *parent = nullptr);
    OptionList *oldestChoices() { return &m_oldestChoices; }
    OptionList *photoAges() { return &m_photoAges; }
    OptionList *deletedKeepDays() { return &m_deletedKeepDays; }
    OptionList *cleanupAges() { return &m_cleanupAges; }

    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);

    bool statsReady() const { return m_stats.has_value(); }
    QString chatsText() const;
    QString spaceText() const;
    QString photosText() const;
    QString deletedText() const;
    bool canEmptyDeleted() const { return m_stats && m_stats->deleted > 0; }
    bool canDeleteAll() const { return m_stats && m_stats->chats > 0; }
    bool cloudDriveAvailable() const;
    bool backupRowShown() const;

    int oldestCount() const { return m_oldestCount; }
    void setOldestCount(int count);
    int customCount() const { return m_customCount; }
    // Kept within 1 to 1000.
    void setCustomCount(int count);
    int photoDays() const { return m_photoDays; }
    void setPhotoDays(int days);
    // The custom count while "Custom" (-1) is chosen, else the chosen count.
    int count() const { return m_oldestCount == -1 ? m_customCount : m_oldestCount; }

    ChatPreviewList *preview() { return &m_preview; }
    int previewCount() const { return int(m_previewChats.size()); }
    QString moreText() const;
    QString freesText() const;
    QString moveLabel() const;
    QString photoSummary() const;
    bool canRemovePhotos() const { return !m_photoChats.isEmpty(); }

    // "as long as you like", or "30 days".
    QString retentionText() const;
    Q_INVOKABLE QString confirmTitle(Action action) const;
    Q_INVOKABLE QString confirmMessage(Action action) const;
    Q_INVOKABLE QString confirmButton(Action action) const;
    // Runs a confirmed action and reports it.
    Q_INVOKABLE void confirm(Action action);

    // The backup switch: stores it; turning it on fills the backup first.
    Q_INVOKABLE void setBackup(bool on);
    Q_INVOKABLE void exportChats();
    Q_INVOKABLE void importChats();
    Q_INVOKABLE void revealChats();
    Q_INVOKABLE void revealBackup();

    // "Brevant Chats 2025-02-01.json": the date in UTC.
    static QString exportFileName(const QDateTime &now);

Q_SIGNALS:
    void desktopChanged();
    void statsChanged();
    void previewChanged();
    // The saved chats were changed here: an open assistant reloads its lists.
    void chatsChanged();

protected:
    void refresh() override;

private:
    void refreshStats();
    void refreshPreview();
    // The outcome of a chat action, after which the figures and lists are read again.
    void done(const QString &text, bool isError = false);

    QPointer<DesktopServices> m_desktop;
    // This pane is changing the chats itself: it reads them again once done, not
    // at each step the store tells of.
    bool m_changing = false;
    // Another account saved, and a sign-out, in the other settings view; the
    // store's chats changed.
    QMetaObject::Connection m_accountConnection;
    QMetaObject::Connection m_signOutConnection;
    QMetaObject::Connection m_chatsConnection;
    std::optional<ChatStore::Stats> m_stats;
    int m_oldestCount = 10;
    int m_customCount = 10;
    int m_photoDays = 90;
    // The backup switch the backup row last showed.
    bool m_backupOn = false;
    QList<SavedChat> m_previewChats;
    QList<SavedChat> m_photoChats;
    ChatPreviewList m_preview;
    OptionList m_oldestChoices;
    OptionList m_photoAges;
    OptionList m_deletedKeepDays;
    OptionList m_cleanupAges;
};
