#pragma once

#include <QObject>

#include <memory>

// Whether the desktop prefers a dark appearance, followed while the program
// runs; "follow the system" reads it. Tests hand in one they set themselves.
class ColorSchemePreference : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool prefersDark() const = 0;

    // The desktop's own preference, read through its portal on the session bus.
    static std::unique_ptr<ColorSchemePreference> system();

Q_SIGNALS:
    void changed();
};
