#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

// The desktop's light or dark preference, read from the desktop portal's
// setting org.freedesktop.appearance color-scheme and followed while the
// program runs. Without a session bus or a portal there is no preference.
class DesktopColorScheme : public QObject
{
    Q_OBJECT
public:
    enum class Preference { none, dark, light };

    // How long the first read may take before the portal counts as absent.
    static constexpr int callTimeoutMs = 1000;

    // Reads the preference once, then listens for its changes on `connection`.
    explicit DesktopColorScheme(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                QObject *parent = nullptr);

    Preference preference() const { return m_preference; }
    bool prefersDark() const { return m_preference == Preference::dark; }

    // The portal's value: 1 prefers dark, 2 prefers light, anything else none.
    static Preference fromPortalValue(uint value);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void setPreference(Preference preference);

    QDBusConnection m_connection;
    Preference m_preference = Preference::none;
};
