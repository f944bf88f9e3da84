#include "views/window/WindowModel.h"

#include "data/Onboarding.h"
#include "settings/Profile.h"
#include "views/whatsnew/WhatsNew.h"
#include "views/Rebind.h"
#include "views/window/WindowRules.h"

using Screen = Navigator::Screen;

WindowModel::WindowModel(QObject *parent)
    : QObject(parent)
    , m_menuRows(new SidebarRowsModel(this))
{
    // Every change of the window's inputs may move a badge or hide a screen;
    // the rows model reports only what really changed.
    connect(this, &WindowModel::changed, this, &WindowModel::updateMenuRows);
    connect(this, &WindowModel::storeChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::settingsChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::navigatorChanged, this, &WindowModel::changed);
    connect(this, &WindowModel::lockChanged, this, &WindowModel::changed);
    updateMenuRows();
}

void WindowModel::setNavigator(Navigator *navigator)
{
    if (rebind(this, m_navigator, navigator, [this](Navigator *navigator) {
            connect(navigator, &Navigator::screenChanged, this, &WindowModel::screenChanged);
            connect(navigator, &Navigator::openCourseChanged, this, &WindowModel::changed);
            connect(navigator, &Navigator::gradesRevealedChanged, this, &WindowModel::changed);
        }))
        Q_EMIT navigatorChanged();
}

void WindowModel::setLock(AppLock *lock)
{
    if (rebind(this, m_lock, lock,
               [this](AppLock *lock) { connect(lock, &AppLock::lockedChanged, this, &WindowModel::changed); }))
        Q_EMIT lockChanged();
}

void WindowModel::setStore(BrevantStore *store)
{
    // The homework list is an object of its own: the old store's goes too.
    if (m_store && m_store != store)
        disconnect(&m_store->homeworkStore(), nullptr, this, nullptr);
    if (rebind(this, m_store, store, [this](BrevantStore *store) {
            for (auto signal : {&BrevantStore::dataChanged, &BrevantStore::isLiveChanged,
                                &BrevantStore::isSyncingChanged, &BrevantStore::syncErrorChanged,
                                &BrevantStore::lastSyncMessageChanged, &BrevantStore::isDemoChanged,
                                &BrevantStore::genesisDownChanged})
                connect(store, signal, this, &WindowModel::changed);
            connect(&store->homeworkStore(), &HomeworkStore::entriesChanged, this, &WindowModel::changed);
        }))
        Q_EMIT storeChanged();
}

void WindowModel::setSettings(Settings *settings)
{
    if (rebind(this, m_settings, settings, [this](Settings *settings) {
            connect(settings, &Settings::hiddenScreensChanged, this, &WindowModel::hiddenScreensChanged);
            for (auto signal : {&Settings::hideGradesChanged, &Settings::compactChanged, &Settings::lockScopeChanged})
                connect(settings, signal, this, &WindowModel::settingsChanged);
        }))
        Q_EMIT settingsChanged();
}

void WindowModel::screenChanged()
{
    // The window's scene value: written on every change, never read back, as
    // each launch opens on the start-screen setting.
    if (m_settings)
        m_settings->rememberScreen(Navigator::toString(m_navigator->screen()));
    Q_EMIT changed();
}

void WindowModel::hiddenScreensChanged()
{
    if (m_navigator && !WindowRules::visibleScreens(hiddenScreens()).contains(m_navigator->screen()))
        m_navigator->setScreen(Screen::Today);
    Q_EMIT settingsChanged();
}

QString WindowModel::hiddenScreens() const
{
    return m_settings ? m_settings->hiddenScreens() : QString();
}

bool WindowModel::hideGrades() const
{
    return m_settings && m_settings->hideGrades();
}

bool WindowModel::compact() const
{
    return m_settings && m_settings->compact();
}

std::optional<QString> WindowModel::shownCourse() const
{
    if (!m_navigator || !m_store || !WindowRules::showsCoursePage(m_navigator->openCourse(), m_store->data()))
        return std::nullopt;
    return m_navigator->openCourse();
}

int WindowModel::badge(Screen screen) const
{
    if (!m_store)
        return 0;
    if (screen == Screen::Assignments)
        return m_store->missingCount();
    if (screen == Screen::Homework) {
        // "Now" is read each time, so the count moves on as days pass.
        const QDateTime now = m_store->now();
        const auto &homework = m_store->homeworkStore().entries();
        return int(std::count_if(homework.begin(), homework.end(), [&](const HomeworkEntry &entry) {
            return WindowRules::homeworkCountsAsDue(entry.due, entry.done, now);
        }));
    }
    return 0;
}

void WindowModel::updateMenuRows()
{
    QList<SidebarRowsModel::Row> rows;
    for (Screen screen : WindowRules::visibleScreens(hiddenScreens())) {
        if (screen != Screen::Settings)
            rows.append({screen, Navigator::title(screen), Navigator::symbol(screen), badge(screen)});
    }
    m_menuRows->setRows(rows);
}

Navigator::Screen WindowModel::selectedScreen() const
{
    if (m_navigator)
        return m_navigator->screen();
    return m_settings ? Navigator::startScreen(*m_settings) : Screen::Today;
}

