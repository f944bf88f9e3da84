#include "views/welcome/WelcomeModel.h"

#include "clock/ContinuousClock.h"
#include "data/Credentials.h"
#include "data/SampleData.h"
#include "settings/Profile.h"
#include "views/window/WindowRules.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <memory>

using namespace std::chrono_literals;

namespace {

int systemDraw(int low, int high)
{
    return int(QRandomGenerator::system()->bounded(low, high + 1));
}

// The text as the user perceives its characters, so an accent or an emoji is
// typed in one keystroke.
QStringList characters(const QString &text)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return result;
}

} // namespace

WelcomeModel::WelcomeModel(QObject *parent)
    : ViewModel(parent)
    , m_district(Credentials::defaultHost)
    , m_dots(new WelcomeDotsModel(this))
    , m_randomDraw(systemDraw)
{
    // The button's title, spinner and enabled states follow the sign-in.
    QObject::connect(this, &ViewModel::loadingChanged, this, &WelcomeModel::derivedChanged);
}

void WelcomeModel::setDesktop(DesktopServices *desktop)
{
    if (m_desktop == desktop)
        return;
    if (m_desktop)
        QObject::disconnect(&m_desktop->motion(), nullptr, this, nullptr);
    m_desktop = desktop;
    if (m_desktop) {
        MotionPreference &motion = m_desktop->motion();
        QObject::connect(&motion, &MotionPreference::changed, this,
                         [this, &motion] { setReduceMotion(motion.reduceMotion()); });
        setReduceMotion(motion.reduceMotion());
    }
    Q_EMIT desktopChanged();
}

QString WelcomeModel::keyringFailurePrefix()
{
    return QStringLiteral("Could not save to the system keyring. ");
}

void WelcomeModel::setContentChooser(ContentChooser *chooser)
{
    if (chooser == m_contentChooser)
        return;
    m_contentChooser = chooser;
    Q_EMIT contentChooserChanged();
}

void WelcomeModel::refresh()
{
    // A store that already asks for a sign-in (a demo left without an account)
    // skips the welcome and address pages; decided once, on the first store,
    // which also gives the address field its profile's stored portal address.
    if (store() && !m_stepChosen) {
        m_stepChosen = true;
        setDistrict(Credentials::host(store()->profile().settings()));
        setStep(store()->needsSignIn() ? Step::SignIn : Step::Welcome);
    }
}

void WelcomeModel::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    m_dots->setCurrent(int(step));
    Q_EMIT stepChanged();
}

void WelcomeModel::setDistrict(const QString &text)
{
    if (text == m_district)
        return;
    m_district = text;
    Q_EMIT districtChanged();
    Q_EMIT derivedChanged();
}

void WelcomeModel::setUsername(const QString &text)
{
    if (text == m_username)
        return;
    m_username = text;
    Q_EMIT usernameChanged();
    Q_EMIT derivedChanged();
}

void WelcomeModel::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    Q_EMIT passwordChanged();
    Q_EMIT derivedChanged();
}

void WelcomeModel::setDemoRunning(bool value)
{
    if (value == m_demoRunning)
        return;
    m_demoRunning = value;
    Q_EMIT demoRunningChanged();
    Q_EMIT derivedChanged();
}

void WelcomeModel::setDemoPressed(bool value)
{
    if (value == m_demoPressed)
        return;
    m_demoPressed = value;
    Q_EMIT demoPressedChanged();
    Q_EMIT derivedChanged();
}

void WelcomeModel::setReduceMotion(bool value)
{
    if (value == m_reduceMotion)
        return;
    m_reduceMotion = value;
    Q_EMIT reduceMotionChanged();
}

void WelcomeModel::setClock(ContinuousClock *clock)
{
    m_clock = clock;
}

ContinuousClock *WelcomeModel::waitClock() const
{
    if (m_clock)
        return m_clock;
    return store() ? &store()->clock() : nullptr;
}

void WelcomeModel::setRandomDraw(RandomDraw draw)
{
    m_randomDraw = draw ? std::move(draw) : RandomDraw(systemDraw);
}

// --- what the steps show

QString WelcomeModel::continueTitle() const
{
    return showsSpinner() ? QStringLiteral("Signing in…") : QStringLiteral("Connect and Sync");
}

bool WelcomeModel::showsSpinner() const
{
    return loading() || (m_demoRunning && m_demoPressed);
}

bool WelcomeModel::continueDisabled() const
{
    return m_username.trimmed().isEmpty() || m_password.isEmpty() || loading() || m_demoRunning;
}

bool WelcomeModel::districtContinueDisabled() const
{
    return m_district.trimmed().isEmpty();
}

bool WelcomeModel::demoDisabled() const
{
    return m_demoRunning || loading();
}

// --- navigation

void WelcomeModel::getStarted()
{
    setStep(Step::District);
}

void WelcomeModel::goBack()
{
    if (m_step == Step::SignIn)
        setStep(Step::District);
    else if (m_step == Step::District)
        setStep(Step::Welcome);
}

void WelcomeModel::goToSignIn()
{
    const QString trimmed = m_district.trimmed();
    if (trimmed.isEmpty() || !store())
        return;
    Credentials::setHost(store()->profile().settings(), WindowRules::normalizedHost(trimmed));
    setStep(Step::SignIn);
}

