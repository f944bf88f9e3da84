#include "ViewModel.h"

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{
}

void ViewModel::setStore(BrevantStore *store)
{
    if (m_store == store)
        return;
    QObject::disconnect(m_dataConnection);
    m_store = store;
    if (m_store)
        m_dataConnection = connect(m_store, &BrevantStore::dataChanged, this, [this] { refresh(); });
    Q_EMIT storeChanged();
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
