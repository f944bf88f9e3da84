/*
 * Turns Qt's application state into left and came-back signals, waiting out short losses of focus
 * with a single-shot timer. m_away is set only when that timer fires, so becameActive() is emitted
 * only after a resignedActive().
 */
#include "services/ApplicationActivationMonitor.h"

#include <QGuiApplication>

ApplicationActivationMonitor::ApplicationActivationMonitor(std::chrono::milliseconds debounce,
                                                           QObject *parent)
    : ActivationMonitor(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(debounce);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_away = true;
        Q_EMIT resignedActive();
    });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &ApplicationActivationMonitor::stateChanged);
}

void ApplicationActivationMonitor::stateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        if (m_settle.isActive()) {
            // Back before the absence settled: focus only moved between our windows.
            m_settle.stop();
        } else if (m_away) {
            m_away = false;
            Q_EMIT becameActive();
        }
        return;
    }
    // A further inactive state neither restarts a running timer nor reports a second absence, so
    // the wait counts from the first loss of focus.
    if (!m_away && !m_settle.isActive())
        m_settle.start();
}
