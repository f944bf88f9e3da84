/*
 * Builds a sample line from a fixed afternoon time and a fixed countdown, following the seconds
 * and 24-hour settings so that the line can be renewed when either changes.
 */
#include "TodayPaneModel.h"

#include "views/today/TodayFormat.h"

#include <QTimeZone>

TodayPaneModel::TodayPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_startScreens({{.label = QStringLiteral("Today (schedule)"), .value = int(Settings::StartScreen::Today)},
                      {.label = QStringLiteral("Dashboard (grades)"), .value = int(Settings::StartScreen::Dashboard)}},
                     this)
{
    follow({&Settings::showSecondsChanged, &Settings::use24HourChanged});
}

QString TodayPaneModel::preview() const
{
    if (!store() || !settings())
        return {};
    const QDateTime now = this->now();
    QDateTime sample(now.date(), QTime(13, 5), now.timeZone());
    if (!sample.isValid())
        sample = now;
    // 1394 seconds are 23 × 60 + 14, hence the 23:14.
    return QStringLiteral("Block 2 · ") + settings()->time(sample) + QStringLiteral(" · ")
        + TodayFormat::clock(1394, *settings()) + QStringLiteral(" left");
}
