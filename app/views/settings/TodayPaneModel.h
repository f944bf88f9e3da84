#pragma once

#include "views/ViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The Today & Schedule pane's live sample of how times and countdowns read, on
// today's date of the store's clock.
class TodayPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString preview READ preview NOTIFY previewChanged)
public:
    explicit TodayPaneModel(QObject *parent = nullptr);
    // "Block 2 · 1:05 PM · 23:14 left" with the current clock settings; empty without a store or settings.
    QString preview() const;
Q_SIGNALS:
    void previewChanged();

protected:
    void refresh() override { Q_EMIT previewChanged(); }
};
