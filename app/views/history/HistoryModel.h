#pragma once

#include "views/ViewModel.h"
#include "views/history/ChangeEventList.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The History page: every entry of the change feed, newest first.
class HistoryModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString intro READ intro CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(ChangeEventList *entries READ entries CONSTANT)
    // ChangeEventList::unsavedMessage while the latest sync could not be kept in the history, else empty.
    Q_PROPERTY(QString unsavedMessage READ unsavedMessage NOTIFY unsavedMessageChanged)

public:
    explicit HistoryModel(QObject *parent = nullptr);

    static QString intro();
    bool empty() const { return m_empty; }
    ChangeEventList *entries() { return &m_entries; }
    QString unsavedMessage() const { return m_unsavedMessage; }

Q_SIGNALS:
    void emptyChanged();
    void unsavedMessageChanged();

protected:
    void refresh() override;

private:
    bool m_empty = true;
    QString m_unsavedMessage;
    ChangeEventList m_entries;
};
