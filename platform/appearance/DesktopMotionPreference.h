#pragma once

#include "appearance/MotionPreference.h"

#include <QDBusConnection>
#include <QDBusVariant>

// Whether the desktop asks for less motion, read from the desktop portal's
// setting org.gnome.desktop.interface enable-animations (false asks for less)
// and followed while the program runs. Without a session bus, a portal or the
// setting, nothing is reduced.
class DesktopMotionPreference : public MotionPreference
{
    Q_OBJECT
public:
    // How long the portal may take to answer the first read; it is awaited off
    // the caller's path, so a slow portal only delays the switch.
    static constexpr int callTimeoutMs = 1000;

    // Asks for the setting (nothing is reduced until the portal answers), then
    // follows its changes on `connection`.
    explicit DesktopMotionPreference(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                     QObject *parent = nullptr);

    bool reduceMotion() const override { return m_reduceMotion; }

    // The portal's value, however deeply wrapped in variants: only a boolean
    // false asks for reduced motion.
    static bool reducesMotion(const QVariant &portalValue);

    // Whether the first read has been answered (or given up on).
    bool hasAnswered() const { return m_answered; }

Q_SIGNALS:
    // The first read ended, with or without a value.
    void answered();

private Q_SLOTS:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void setReduceMotion(bool value);

    QDBusConnection m_connection;
    bool m_answered = false;
    bool m_changedBeforeAnswer = false;
    bool m_reduceMotion = false;
};
