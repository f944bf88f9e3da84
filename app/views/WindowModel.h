#pragma once

#include "Navigator.h"
#include "services/AppLock.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The main window's view-model: the settings it follows (hidden screens, hide
// grades, compact), and from them, the routing state, the lock and the store
// fields bound in from QML, everything the window shows that is not drawing:
// sidebar rows and badges, footer, title, banner, grade cover, toolbar items.
// It also keeps the routing state valid: a new page closes an open course,
// and a page that becomes hidden gives way to Today.
class WindowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(AppLock *lock READ lock WRITE setLock NOTIFY lockChanged)

    // Store fields, bound in.
    Q_PROPERTY(bool isDemo MEMBER m_isDemo NOTIFY inputsChanged)
    Q_PROPERTY(bool isLive MEMBER m_isLive NOTIFY inputsChanged)
    Q_PROPERTY(bool isSyncing MEMBER m_isSyncing NOTIFY inputsChanged)
    Q_PROPERTY(bool gradesRevealed MEMBER m_gradesRevealed NOTIFY inputsChanged)
    Q_PROPERTY(QVariant genesisDown MEMBER m_genesisDown NOTIFY inputsChanged)
    Q_PROPERTY(QVariant lastSyncMessage MEMBER m_lastSyncMessage NOTIFY inputsChanged)
    Q_PROPERTY(QString lastSync MEMBER m_lastSync NOTIFY inputsChanged)
    Q_PROPERTY(int missingCount MEMBER m_missingCount NOTIFY inputsChanged)
    Q_PROPERTY(int homeworkDueCount MEMBER m_homeworkDueCount NOTIFY inputsChanged)

    // Settings, followed live.
    Q_PROPERTY(QString hiddenScreens READ hiddenScreens NOTIFY settingsChanged)
    Q_PROPERTY(bool hideGrades READ hideGrades NOTIFY settingsChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY settingsChanged)

    // Outputs.
    // One map per sidebar row under "Menu": screen (raw), title, symbol, badge.
    Q_PROPERTY(QVariantList menuRows READ menuRows NOTIFY changed)
    Q_PROPERTY(QString selectedScreen READ selectedScreen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString pageIdentity READ pageIdentity NOTIFY changed)
    Q_PROPERTY(bool covered READ covered NOTIFY changed)
    Q_PROPERTY(bool assistantLocked READ assistantLocked NOTIFY changed)
    // "none", "demo" or "portalDown".
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    Q_PROPERTY(bool showsHideGradesButton READ showsHideGradesButton NOTIFY changed)
    Q_PROPERTY(bool showsSyncButton READ showsSyncButton NOTIFY changed)
    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY changed)
    Q_PROPERTY(QString footerSymbol READ footerSymbol NOTIFY changed)
    Q_PROPERTY(bool footerLive READ footerLive NOTIFY changed)
    Q_PROPERTY(QString footerStatus READ footerStatus NOTIFY changed)
    Q_PROPERTY(QString genesisDownText READ genesisDownText NOTIFY changed)

public:
    explicit WindowModel(QObject *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    AppLock *lock() const { return m_lock; }
    void setLock(AppLock *lock);

    QString hiddenScreens() const;
    bool hideGrades() const;
    bool compact() const;

    QVariantList menuRows() const;
    QString selectedScreen() const;
    QString title() const;
    QString subtitle() const;
    QString pageIdentity() const;
    bool covered() const;
    bool assistantLocked() const;
    QString banner() const;
    bool showsHideGradesButton() const;
    bool showsSyncButton() const;
    QString footerTitle() const;
    QString footerSymbol() const;
    bool footerLive() const;
    QString footerStatus() const;
    QString genesisDownText() const;

    // The count beside a screen's row; 0 shows no badge.
    int badge(Navigator::Screen screen) const;

    // A sidebar row was chosen (raw screen value).
    Q_INVOKABLE void select(const QString &screen);

Q_SIGNALS:
    void navigatorChanged();
    void lockChanged();
    void inputsChanged();
    void settingsChanged();
    void changed();

private:
    void screenChanged();
    void settingChanged(const QString &key);
    bool courseOpen() const;

    Navigator *m_navigator = nullptr;
    AppLock *m_lock = nullptr;
    bool m_isDemo = false;
    bool m_isLive = false;
    bool m_isSyncing = false;
    bool m_gradesRevealed = false;
    QVariant m_genesisDown;
    QVariant m_lastSyncMessage;
    QString m_lastSync;
    int m_missingCount = 0;
    int m_homeworkDueCount = 0;
};
