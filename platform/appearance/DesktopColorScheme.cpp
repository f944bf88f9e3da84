/*
 * Turns the portal's color-scheme setting into a Preference and announces when it changes. The
 * constructor starts one asynchronous read and subscribes to later changes; both paths convert the
 * value with numberIn() and fromPortalValue() and end in setPreference(). m_answered and
 * m_changedBeforeAnswer settle which path wins when they overlap.
 */
#include "appearance/DesktopColorScheme.h"

#include "appearance/PortalSettings.h"

namespace {

const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

uint numberIn(const QVariant &value)
{
    bool ok = false;
    const uint result = value.toUInt(&ok);
    // A value that is not a number becomes 0, which fromPortalValue() maps to none.
    return ok ? result : 0;
}

} // namespace

std::unique_ptr<ColorSchemePreference> ColorSchemePreference::system()
{
    return std::make_unique<DesktopColorScheme>(QDBusConnection::sessionBus());
}

DesktopColorScheme::DesktopColorScheme(const QDBusConnection &connection, QObject *parent)
    : ColorSchemePreference(parent), m_connection(connection)
{
    // The answer arrives later; until then the default holds. A change the
    // portal announced meanwhile is newer than that answer and wins.
    PortalSettings::readLater(m_connection, kNamespace, kKey, callTimeoutMs, this,
                              [this](std::optional<QVariant> value) {
                                  m_answered = true;
                                  if (value && !m_changedBeforeAnswer)
                                      setPreference(fromPortalValue(numberIn(*value)));
                                  Q_EMIT answered();
                              });
    PortalSettings::watch(m_connection, this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

DesktopColorScheme::Preference DesktopColorScheme::fromPortalValue(uint value)
{
    switch (value) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::none;
    }
}

void DesktopColorScheme::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    if (ns != kNamespace || key != kKey)
        return;
    // True only for a change that arrives before the first answer; the callback then drops its
    // value but still emits answered().
    m_changedBeforeAnswer = !m_answered;
    setPreference(fromPortalValue(numberIn(PortalSettings::unwrap(value.variant()))));
}

void DesktopColorScheme::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    // Stored before the signal, so a slot calling prefersDark() sees the new value. Going from
    // none to light also emits, though prefersDark() stays false.
    m_preference = preference;
    Q_EMIT changed();
}
