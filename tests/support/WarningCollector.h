#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Collects every warning (and worse) logged while it lives, still passing each
// message on to the handler it replaced. Only one may live at a time.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    const QStringList &warnings() const;
    // The warnings one per line, for a failure message.
    std::string text() const;

    // Only the warnings QML or its JavaScript raised: a whole-app run may also
    // hear from the desktop, which is not the views' fault.
    const QStringList &qmlWarnings() const;
    std::string qmlText() const;
};
