#pragma once

#include "PaneRows.h"
#include "services/AppLock.h"
#include "services/DesktopServices.h"
#include "views/ViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Privacy & Security pane: the lock's scope, delay and Lock Now, what is
// stored where with the folder sizes, and the diagnostic files. The sizes are
// measured when the pane is built and after the diagnostic files are deleted,
// never in between.
class PrivacyPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // What the app lock covers.
    Q_PROPERTY(OptionList *lockScopes READ lockScopes CONSTANT)
    // How long away, in minutes, locks again.
    Q_PROPERTY(OptionList *lockDelays READ lockDelays CONSTANT)
    Q_PROPERTY(AppLock *lock READ lock WRITE setLock NOTIFY lockChanged)
    // Shows the storage folders in the file manager.
    Q_PROPERTY(DesktopServices *desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    Q_PROPERTY(bool lockControlsEnabled READ lockControlsEnabled NOTIFY changed)
    Q_PROPERTY(StorageList *storage READ storage CONSTANT)
    Q_PROPERTY(QString diagnosticsText READ diagnosticsText NOTIFY changed)
    Q_PROPERTY(bool canDeleteDiagnostics READ canDeleteDiagnostics NOTIFY changed)
    Q_PROPERTY(QString privacyAddress READ privacyAddress CONSTANT)

public:
    struct Sizes {
        qint64 support = 0;
        qint64 chats = 0;
        qint64 diagnostics = 0;
        bool operator==(const Sizes &) const = default;
    };

    explicit PrivacyPaneModel(QObject *parent = nullptr);
    OptionList *lockScopes() { return &m_lockScopes; }
    OptionList *lockDelays() { return &m_lockDelays; }

    AppLock *lock() const { return m_lock; }
    void setLock(AppLock *lock);
    DesktopServices *desktop() const { return m_desktop; }
    void setDesktop(DesktopServices *desktop);

    // The delay picker and Lock Now work while the stored scope text is not "off".
    bool lockControlsEnabled() const;
    StorageList *storage() { return &m_storage; }
    Sizes sizes() const { return m_sizes; }
    // "Diagnostic files: 0 bytes".
    QString diagnosticsText() const;
    bool canDeleteDiagnostics() const { return m_sizes.diagnostics != 0; }
    QString privacyAddress() const;

    // Stores the scope, then tells the lock (choosing "off" opens it).
    Q_INVOKABLE void chooseScope(Settings::LockScope scope);
    Q_INVOKABLE void lockNow();
    // Removes the diagnostics folder and measures again.
    Q_INVOKABLE void deleteDiagnostics();
    Q_INVOKABLE void reveal(const QString &path);
    Q_INVOKABLE void refreshSizes();

Q_SIGNALS:
    void lockChanged();
    void desktopChanged();
    void changed();

protected:
    // The backup row comes and goes with the backup setting; the chats folder
    // is measured once the store that knows it arrives.
    void refresh() override;

private:
    void rebuildRows();

    QPointer<AppLock> m_lock;
    StorageList m_storage;
    Sizes m_sizes;
    // The store whose chats folder m_sizes measured.
    QPointer<BrevantStore> m_measured;
    QPointer<DesktopServices> m_desktop;
    OptionList m_lockScopes;
    OptionList m_lockDelays;
};
