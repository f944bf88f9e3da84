/*
 * Keeps a reduce-motion flag in step with the desktop's enable-animations setting, which has the
 * opposite sense. A first asynchronous read and later change signals both pass through
 * reducesMotion() to setReduceMotion(), which emits changed() only when the flag differs. A change
 * that comes before the read's answer makes the callback ignore that answer.
 */
#include "appearance/DesktopMotionPreference.h"

#include "appearance/PortalSettings.h"

namespace {

const QString kNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString kKey = QStringLiteral("enable-animations");

} // namespace

std::unique_ptr<MotionPreference> MotionPreference::system()
{
    return std::make_unique<DesktopMotionPreference>(QDBusConnection::sessionBus());
}

DesktopMotionPreference::DesktopMotionPreference(const QDBusConnection &connection, QObject *parent)
    : MotionPreference(parent), m_connection(connection)
{
    // The answer arrives later; until then the default holds. A change the
    // portal announced meanwhile is newer than that answer and wins.
    PortalSettings::readLater(m_connection, kNamespace, kKey, callTimeoutMs, this,
                              [this](std::optional<QVariant> value) {
                                  m_answered = true;
                                  if (value && !m_changedBeforeAnswer)
                                      setReduceMotion(reducesMotion(*value));
                                  Q_EMIT answered();
                              });
    PortalSettings::watch(m_connection, this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

bool DesktopMotionPreference::reducesMotion(const QVariant &portalValue)
{
    const QVariant value = PortalSettings::unwrap(portalValue);
    // Only a real boolean false asks for less motion: true gives false, and so does a value of
    // another type, such as the number 0.
    return value.userType() == QMetaType::Bool && !value.toBool();
}

void DesktopMotionPreference::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    if (ns != kNamespace || key != kKey)
        return;
    m_changedBeforeAnswer = !m_answered;
    setReduceMotion(reducesMotion(value.variant()));
}

void DesktopMotionPreference::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    // Set first, so the signal goes out with the new value already in place.
    m_reduceMotion = value;
    Q_EMIT changed();
}
