#pragma once

#include "services/ActivationMonitor.h"

#include <QTimer>

#include <chrono>

// Follows QGuiApplication::applicationStateChanged. Moving the focus from one
// of our windows to another passes briefly through "inactive"; such a blip
// shorter than `debounce` is not an absence, so nothing is emitted for it.
class ApplicationActivationMonitor : public ActivationMonitor
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDebounce{400};

    // Connects to the running QGuiApplication, if there is one.
    explicit ApplicationActivationMonitor(std::chrono::milliseconds debounce = defaultDebounce,
                                          QObject *parent = nullptr);

    // The application's new state (connected to the application's signal).
    void stateChanged(Qt::ApplicationState state);

private:
    QTimer m_settle;
    bool m_away = false;
};
