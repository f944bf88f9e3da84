#include "AppObjects.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// This program runs its windows at 150 %, the scale a desktop sets for a
// laptop's screen, under the software renderer the tests draw with.
namespace {

// Whether the picture holds a pixel of the chart's blue line within `reach`
// pixels of `at`; the light area under the line does not count.
bool lineNear(const QImage &picture, QPoint at, int reach)
{
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() - c.red() > 120)
                return true;
        }
    }
    return false;
}

} // namespace

// The course's grade trend is drawn where its percent marks say: each point
// of the line lies on the picture at its place in the plot.
TEST(ScaledChartRunTest, CourseTrendLineLiesWhereItsPointsAre)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    QQmlApplicationEngine engine;
    QQuickWindow *main = AppRun::openDemoWindow(objects, engine);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->effectiveDevicePixelRatio(), 1.5);

    objects.navigator().setScreen(Navigator::Screen::Dashboard);
    objects.navigator().setOpenCourse(QStringLiteral("Honors Geometry"));
    QQuickItem *chart = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (chart = AppRun::shown(main->contentItem(), QStringLiteral("courseTrendChart"))); }, 3000));
    QQuickItem *plot = AppRun::shown(chart, QStringLiteral("trendPlot"));
    ASSERT_NE(plot, nullptr);
    QObject *trend = chart->property("trend").value<QObject *>();
    ASSERT_NE(trend, nullptr);
    // The page rises into place; the picture is taken once it stands still.
    QTest::qWait(800);
    const QList<QPointF> points = trend->property("linePoints").value<QList<QPointF>>();
    ASSERT_GE(points.size(), 2);

    const QImage picture = main->grabWindow();
    const qreal ratio = main->effectiveDevicePixelRatio();
    // The plot's place in its parent, not through any turn the plot itself takes
    // to draw: where the point belongs on the card.
    for (const QPointF &point : points) {
        const QPoint at = (plot->parentItem()->mapToScene(plot->position() + point) * ratio).toPoint();
        EXPECT_TRUE(lineNear(picture, at, 3)) << "no line at plot point " << point.x() << ", " << point.y();
    }
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("scaled-course-trend")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