// --- sign-in

void WelcomeModel::signIn()
{
    [](WelcomeModel *self) -> QCoro::Task<> { co_await self->connect(); }(this);
}

QCoro::Task<> WelcomeModel::connect()
{
    // Return in the password field reaches here even while the continue button
    // is disabled: a second sign-in, or one saving the half-typed demo account,
    // must not start.
    if (loading() || m_demoRunning)
        co_return;
    const QString name = m_username.trimmed();
    if (name.isEmpty())
        co_return;
    // The password is used exactly as typed.
    const QString password = m_password;
    if (password.isEmpty())
        co_return;
    const QPointer<BrevantStore> store = this->store();
    if (!store)
        co_return;

    const QPointer<WelcomeModel> self(this);
    const QPointer<ContentChooser> chooser = m_contentChooser;
    setLoading(true);
    setErrorMessage(QString());
    try {
        store->saveAccount(name, password);
    } catch (const Credentials::CredentialError &error) {
        setErrorMessage(keyringFailurePrefix() + error.message());
        setLoading(false);
        co_return;
    }
    store->useGenesis();
    // Waits out a sync already running, so success means this account synced.
    const bool synced = co_await store->syncAfterRunning();

    if (self)
        self->setLoading(false);
    if (!store)
        co_return;
    std::optional<QString> failure = store->syncError();
    if (failure) {
        store->setSyncError(std::nullopt);
    } else if (!synced) {
        // The portal was unreachable after an earlier success this run: the
        // store only notes it as down, which is still no sign-in.
        failure = store->genesisDown();
    }
    if (!self) {
        // Signed in behind the lock screen: onboarding is done all the same.
        if (!failure && synced && chooser)
            chooser->completeOnboarding();
        co_return;
    }
    if (failure || !synced) {
        self->setErrorMessage(failure.value_or(QString()));
        co_return;
    }
    self->setPassword(QString());
    Q_EMIT self->completed();
}

// --- walk-through

void WelcomeModel::startDemoFromWelcome()
{
    // "Back" is open during a sign-in; from the welcome page the demo would
    // only reach the sign-in step and stop there, as the walk-through never
    // overlaps a sign-in. The button waits, like the sign-in step's.
    if (loading())
        return;
    setStep(Step::SignIn);
    demoAfterPause();
}

void WelcomeModel::startDemo()
{
    [](WelcomeModel *self) -> QCoro::Task<> { co_await self->runDemo(); }(this);
}

QCoro::Task<> WelcomeModel::demoAfterPause()
{
    const QPointer<WelcomeModel> self(this);
    const QPointer<ContentChooser> chooser = m_contentChooser;
    ContinuousClock *clock = waitClock();
    if (!clock)
        co_return;
    // Lets the sign-in page slide in before the typing starts.
    const auto pause = 450ms;
    co_await clock->sleepFor(pause);
    if (self)
        co_await self->runDemo();
    else if (chooser)
        chooser->openDemo();
}

QCoro::Task<> WelcomeModel::runDemo()
{
    if (m_demoRunning || loading())
        co_return;
    const QPointer<WelcomeModel> self(this);
    const QPointer<ContentChooser> chooser = m_contentChooser;
    ContinuousClock *clock = waitClock();
    if (!clock)
        co_return;
    const RandomDraw draw = m_randomDraw;
    // With the view gone nobody watches the typing: the demo opens at once.
    const auto handOverWithoutView = [chooser] {
        if (chooser)
            chooser->openDemo();
    };

    setErrorMessage(QString());
    setDemoRunning(true);

    if (m_reduceMotion) {
        setUsername(SampleData::username);
        setPassword(SampleData::password);
        const auto hold = 200ms;
        co_await clock->sleepFor(hold);
    } else {
        setUsername(QString());
        setPassword(QString());
        const auto beforeTyping = 250ms;
        co_await clock->sleepFor(beforeTyping);
        const QStringList nameKeys = characters(SampleData::username);
        for (const QString &key : nameKeys) {
            if (!self) {
                handOverWithoutView();
                co_return;
            }
            self->setUsername(self->m_username + key);
            const std::chrono::milliseconds gap(draw(30, 60));
            co_await clock->sleepFor(gap);
        }
        const auto betweenFields = 220ms;
        co_await clock->sleepFor(betweenFields);
        const QStringList passwordKeys = characters(SampleData::password);
        for (const QString &key : passwordKeys) {
            if (!self) {
                handOverWithoutView();
                co_return;
            }
            self->setPassword(self->m_password + key);
            const std::chrono::milliseconds gap(draw(40, 75));
            co_await clock->sleepFor(gap);
        }
        const auto afterTyping = 300ms;
        co_await clock->sleepFor(afterTyping);
    }
    if (!self) {
        handOverWithoutView();
        co_return;
    }

    self->setDemoPressed(true);
    const std::chrono::milliseconds pressed = self->m_reduceMotion ? 200ms : 900ms;
    co_await clock->sleepFor(pressed);
    if (!self) {
        handOverWithoutView();
        co_return;
    }

    self->setUsername(QString());
    self->setPassword(QString());
    self->setDemoPressed(false);
    self->setDemoRunning(false);
    Q_EMIT self->demoRequested();
}
