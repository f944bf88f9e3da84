/*
 * Turns the store, navigator, settings and lock into the values the main window binds to, and
 * passes the window's actions back to them. Values are computed when read, and changed() tells QML
 * to read them again; the sidebar rows are rebuilt on that same signal. Whenever the base reports
 * another store, navigator or settings object, the matching watch method drops the old connections
 * and makes new ones. Actions mostly just write to the navigator or the store, whose own signals
 * then bring the window up to date.
 */
#include "views/window/WindowModel.h"

#include "data/Onboarding.h"
#include "settings/Profile.h"
#include "views/whatsnew/WhatsNew.h"
#include "views/Rebind.h"
#include "views/window/WindowRules.h"

using Screen = Navigator::Screen;

WindowModel::WindowModel(QObject *parent)
    : ViewModel(parent)
    , m_menuRows(new SidebarRowsModel(this))
{
    // hiddenScreensChanged is left out on purpose: it has its own handler, which may have to leave
    // a hidden screen before changed() goes out.
    follow({&Settings::hideGradesChanged, &Settings::compactChanged, &Settings::lockScopeChanged});
    connect(this, &ViewModel::storeChanged, this, &WindowModel::watchStore);
    connect(this, &ViewModel::navigatorChanged, this, &WindowModel::watchNavigator);
    connect(this, &ViewModel::settingsChanged, this, &WindowModel::watchSettings);
    // Every change of the window's inputs may move a badge or hide a screen;
    // the rows model reports only what really changed.
    connect(this, &WindowModel::changed, this, &WindowModel::updateMenuRows);
    connect(this, &WindowModel::lockChanged, this, &WindowModel::changed);
    // Fills the rows once before any signal arrives. Without settings nothing is hidden, and
    // without a store the badges are 0.
    updateMenuRows();
}

void WindowModel::refresh()
{
    // Apart from the menu rows, which changed() rebuilds, no output is cached, so the signal is
    // the whole refresh.
    Q_EMIT changed();
}

void WindowModel::watchStore()
{
    // Comes before the null check, so that a store that was replaced or cleared can no longer
    // trigger changed().
    disconnectAll(m_storeConnections);
    BrevantStore *s = store();
    if (!s)
        return;
    // The braced list needs signals of one signature; a signal with other parameters needs a
    // connect() of its own.
    for (auto signal : {&BrevantStore::isLiveChanged, &BrevantStore::isSyncingChanged,
                        &BrevantStore::syncErrorChanged, &BrevantStore::lastSyncMessageChanged,
                        &BrevantStore::isDemoChanged, &BrevantStore::genesisDownChanged,
                        &BrevantStore::dayTurned})
        m_storeConnections.append(connect(s, signal, this, &WindowModel::changed));
    // The homework list is an object of its own: the badge counts its notes.
    m_storeConnections.append(
        connect(&s->homeworkStore(), &HomeworkStore::entriesChanged, this, &WindowModel::changed));
}

void WindowModel::watchNavigator()
{
    disconnectAll(m_navigatorConnections);
    Navigator *n = navigator();
    if (!n)
        return;
    // A screen change takes a detour through screenChanged(), which also remembers the screen; the
    // other two only need the outputs read again.
    m_navigatorConnections = {
        connect(n, &Navigator::screenChanged, this, &WindowModel::screenChanged),
        connect(n, &Navigator::openCourseChanged, this, &WindowModel::changed),
        connect(n, &Navigator::gradesRevealedChanged, this, &WindowModel::changed),
    };
}

void WindowModel::watchSettings()
{
    // On the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(m_hiddenScreensConnection);
    if (Settings *s = settings())
        m_hiddenScreensConnection =
            connect(s, &Settings::hiddenScreensChanged, this, &WindowModel::hiddenScreensChanged);
}

void WindowModel::setLock(AppLock *lock)
{
    // Only opening and closing is followed on the lock itself; a change of its scope comes from
    // the settings followed in the constructor. lockChanged() leads to changed(), so a new lock
    // refreshes the outputs too.
    if (rebind(this, m_lock, lock,
               [this](AppLock *lock) { connect(lock, &AppLock::lockedChanged, this, &WindowModel::changed); }))
        Q_EMIT lockChanged();
}

