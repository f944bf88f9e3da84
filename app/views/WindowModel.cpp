#include "views/WindowModel.h"

#include "settings/AppSettings.h"
#include "views/WindowRules.h"

#include <QVariantMap>

using Screen = Navigator::Screen;

WindowModel::WindowModel(QObject *parent)
    : QObject(parent)
{
    connect(this, &WindowModel::inputsChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::settingsChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::navigatorChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::lockChanged, this, &WindowModel::changed);
    connect(&AppSettings::defaults(), &AppSettingsStore::changed, this, &WindowModel::settingChanged);
}

void WindowModel::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    if (m_navigator)
        disconnect(m_navigator, nullptr, this, nullptr);
    m_navigator = navigator;
    if (m_navigator) {
        connect(m_navigator, &Navigator::screenChanged, this, &WindowModel::screenChanged);
        connect(m_navigator, &Navigator::openCourseChanged, this, &WindowModel::changed);
    }
    Q_EMIT navigatorChanged();
}

void WindowModel::setLock(AppLock *lock)
{
    if (m_lock == lock)
        return;
    if (m_lock)
        disconnect(m_lock, nullptr, this, nullptr);
    m_lock = lock;
    if (m_lock)
        connect(m_lock, &AppLock::lockedChanged, this, &WindowModel::changed);
    Q_EMIT lockChanged();
}

void WindowModel::screenChanged()
{
    // A new page closes the course page that was open over the old one.
    m_navigator->setOpenCourse(std::nullopt);
    Q_EMIT changed();
}

void WindowModel::settingChanged(const QString &key)
{
    if (key != AppSettings::Key::hiddenScreens && key != AppSettings::Key::hideGrades
        && key != AppSettings::Key::compact && key != AppSettings::Key::lockScope)
        return;
    if (key == AppSettings::Key::hiddenScreens && m_navigator
        && !WindowRules::visibleScreens(hiddenScreens()).contains(m_navigator->screen()))
        m_navigator->setScreen(Screen::today);
    Q_EMIT settingsChanged();
}

QString WindowModel::hiddenScreens() const
{
    return AppSettings::stringValue(AppSettings::Key::hiddenScreens);
}

bool WindowModel::hideGrades() const
{
    return AppSettings::boolValue(AppSettings::Key::hideGrades, false);
}

bool WindowModel::compact() const
{
    return AppSettings::boolValue(AppSettings::Key::compact, false);
}

bool WindowModel::courseOpen() const
{
    return m_navigator && m_navigator->openCourse().has_value();
}

int WindowModel::badge(Screen screen) const
{
    if (screen == Screen::assignments)
        return m_missingCount;
    if (screen == Screen::homework)
        return m_homeworkDueCount;
    return 0;
}

QVariantList WindowModel::menuRows() const
{
    QVariantList rows;
    for (Screen screen : WindowRules::visibleScreens(hiddenScreens())) {
        if (screen == Screen::settings)
            continue;
        rows.append(QVariantMap{{QStringLiteral("screen"), Navigator::toString(screen)},
                                {QStringLiteral("title"), Navigator::title(screen)},
                                {QStringLiteral("symbol"), Navigator::symbol(screen)},
                                {QStringLiteral("badge"), badge(screen)}});
    }
    return rows;
}

QString WindowModel::selectedScreen() const
{
    return m_navigator ? Navigator::toString(m_navigator->screen()) : QString();
}

void WindowModel::select(const QString &screen)
{
    if (!m_navigator)
        return;
    if (auto value = Navigator::screenFromString(screen))
        m_navigator->setScreen(*value);
}

QString WindowModel::title() const
{
    return m_navigator ? WindowRules::windowTitle(m_navigator->screen(), m_navigator->openCourse()) : QString();
}

QString WindowModel::subtitle() const
{
    return WindowRules::windowSubtitle(m_isDemo, m_isLive);
}

QString WindowModel::pageIdentity() const
{
    return m_navigator ? WindowRules::pageIdentity(m_navigator->screen(), m_navigator->openCourse()) : QString();
}

bool WindowModel::covered() const
{
    if (!m_navigator || assistantLocked())
        return false;
    return WindowRules::gradesCovered(hideGrades(), m_gradesRevealed,
                                      WindowRules::showsGrades(m_navigator->screen(), courseOpen()));
}

bool WindowModel::assistantLocked() const
{
    if (!m_navigator || !m_lock)
        return false;
    return WindowRules::assistantLocked(m_navigator->screen(), courseOpen(), m_lock->locked(), AppLock::scope());
}

QString WindowModel::banner() const
{
    switch (WindowRules::bannerFor(m_isDemo, !m_genesisDown.isNull() && m_genesisDown.isValid())) {
    case WindowRules::Banner::demo:
        return QStringLiteral("demo");
    case WindowRules::Banner::portalDown:
        return QStringLiteral("portalDown");
    case WindowRules::Banner::none:
        break;
    }
    return QStringLiteral("none");
}

bool WindowModel::showsHideGradesButton() const
{
    return hideGrades() && m_gradesRevealed;
}

bool WindowModel::showsSyncButton() const
{
    return !m_isDemo;
}

QString WindowModel::footerTitle() const
{
    if (m_isDemo)
        return QStringLiteral("Sample data");
    if (m_isLive)
        return QStringLiteral("Live Genesis data");
    return QStringLiteral("Not signed in");
}

QString WindowModel::footerSymbol() const
{
    return !m_isDemo && m_isLive ? QStringLiteral("antenna.radiowaves.left.and.right") : QStringLiteral("shippingbox");
}

bool WindowModel::footerLive() const
{
    return !m_isDemo && m_isLive;
}

QString WindowModel::footerStatus() const
{
    if (m_isDemo)
        return QStringLiteral("A made-up student");
    if (!m_lastSyncMessage.isNull() && m_lastSyncMessage.isValid())
        return m_lastSyncMessage.toString();
    return m_lastSync;
}

QString WindowModel::genesisDownText() const
{
    return m_genesisDown.toString();
}
