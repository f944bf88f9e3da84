#include "views/window/ContentChooser.h"

#include "data/Onboarding.h"
#include "settings/Profile.h"
#include "views/Rebind.h"
#include "views/window/WindowRules.h"

ContentChooser::ContentChooser(QObject *parent)
    : QObject(parent)
{
}

void ContentChooser::setLock(AppLock *lock)
{
    if (rebind(this, m_lock, lock,
               [this](AppLock *lock) { connect(lock, &AppLock::lockedChanged, this, &ContentChooser::changed); }))
        Q_EMIT changed();
}

void ContentChooser::setStore(BrevantStore *store)
{
    if (rebind(this, m_store, store, [this](BrevantStore *store) {
            connect(store, &BrevantStore::isDemoChanged, this, &ContentChooser::changed);
            connect(store, &BrevantStore::needsSignInChanged, this, &ContentChooser::changed);
        })) {
        // The flag belongs to the store's profile: it is read again for each store.
        m_hasOnboarded = m_store && Onboarding::hasCompleted(m_store->profile().settings());
        Q_EMIT changed();
    }
}

bool ContentChooser::appLocked() const
{
    return m_lock && m_lock->locked() && m_lock->scope() == AppLock::Scope::App;
}

ContentChooser::Content ContentChooser::content() const
{
    const bool locked = m_lock && m_lock->locked();
    // The scope is read only while the lock is closed.
    const AppLock::Scope scope = locked ? m_lock->scope() : AppLock::Scope::Off;
    return WindowRules::contentFor(locked, scope, m_store && m_store->isDemo(), m_hasOnboarded,
                                   m_store && m_store->needsSignIn());
}

void ContentChooser::completeOnboarding()
{
    dropSheetsAskedForMeanwhile();
    if (m_store) {
        Onboarding::setHasCompleted(m_store->profile().settings(), true);
        m_store->setDidAttemptSessionRestore(true);
        m_store->setNeedsSignIn(false);
        m_store->startAutoSync();
    }
    if (m_hasOnboarded)
        return;
    m_hasOnboarded = true;
    Q_EMIT changed();
}

void ContentChooser::openDemo()
{
    dropSheetsAskedForMeanwhile();
    openDemo(m_navigator, m_store);
}

void ContentChooser::dropSheetsAskedForMeanwhile()
{
    // The menus stay at hand while the welcome flow fills the window, but no
    // sheet can show over it: one asked for there would open only once the
    // main window took over, long after the key, and a second one on top of it.
    if (!m_navigator)
        return;
    m_navigator->setShowingSearch(false);
    m_navigator->setShowingReport(false);
    m_navigator->setShowingWhatsNew(false);
}

void ContentChooser::openDemo(Navigator *navigator, BrevantStore *store)
{
    if (navigator) {
        navigator->setScreen(Navigator::Screen::Today);
        navigator->setOpenCourse(std::nullopt);
    }
    if (store)
        store->startDemo();
}