void WindowModel::screenChanged()
{
    // The window's scene value: written on every change, never read back, as
    // each launch opens on the start-screen setting.
    if (settings())
        settings()->rememberScreen(Navigator::toString(navigator()->screen()));
    Q_EMIT changed();
}

void WindowModel::hiddenScreensChanged()
{
    Navigator *n = navigator();
    // Today is a safe place to land because visibleScreens() never leaves it out. changed()
    // follows in either case, since hiding another screen still alters the rows.
    if (n && !WindowRules::visibleScreens(hiddenScreens()).contains(n->screen()))
        n->setScreen(Screen::Today);
    Q_EMIT changed();
}

QString WindowModel::hiddenScreens() const
{
    return settings() ? settings()->hiddenScreens() : QString();
}

bool WindowModel::hideGrades() const
{
    return settings() && settings()->hideGrades();
}

bool WindowModel::compact() const
{
    return settings() && settings()->compact();
}

std::optional<QString> WindowModel::shownCourse() const
{
    const Navigator *n = navigator();
    // A course the data no longer holds gives nullopt even while the navigator still names it.
    if (!n || !store() || !WindowRules::showsCoursePage(n->openCourse(), store()->data()))
        return std::nullopt;
    return n->openCourse();
}

int WindowModel::badge(Screen screen) const
{
    const BrevantStore *s = store();
    if (!s)
        return 0;
    if (screen == Screen::Assignments)
        return s->missingCount();
    if (screen == Screen::Homework) {
        // "Now" is read each time, so the count moves on as days pass.
        const QDateTime now = this->now();
        const auto &homework = s->homeworkStore().entries();
        return int(std::count_if(homework.begin(), homework.end(), [&](const HomeworkEntry &entry) {
            return WindowRules::homeworkCountsAsDue(entry.due, entry.done, now);
        }));
    }
    return 0;
}

void WindowModel::checkDay()
{
    // Every open view that names or counts by the day hears of a new one from the
    // store; the sidebar's badges are counted again on its dayTurned(), as on any change.
    if (store())
        store()->checkDay();
}

void WindowModel::updateMenuRows()
{
    QList<SidebarRowsModel::Row> rows;
    for (Screen screen : WindowRules::visibleScreens(hiddenScreens())) {
        // visibleScreens() always includes Settings, so it has to be skipped here.
        if (screen != Screen::Settings)
            rows.append({screen, Navigator::title(screen), Navigator::symbol(screen), badge(screen)});
    }
    m_menuRows->setRows(rows);
}

Navigator::Screen WindowModel::selectedScreen() const
{
    // Until there is a navigator, the start-screen setting decides the selected row, and without
    // settings it is Today.
    if (navigator())
        return navigator()->screen();
    return settings() ? Navigator::startScreen(*settings()) : Screen::Today;
}

void WindowModel::select(Navigator::Screen screen)
{
    if (navigator())
        navigator()->setScreen(screen);
}

QString WindowModel::title() const
{
    return navigator() ? WindowRules::windowTitle(navigator()->screen(), shownCourse()) : QString();
}

QString WindowModel::subtitle() const
{
    return WindowRules::windowSubtitle(isDemo(), isLive());
}

QString WindowModel::windowTitle() const
{
    // With the course "Biology" open in the demo this reads "Biology — Sample data".
    return title() + QStringLiteral(u" — ") + subtitle();
}

QString WindowModel::pageIdentity() const
{
    if (!navigator() || !store())
        return {};
    // The navigator's open course goes in unchecked, here and in pageSource(): the rules test it
    // against the data themselves.
    return WindowRules::pageIdentity(navigator()->screen(), navigator()->openCourse(), store()->data());
}

