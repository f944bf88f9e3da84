#include "AboutPaneModel.h"

#include "views/settings/NotificationsPaneModel.h"
#include "views/whatsnew/WhatsNew.h"

#include <QGuiApplication>

AboutPaneModel::AboutPaneModel(QObject *parent)
    : ViewModel(parent)
{
}

void AboutPaneModel::setNotifications(NotificationManager *manager)
{
    if (manager == m_notifications)
        return;
    m_notifications = manager;
    Q_EMIT objectsChanged();
}

void AboutPaneModel::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    Q_EMIT objectsChanged();
}

void AboutPaneModel::setWindow(QWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    Q_EMIT objectsChanged();
}

QString AboutPaneModel::whatsNewTitle() const
{
    return QStringLiteral("What's new in ") + WhatsNew::currentVersion();
}

void AboutPaneModel::showWhatsNew()
{
    if (navigator())
        navigator()->setShowingWhatsNew(true);
    showMainWindow();
}

void AboutPaneModel::openReport()
{
    if (navigator())
        navigator()->setShowingReport(true);
    showMainWindow();
}

void AboutPaneModel::openFeedback()
{
    if (navigator()) {
        navigator()->setOpenCourse(std::nullopt);
        navigator()->setScreen(Navigator::Screen::Feedback);
    }
    showMainWindow();
}

void AboutPaneModel::showMainWindow()
{
    if (m_embedded)
        return;
    QWindow *own = m_window;
    QWindow *main = nullptr;
    for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
        if (candidate != own && candidate->isVisible() && candidate->type() == Qt::Window) {
            main = candidate;
            break;
        }
    }
    // Closing the settings window may take this pane with it: nothing of the
    // model is touched after it.
    if (own)
        own->close();
    if (main) {
        main->raise();
        main->requestActivate();
    }
}

void AboutPaneModel::resetAll()
{
    if (!settings())
        return;
    // The colours follow the theme and page colour as the reset removes them.
    settings()->resetAll();
    QFuture<bool> written = settings()->store().lastWrite();
    if (BrevantStore *s = store()) {
        s->recomputeGPA();
        NotificationsPaneModel::reschedule(m_notifications, s);
    }
    setErrorMessage(QString());
    assign(m_didReset, true, &AboutPaneModel::didResetChanged);
    // The defaults are in use at once; whether the next start has them too is known
    // only once the writer's thread is done with the settings file.
    written.then(this, [this](bool landed) {
        if (landed)
            return;
        assign(m_didReset, false, &AboutPaneModel::didResetChanged);
        setErrorMessage(notResetMessage);
    });
}

const QString AboutPaneModel::notResetMessage = QStringLiteral(
    "Couldn't save the reset in Brevant's settings file, so your old settings come back when Brevant starts again. "
    "Try again.");
