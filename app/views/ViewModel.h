#pragma once

#include "Navigator.h"
#include "services/Settings.h"
#include "store/BrevantStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>
#include <utility>

// The base of every screen's view-model. A screen's QML creates its model and
// sets `store`, `navigator` and (where the screen reads any) `settings` once;
// the model recomputes what it shows in refresh(), which runs when any of them
// is set, after every write of the store's data, when a setting the model
// follows changes and, for a model that follows the day, when the store's
// local day turns. Its one user-facing error channel is `errorMessage`; `notice`
// says what the student's last action achieved (never shown with an error);
// `loading` says a request of the screen's own is under way. The page shows
// the first two with InlineMessage. `isSyncing` follows the store's sync, which
// a page of grades draws as placeholders.
class ViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(BrevantStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(Settings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    explicit ViewModel(QObject *parent = nullptr);

    BrevantStore *store() const { return m_store; }
    void setStore(BrevantStore *store);
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    Settings *settings() const { return m_settings; }
    void setSettings(Settings *settings);

    QString errorMessage() const { return m_errorMessage; }
    QString notice() const { return m_notice; }
    bool loading() const { return m_loading; }
    // False while no store is set.
    bool isSyncing() const { return m_store && m_store->isSyncing(); }

Q_SIGNALS:
    void storeChanged();
    void navigatorChanged();
    void settingsChanged();
    void errorMessageChanged();
    void noticeChanged();
    void loadingChanged();
    void isSyncingChanged();

protected:
    // Recomputes the model's outputs from the store, the navigator and the
    // settings it follows. Runs with either object possibly still null.
    virtual void refresh() {}

    using SettingSignal = void (Settings::*)();
    // The settings whose changes run refresh(), from whichever Settings is set.
    void follow(std::initializer_list<SettingSignal> changes);
    // Has the store's dayTurned() run dayTurned(), for a model whose outputs
    // count from today ("Tomorrow", the week ahead). Called in the constructor.
    void followDay();
    // The store's local day moved on, for a model that follows the day.
    virtual void dayTurned() { refresh(); }

    // Writes `value` into `field` and emits `signal` only when they differ;
    // true when it wrote.
    template <typename Model, typename T, typename V>
    bool assign(T &field, V &&value, void (Model::*signal)())
    {
        if (field == value)
            return false;
        field = std::forward<V>(value);
        Q_EMIT(static_cast<Model *>(this)->*signal)();
        return true;
    }

    void setErrorMessage(const QString &message);
    void setNotice(const QString &notice);
    // The outcome of an action in its one line: an error clears the notice, a
    // notice the error.
    void setOutcome(const QString &text, bool isError);
    void setLoading(bool loading);

    // The current instant on the store's profile clock; invalid while no store is set.
    QDateTime now() const;

private:
    QPointer<BrevantStore> m_store;
    QPointer<Navigator> m_navigator;
    QPointer<Settings> m_settings;
    QList<SettingSignal> m_followed;
    QList<QMetaObject::Connection> m_settingConnections;
    QMetaObject::Connection m_dataConnection;
    QMetaObject::Connection m_syncingConnection;
    bool m_followsDay = false;
    QMetaObject::Connection m_dayConnection;
    QString m_errorMessage;
    QString m_notice;
    bool m_loading = false;
};