QString WindowModel::pageSource() const
{
    if (!navigator() || !store())
        return {};
    return WindowRules::pageFor(navigator()->screen(), navigator()->openCourse(), store()->data());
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
    if (!navigator() || assistantLocked())
        return false;
    // An open course counts as showing grades whatever screen lies under it, so a course opened
    // from Today is covered as well.
    return WindowRules::gradesCovered(hideGrades(), gradesRevealed(),
                                      WindowRules::showsGrades(navigator()->screen(), courseOpen()));
}

bool WindowModel::assistantLocked() const
{
    if (!navigator() || !m_lock)
        return false;
    return WindowRules::assistantLocked(navigator()->screen(), courseOpen(), m_lock->locked(), m_lock->scope());
}

WindowModel::Banner WindowModel::banner() const
{
    // The optional itself is the flag: even an empty text shows the banner, and only nullopt
    // removes it.
    return WindowRules::bannerFor(isDemo(), store() && store()->genesisDown().has_value());
}

bool WindowModel::showsHideGradesButton() const
{
    // Needs the grades revealed, while covered() needs them not revealed, so this button and the
    // cover never show together.
    return hideGrades() && gradesRevealed();
}

bool WindowModel::showsSyncButton() const
{
    return !isDemo();
}

QString WindowModel::footerTitle() const
{
    // The demo is tested first and wins over live data, as in windowSubtitle() and footerLive(),
    // so the footer's title, symbol and caption agree.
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
    if (!store())
        return {};
    if (isDemo())
        return QStringLiteral("A made-up student");
    return store()->lastSyncText();
}

QString WindowModel::genesisDownText() const
{
    return store() ? store()->genesisDown().value_or(QString()) : QString();
}

QString WindowModel::syncError() const
{
    // No error becomes an empty string, which keeps the alert closed.
    return store() ? store()->syncError().value_or(QString()) : QString();
}

bool WindowModel::isDemo() const
{
    return store() && store()->isDemo();
}

bool WindowModel::isLive() const
{
    return store() && store()->isLive();
}

bool WindowModel::gradesRevealed() const
{
    return navigator() && navigator()->gradesRevealed();
}

void WindowModel::appeared()
{
    BrevantStore *s = store();
    if (!s)
        return;
    // Skipped in the demo and before onboarding is completed, and without settings there is no
    // marker to check. The flag is set before the session restore below begins.
    if (navigator() && settings() && !WhatsNew::hasSeen(*settings()) && !s->isDemo()
        && Onboarding::hasCompleted(s->profile().settings()))
        navigator()->setShowingWhatsNew(true);
    // The store is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would be gone with this temporary lambda once the statement ends. The
    // QPointer is tested after the wait because the store may be destroyed in the meantime.
    // Auto-sync starts only when the restore has finished.
    [](QPointer<BrevantStore> store) -> QCoro::Task<> {
        co_await store->restoreSavedSession();
        if (store)
            store->startAutoSync();
    }(s);
}

void WindowModel::revealGrades()
{
    if (navigator())
        navigator()->setGradesRevealed(true);
}

void WindowModel::coverGrades()
{
    if (navigator())
        navigator()->setGradesRevealed(false);
}

void WindowModel::sync()
{
    // A second press during a running sync does nothing.
    if (store() && !store()->isSyncing())
        store()->syncNow();
}

void WindowModel::hidePortalDown()
{
    // Clears only the stored message; the banner returns as soon as the store sets one again.
    if (store())
        store()->setGenesisDown(std::nullopt);
}

void WindowModel::signInWithGenesis()
{
    if (!store())
        return;
    // The routing is reset before exitDemo(), so the window is already on Today when the demo
    // ends. When Today is the current screen setScreen() is skipped, so the course has to be
    // closed separately.
    if (Navigator *n = navigator()) {
        if (n->screen() != Screen::Today)
            n->setScreen(Screen::Today);
        n->setOpenCourse(std::nullopt);
    }
    store()->exitDemo();
}

void WindowModel::dismissSyncError()
{
    if (store())
        store()->setSyncError(std::nullopt);
}

void WindowModel::markWhatsNewSeen()
{
    if (settings())
        WhatsNew::markSeen(*settings());
}
