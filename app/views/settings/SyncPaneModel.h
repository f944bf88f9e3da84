#pragma once

#include "views/ViewModel.h"
#include "views/settings/PaneRows.h"

// The Sync pane: where the grades come from, the last sync, Sync Now, and
// the sample student.
class SyncPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The minutes between automatic syncs.
    Q_PROPERTY(OptionList *syncIntervals READ syncIntervals CONSTANT)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY changed)
    Q_PROPERTY(QString lastSyncLine READ lastSyncLine NOTIFY changed)
    Q_PROPERTY(QString syncLabel READ syncLabel NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(QString sampleLabel READ sampleLabel NOTIFY changed)

public:
    explicit SyncPaneModel(QObject *parent = nullptr);
    OptionList *syncIntervals() { return &m_syncIntervals; }

    QString sourceLine() const;
    QString lastSyncLine() const;
    QString syncLabel() const;
    bool syncing() const;
    QString sampleLabel() const;

    Q_INVOKABLE void syncNow();
    // "Try Sample Data" / "Leave Sample Data".
    Q_INVOKABLE void toggleSample();

Q_SIGNALS:
    void changed();

protected:
    void refresh() override;

private:
    // Follows the store set now, and only it.
    void watchStore();

    QList<QMetaObject::Connection> m_storeConnections;
    OptionList m_syncIntervals;
};
