#pragma once

#include "services/DesktopServices.h"
#include "store/BrevantStore.h"
#include "views/ViewModel.h"
#include "views/window/ContentChooser.h"
#include "views/welcome/WelcomeDotsModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ContinuousClock;

// The first-run welcome flow: the welcome page, the portal address and the
// sign-in, and the scripted demo sign-in that plays before the sample student
// opens. Signing in saves the account, switches the store to the portal and
// runs the first sync; success ends in completed(), the walk-through in
// demoRequested(). The walk-through saves nothing and contacts nobody.
//
// The sign-in and the walk-through run as tasks nobody holds; they finish on
// their own even when the view is replaced meanwhile (the whole-app lock), and
// touch the model only while it still exists. With the model gone, their
// outcome goes straight to the window's content choice.
//
// A failed sign-in's reason is the model's errorMessage (empty when there is
// none); a sign-in under way is its loading.
class WelcomeModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Takes over the outcome of a sign-in or walk-through that outlives the view.
    Q_PROPERTY(ContentChooser *contentChooser READ contentChooser WRITE setContentChooser NOTIFY contentChooserChanged)
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString district READ district WRITE setDistrict NOTIFY districtChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool demoRunning READ demoRunning NOTIFY demoRunningChanged)
    Q_PROPERTY(bool demoPressed READ demoPressed NOTIFY demoPressedChanged)
    // Whose wish for less motion the model follows; the flag can be set by hand too.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    // What the steps show, derived from the fields above.
    Q_PROPERTY(QString continueTitle READ continueTitle NOTIFY derivedChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY derivedChanged)
    Q_PROPERTY(bool continueDisabled READ continueDisabled NOTIFY derivedChanged)
    Q_PROPERTY(bool districtContinueDisabled READ districtContinueDisabled NOTIFY derivedChanged)
    Q_PROPERTY(bool demoDisabled READ demoDisabled NOTIFY derivedChanged)
    // The progress dots, one per step.
    Q_PROPERTY(WelcomeDotsModel *dots READ dots CONSTANT)

public:
    enum class Step { Welcome = 0, District = 1, SignIn = 2 };
    Q_ENUM(Step)

    // Draws a whole number from `low` to `high`, both included.
    using RandomDraw = std::function<int(int low, int high)>;

    // The address field starts with the stored portal address. The step is
    // chosen when the store is first set: the sign-in when it asks for one.
    explicit WelcomeModel(QObject *parent = nullptr);

    ContentChooser *contentChooser() const { return m_contentChooser; }
    void setContentChooser(ContentChooser *chooser);

    Step step() const { return m_step; }
    const QString &district() const { return m_district; }
    void setDistrict(const QString &text);
    const QString &username() const { return m_username; }
    void setUsername(const QString &text);
    const QString &password() const { return m_password; }
    void setPassword(const QString &text);
    bool demoRunning() const { return m_demoRunning; }
    bool demoPressed() const { return m_demoPressed; }
    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);

    QString continueTitle() const;
    bool showsSpinner() const;
    bool continueDisabled() const;
    bool districtContinueDisabled() const;
    bool demoDisabled() const;
    WelcomeDotsModel *dots() const { return m_dots; }

    // Waits go through `clock` (not owned; it must outlive every running task).
    // Without one they go through the store's clock.
    void setClock(ContinuousClock *clock);
    // The per-character typing delays of the walk-through. The default draws
    // uniformly from the system's random generator.
    void setRandomDraw(RandomDraw draw);

    // "Get Started": on to the address step.
    Q_INVOKABLE void getStarted();
    // "Back": one step towards the welcome page. Never disabled.
    Q_INVOKABLE void goBack();
    // Saves the trimmed, normalised address and moves to the sign-in; does
    // nothing for a blank address. The field keeps the text as typed.
    Q_INVOKABLE void goToSignIn();
    // "Connect and Sync" or Return in the password field: starts connect().
    Q_INVOKABLE void signIn();
    // The welcome page's demo button: shows the sign-in, then plays the
    // walk-through after a short pause. Does nothing while a sign-in runs.
    Q_INVOKABLE void startDemoFromWelcome();
    // The sign-in page's demo button: plays the walk-through at once.
    Q_INVOKABLE void startDemo();

    // Saves the account, switches the store to the portal and syncs once.
    // Returns at once with a blank username, an empty password, or while a
    // sign-in or the walk-through runs. On success empties the password and
    // emits completed(); on failure shows the reason and keeps the fields.
    QCoro::Task<> connect();
    // Types the demo sign-in into the fields, shows it running, empties both
    // fields and emits demoRequested() exactly once. Returns at once while a
    // walk-through or a sign-in runs.
    QCoro::Task<> runDemo();

    // The message prefix when the password cannot be saved.
    static QString keyringFailurePrefix();

Q_SIGNALS:
    void contentChooserChanged();
    void stepChanged();
    void districtChanged();
    void usernameChanged();
    void passwordChanged();
    void demoRunningChanged();
    void demoPressedChanged();
    void desktopChanged();
    void reduceMotionChanged();
    void derivedChanged();
    // The student signed in and the first sync succeeded.
    void completed();
    // The walk-through ended: open the demo.
    void demoRequested();

protected:
    void refresh() override;

private:
    void setStep(Step step);
    void setDemoRunning(bool value);
    void setDemoPressed(bool value);
    QCoro::Task<> demoAfterPause();
    QPointer<ContentChooser> m_contentChooser;
    QPointer<DesktopServices> m_desktop;
    bool m_stepChosen = false;
    Step m_step = Step::Welcome;
    QString m_district;
    QString m_username;
    QString m_password;
    bool m_demoRunning = false;
    bool m_demoPressed = false;
    bool m_reduceMotion = false;
    ContinuousClock *waitClock() const;

    ContinuousClock *m_clock = nullptr;
    WelcomeDotsModel *m_dots;
    RandomDraw m_randomDraw;
};
