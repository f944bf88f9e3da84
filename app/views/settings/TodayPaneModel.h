#pragma once

#include "views/ViewModel.h"
#include "views/settings/PaneRows.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The Today & Schedule pane's live sample of how times and countdowns read, on
// today's date of the store's clock.
class TodayPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The "Open Brevant on" picker: the screen a launch opens on.
    Q_PROPERTY(OptionList *startScreens READ startScreens CONSTANT)
    Q_PROPERTY(QString preview READ preview NOTIFY previewChanged)
public:
    explicit TodayPaneModel(QObject *parent = nullptr);
    OptionList *startScreens() { return &m_startScreens; }
    // "Block 2 · 1:05 PM · 23:14 left" with the current clock settings; empty without a store or settings.
    QString preview() const;
Q_SIGNALS:
    void previewChanged();

protected:
    void refresh() override { Q_EMIT previewChanged(); }

private:
    OptionList m_startScreens;
};
