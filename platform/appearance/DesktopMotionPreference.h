#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

// Whether the desktop asks for less motion, read from the desktop portal's
// setting org.gnome.desktop.interface enable-animations (false asks for less)
// and followed while the program runs. Without a session bus, a portal or the
// setting, nothing is reduced.
class DesktopMotionPreference : public QObject
{
    Q_OBJECT
public:
    // How long the first read may take before the portal counts as absent.
    static constexpr int callTimeoutMs = 1000;

    // Reads the setting once, then listens for its changes on `connection`.
    explicit DesktopMotionPreference(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                     QObject *parent = nullptr);

    bool reduceMotion() const { return m_reduceMotion; }

    // The portal's value, however deeply wrapped in variants: only a boolean
    // false asks for reduced motion.
    static bool reducesMotion(const QVariant &portalValue);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void setReduceMotion(bool value);

    QDBusConnection m_connection;
    bool m_reduceMotion = false;
};
