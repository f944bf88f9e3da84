#include "TodayPaneModel.h"

#include "settings/AppSettings.h"
#include "views/today/TodayFormat.h"

#include <QTimeZone>

TodayPaneModel::TodayPaneModel(QObject *parent)
    : ViewModel(parent)
{
    connect(this, &ViewModel::storeChanged, this, &TodayPaneModel::previewChanged);
    connect(&AppSettings::defaults(), &AppSettingsStore::changed, this, [this](const QString &key) {
        if (key == AppSettings::Key::showSeconds || key == AppSettings::Key::use24Hour)
            Q_EMIT previewChanged();
    });
}

QString TodayPaneModel::preview() const
{
    if (!store())
        return {};
    const QDateTime now = this->now();
    QDateTime sample(now.date(), QTime(13, 5), now.timeZone());
    if (!sample.isValid())
        sample = now;
    return QStringLiteral("Block 2 · ") + AppSettings::time(sample) + QStringLiteral(" · ") + TodayFormat::clock(1394)
        + QStringLiteral(" left");
}
