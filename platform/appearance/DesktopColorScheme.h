#pragma once

#include "appearance/ColorSchemePreference.h"

#include <QDBusConnection>
#include <QDBusVariant>

// The desktop's light or dark preference, read from the desktop portal's
// setting org.freedesktop.appearance color-scheme and followed while the
// program runs. Without a session bus or a portal there is no preference.
class DesktopColorScheme : public ColorSchemePreference
{
    Q_OBJECT
public:
    enum class Preference { none, dark, light };

    // How long the portal may take to answer the first read; it is awaited off
    // the caller's path, so a slow portal only delays the switch.
    static constexpr int callTimeoutMs = 1000;

    // Asks for the preference (none until the portal answers), then follows its
    // changes on `connection`.
    explicit DesktopColorScheme(const QDBusConnection &connection = QDBusConnection::sessionBus(),
                                QObject *parent = nullptr);

    Preference preference() const { return m_preference; }
    bool prefersDark() const override { return m_preference == Preference::dark; }

    // The portal's value: 1 prefers dark, 2 prefers light, anything else none.
    static Preference fromPortalValue(uint value);

    // Whether the first read has been answered (or given up on).
    bool hasAnswered() const { return m_answered; }

Q_SIGNALS:
    // The first read ended, with or without a value.
    void answered();

private Q_SLOTS:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void setPreference(Preference preference);

    QDBusConnection m_connection;
    bool m_answered = false;
    bool m_changedBeforeAnswer = false;
    Preference m_preference = Preference::none;
};
