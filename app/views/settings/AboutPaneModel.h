#pragma once

#include "services/NotificationManager.h"
#include "views/ViewModel.h"

#include <QPointer>
#include <QString>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The About pane: the program's name and version, the buttons that open the
// What's New sheet, the parent report and the Send Feedback page in the main
// window, and resetting every setting. In the separate settings window those
// buttons close it and bring the main window forward; embedded they only
// raise the main window's flags.
class AboutPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationManager *notifications READ notifications WRITE setNotifications NOTIFY objectsChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY objectsChanged)
    // The window the pane shows in: the one to close before the main window comes forward.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY objectsChanged)
    Q_PROPERTY(QString whatsNewTitle READ whatsNewTitle CONSTANT)
    Q_PROPERTY(bool didReset READ didReset NOTIFY didResetChanged)

public:
    explicit AboutPaneModel(QObject *parent = nullptr);

    NotificationManager *notifications() const { return m_notifications; }
    void setNotifications(NotificationManager *manager);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    QString whatsNewTitle() const;
    bool didReset() const { return m_didReset; }

    Q_INVOKABLE void showWhatsNew();
    Q_INVOKABLE void openReport();
    Q_INVOKABLE void openFeedback();
    // Puts every resettable setting back to its default (account, goals and
    // the What's New marker stay), follows the system appearance again, lifts
    // the lock, recomputes both GPAs and, outside the demo, reschedules the
    // block reminders. `didReset` says it is done, until the settings file turns out
    // not to have been written: then `errorMessage` is notResetMessage.
    Q_INVOKABLE void resetAll();
    static const QString notResetMessage;
    // Unless embedded: closes the pane's window and brings the first visible
    // other top-level window (the main window) to the front.
    void showMainWindow();

Q_SIGNALS:
    void objectsChanged();
    void didResetChanged();

private:
    QPointer<NotificationManager> m_notifications;
    QPointer<QWindow> m_window;
    bool m_embedded = false;
    bool m_didReset = false;
};
