#pragma once

#include <QObject>

#include <memory>

// Whether the desktop asks programs for less motion, followed while the program
// runs. Tests hand in one they set themselves.
class MotionPreference : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool reduceMotion() const = 0;

    // The desktop's own setting, read through its portal on the session bus.
    static std::unique_ptr<MotionPreference> system();

Q_SIGNALS:
    void changed();
};
