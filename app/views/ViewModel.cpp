#include "ViewModel.h"

#include "views/Rebind.h"

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{
}

void ViewModel::setStore(BrevantStore *store)
{
    if (m_store == store)
        return;
    const bool wasSyncing = isSyncing();
    QObject::disconnect(m_dataConnection);
    QObject::disconnect(m_syncingConnection);
    QObject::disconnect(m_dayConnection);
    m_store = store;
    if (m_store) {
        m_dataConnection = connect(m_store, &BrevantStore::dataChanged, this, [this] { refresh(); });
        m_syncingConnection = connect(m_store, &BrevantStore::isSyncingChanged, this, &ViewModel::isSyncingChanged);
        if (m_followsDay)
            m_dayConnection = connect(m_store, &BrevantStore::dayTurned, this, [this] { dayTurned(); });
    }
    Q_EMIT storeChanged();
    if (isSyncing() != wasSyncing)
        Q_EMIT isSyncingChanged();
    refresh();
}

void ViewModel::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
    refresh();
}

QDateTime ViewModel::now() const
{
    return m_store ? m_store->now() : QDateTime();
}

void ViewModel::setSettings(Settings *settings)
{
    if (m_settings == settings)
        return;
    disconnectAll(m_settingConnections);
    m_settings = settings;
    if (m_settings) {
        for (SettingSignal signal : std::as_const(m_followed))
            m_settingConnections.append(connect(m_settings, signal, this, [this] { refresh(); }));
    }
    Q_EMIT settingsChanged();
    refresh();
}

void ViewModel::follow(std::initializer_list<SettingSignal> changes)
{
    Q_ASSERT_X(!m_settings, "ViewModel", "follow() runs in the constructor, before settings are set");
    m_followed.append(changes);
}

void ViewModel::followDay()
{
    Q_ASSERT_X(!m_store, "ViewModel", "followDay() runs in the constructor, before the store is set");
    m_followsDay = true;
}

void ViewModel::setErrorMessage(const QString &message)
{
    assign(m_errorMessage, message, &ViewModel::errorMessageChanged);
}

void ViewModel::setNotice(const QString &notice)
{
    assign(m_notice, notice, &ViewModel::noticeChanged);
}

void ViewModel::setOutcome(const QString &text, bool isError)
{
    setErrorMessage(isError ? text : QString());
    setNotice(isError ? QString() : text);
}

void ViewModel::setLoading(bool loading)
{
    assign(m_loading, loading, &ViewModel::loadingChanged);
}
