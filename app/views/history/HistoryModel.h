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

public:
    explicit HistoryModel(QObject *parent = nullptr);

    static QString intro();
    bool empty() const { return m_empty; }
    ChangeEventList *entries() { return &m_entries; }

Q_SIGNALS:
    void emptyChanged();

protected:
    void refresh() override;

private:
    bool m_empty = true;
    ChangeEventList m_entries;
};