void WindowModel::select(Navigator::Screen screen)
{
    if (m_navigator)
        m_navigator->setScreen(screen);
}

QString WindowModel::title() const
{
    return m_navigator ? WindowRules::windowTitle(m_navigator->screen(), shownCourse()) : QString();
}

QString WindowModel::subtitle() const
{
    return WindowRules::windowSubtitle(isDemo(), isLive());
}

QString WindowModel::windowTitle() const
{
    return title() + QStringLiteral(u" — ") + subtitle();
}

QString WindowModel::pageIdentity() const
{
    if (!m_navigator || !m_store)
        return {};
    return WindowRules::pageIdentity(m_navigator->screen(), m_navigator->openCourse(), m_store->data());
}

QString WindowModel::pageSource() const
{
    if (!m_navigator || !m_store)
        return {};
    return WindowRules::pageFor(m_navigator->screen(), m_navigator->openCourse(), m_store->data());
}

QString WindowModel::quickSearchSheet() const
{
    return WindowRules::sheetFor(WindowRules::Sheet::quickSearch);
}

QString WindowModel::reportSheet() const
{
    return WindowRules::sheetFor(WindowRules::Sheet::report);
}

QString WindowModel::whatsNewSheet() const
{
    return WindowRules::sheetFor(WindowRules::Sheet::whatsNew);
}

bool WindowModel::covered() const
{
    if (!m_navigator || assistantLocked())
        return false;
    return WindowRules::gradesCovered(hideGrades(), gradesRevealed(),
                                      WindowRules::showsGrades(m_navigator->screen(), courseOpen()));
}

bool WindowModel::assistantLocked() const
{
    if (!m_navigator || !m_lock)
        return false;
    return WindowRules::assistantLocked(m_navigator->screen(), courseOpen(), m_lock->locked(), m_lock->scope());
}

WindowModel::Banner WindowModel::banner() const
{
    return WindowRules::bannerFor(isDemo(), m_store && m_store->genesisDown().has_value());
}

bool WindowModel::showsHideGradesButton() const
{
    return hideGrades() && gradesRevealed();
}

bool WindowModel::showsSyncButton() const
{
    return !isDemo();
}

QString WindowModel::footerTitle() const
{
    if (isDemo())
        return QStringLiteral("Sample data");
    if (isLive())
        return QStringLiteral("Live Genesis data");
    return QStringLiteral("Not signed in");
}

QString WindowModel::footerSymbol() const
{
    return footerLive() ? QStringLiteral("antenna.radiowaves.left.and.right") : QStringLiteral("shippingbox");
}

bool WindowModel::footerLive() const
{
    return !isDemo() && isLive();
}

QString WindowModel::footerStatus() const
{
    if (!m_store)
        return {};
    if (isDemo())
        return QStringLiteral("A made-up student");
    return m_store->lastSyncMessage().value_or(m_store->data().lastSync);
}

QString WindowModel::genesisDownText() const
{
    return m_store ? m_store->genesisDown().value_or(QString()) : QString();
}

bool WindowModel::isSyncing() const
{
    return m_store && m_store->isSyncing();
}

QString WindowModel::syncError() const
{
    return m_store ? m_store->syncError().value_or(QString()) : QString();
}

bool WindowModel::isDemo() const
{
    return m_store && m_store->isDemo();
}

bool WindowModel::isLive() const
{
    return m_store && m_store->isLive();
}

bool WindowModel::gradesRevealed() const
{
    return m_navigator && m_navigator->gradesRevealed();
}

void WindowModel::appeared()
{
    if (!m_store)
        return;
    if (m_navigator && m_settings && !WhatsNew::hasSeen(*m_settings) && !m_store->isDemo()
        && Onboarding::hasCompleted(m_store->profile().settings()))
        m_navigator->setShowingWhatsNew(true);
    [](QPointer<BrevantStore> store) -> QCoro::Task<> {
        co_await store->restoreSavedSession();
        if (store)
            store->startAutoSync();
    }(m_store);
}

void WindowModel::revealGrades()
{
    if (m_navigator)
        m_navigator->setGradesRevealed(true);
}

void WindowModel::coverGrades()
{
    if (m_navigator)
        m_navigator->setGradesRevealed(false);
}

void WindowModel::sync()
{
    if (m_store && !m_store->isSyncing())
        m_store->syncNow();
}

void WindowModel::hidePortalDown()
{
    if (m_store)
        m_store->setGenesisDown(std::nullopt);
}

void WindowModel::signInWithGenesis()
{
    if (!m_store)
        return;
    if (m_navigator) {
        if (m_navigator->screen() != Screen::Today)
            m_navigator->setScreen(Screen::Today);
        m_navigator->setOpenCourse(std::nullopt);
    }
    m_store->exitDemo();
}

void WindowModel::dismissSyncError()
{
    if (m_store)
        m_store->setSyncError(std::nullopt);
}

void WindowModel::markWhatsNewSeen()
{
    if (m_settings)
        WhatsNew::markSeen(*m_settings);
}
