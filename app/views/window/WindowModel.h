#pragma once

#include "services/AppLock.h"
#include "views/ViewModel.h"
#include "views/window/SidebarRowsModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The main window's view-model: from the settings it follows (hidden screens,
// hide grades, compact), the routing state, the lock and the store, everything
// the window shows that is not drawing: sidebar rows and badges, footer, title,
// banner, grade cover, toolbar items, the "Sync failed" alert; and the
// window's own actions on the store. It also keeps the routing state valid: a
// new page closes an open course, and a page that becomes hidden gives way to
// Today.
class WindowModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Beside the store, the navigator and the settings every screen model takes.
    Q_PROPERTY(AppLock *lock READ lock WRITE setLock NOTIFY lockChanged)

    // Settings, followed live.
    Q_PROPERTY(QString hiddenScreens READ hiddenScreens NOTIFY changed)
    Q_PROPERTY(bool hideGrades READ hideGrades NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)

    // Outputs.
    // The sidebar's rows under "Menu".
    Q_PROPERTY(SidebarRowsModel *menuRows READ menuRows CONSTANT)
    Q_PROPERTY(Navigator::Screen selectedScreen READ selectedScreen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The window's caption: the title, then where the data on screen comes from.
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY changed)
    Q_PROPERTY(QString pageIdentity READ pageIdentity NOTIFY changed)
    // The page's QML file (see WindowRules::pageFor).
    Q_PROPERTY(QString pageSource READ pageSource NOTIFY changed)
    // The sheets' QML files; empty for a sheet not built yet.
    Q_PROPERTY(QString quickSearchSheet READ quickSearchSheet CONSTANT)
    Q_PROPERTY(QString reportSheet READ reportSheet CONSTANT)
    Q_PROPERTY(QString whatsNewSheet READ whatsNewSheet CONSTANT)
    Q_PROPERTY(bool covered READ covered NOTIFY changed)
    Q_PROPERTY(bool assistantLocked READ assistantLocked NOTIFY changed)
    Q_PROPERTY(Banner banner READ banner NOTIFY changed)
    Q_PROPERTY(bool showsHideGradesButton READ showsHideGradesButton NOTIFY changed)
    Q_PROPERTY(bool showsSyncButton READ showsSyncButton NOTIFY changed)
    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY changed)
    Q_PROPERTY(QString footerSymbol READ footerSymbol NOTIFY changed)
    Q_PROPERTY(bool footerLive READ footerLive NOTIFY changed)
    Q_PROPERTY(QString footerStatus READ footerStatus NOTIFY changed)
    Q_PROPERTY(QString genesisDownText READ genesisDownText NOTIFY changed)
    // The "Sync failed" alert shows while this is not empty.
    Q_PROPERTY(QString syncError READ syncError NOTIFY changed)

public:
    // The one banner above the page, if any.
    enum class Banner { NoBanner, Demo, PortalDown };
    Q_ENUM(Banner)

    explicit WindowModel(QObject *parent = nullptr);

    AppLock *lock() const { return m_lock; }
    void setLock(AppLock *lock);

    QString hiddenScreens() const;
    bool hideGrades() const;
    bool compact() const;

    SidebarRowsModel *menuRows() const { return m_menuRows; }
    Navigator::Screen selectedScreen() const;
    QString title() const;
    QString subtitle() const;
    QString windowTitle() const;
    QString pageIdentity() const;
    QString pageSource() const;
    QString quickSearchSheet() const;
    QString reportSheet() const;
    QString whatsNewSheet() const;
    bool covered() const;
    bool assistantLocked() const;
    Banner banner() const;
    bool showsHideGradesButton() const;
    bool showsSyncButton() const;
    QString footerTitle() const;
    QString footerSymbol() const;
    bool footerLive() const;
    QString footerStatus() const;
    QString genesisDownText() const;
    QString syncError() const;

    // The count beside a screen's row; 0 shows no badge.
    int badge(Navigator::Screen screen) const;

    // A sidebar row was chosen (raw screen value).
    Q_INVOKABLE void select(Navigator::Screen screen);

    // The window content was shown: What's New opens by itself once per
    // version, then the saved session is restored and auto-sync started
    // (both act once per run however often the content is shown).
    Q_INVOKABLE void appeared();
    // The cover's "Show Grades" and the toolbar's "Hide Grades".
    Q_INVOKABLE void revealGrades();
    Q_INVOKABLE void coverGrades();
    // The toolbar's Sync and the portal-down banner's "Try Again".
    Q_INVOKABLE void sync();
    // The portal-down banner's close button.
    Q_INVOKABLE void hidePortalDown();
    // The demo banner's "Sign in with Genesis": back to Today, out of the demo.
    Q_INVOKABLE void signInWithGenesis();
    // "OK" on the "Sync failed" alert, or the alert dismissed any other way.
    Q_INVOKABLE void dismissSyncError();
    // "Continue" on the What's New sheet.
    Q_INVOKABLE void markWhatsNewSeen();
    // Has the store tell every view, the sidebar's badges among them, of a new
    // local day (BrevantStore::checkDay); the window calls it once a minute.
    Q_INVOKABLE void checkDay();

Q_SIGNALS:
    void lockChanged();
    void changed();

protected:
    void refresh() override;

private:
    // Follow the parts of the store, the navigator and the settings that the
    // base leaves alone, on whichever object is set now.
    void watchStore();
    void watchNavigator();
    void watchSettings();
    void screenChanged();
    void updateMenuRows();
    void hiddenScreensChanged();
    // The open course while its page shows. One a sync dropped leaves the
    // window to the screen under it: its title, its lock and its cover.
    std::optional<QString> shownCourse() const;
    bool courseOpen() const { return shownCourse().has_value(); }
    bool isDemo() const;
    bool isLive() const;
    bool gradesRevealed() const;

    QPointer<AppLock> m_lock;
    QList<QMetaObject::Connection> m_storeConnections;
    QList<QMetaObject::Connection> m_navigatorConnections;
    QMetaObject::Connection m_hiddenScreensConnection;
    SidebarRowsModel *m_menuRows;
};
