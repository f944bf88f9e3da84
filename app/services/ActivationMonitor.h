#pragma once

#include <QObject>

// Tells when the program stops and starts being the application the user is
// working in. Tests emit the signals themselves.
class ActivationMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The user went to another application (or the screen locked).
    void resignedActive();
    // The user came back after a resignedActive().
    void becameActive();
};
