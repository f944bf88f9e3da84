/*
 * Checks how TrendChartModel turns dated readings and an optional goal into chart geometry. The
 * static functions for the value range, the axis values and the date marks are tested on plain
 * input first; the later tests feed a model through setSeries and setPlotSize, in either order,
 * and read back points, markers and labels. Geometry needs both a plot size and at least two
 * readings. The expected y positions derive from the value range, so a change to its padding moves
 * the numbers in the later tests too.
 */
#include "support/DefaultLocale.h"
#include "support/TestEnvironment.h"
#include "views/dashboard/TrendChartModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Domain = TrendChartModel::Domain;

// Each reading is stamped at noon of its day, so equal gaps in days become equal gaps on the time
// axis. The ids are random, so tests can compare values and positions but not ids.
QList<TrendPoint> series(const QList<std::pair<QDate, double>> &readings)
{
    QList<TrendPoint> points;
    for (const auto &[day, value] : readings)
        points.append({QUuid::createUuid(), {}, value, QDateTime(day, QTime(12, 0))});
    return points;
}

QList<QString> labels(ChartMarkList *list)
{
    QList<QString> result;
    for (const ChartMarkList::Mark &m : list->marks())
        result.append(m.label);
    return result;
}

} // namespace

// The expected padding is a quarter of the span, at least 2, and the result is cut to 0 and 100.
// Values 70 and 95 span 25, so 6.25 is added: 63.75 below, and 101.25 above is cut to 100. Values
// 75 and 78 with the goal 90 span 15, so 3.75 is added: 71.25 to 93.75.
TEST(TrendChartModelTest, DomainPadsTheValuesAndTheGoalAndStaysInsideZeroToHundred)
{
    struct Case {
        QList<double> values;
        std::optional<double> goal;
        Domain expected;
    };
    // No values give the fixed range 70 to 100, and a NaN is left out, so 90 beside it pads to 88
    // and 92. For -5 and -4 the cut would lift the lower bound to 0, above the upper bound -2, so
    // the uncut range stands.
    const QList<Case> cases{
        {{}, std::nullopt, {70, 100}},
        {{88, 90}, std::nullopt, {86, 92}},
        {{80, 86}, std::nullopt, {78, 88}},
        {{70, 95}, std::nullopt, {63.75, 100}},
        {{1, 3}, std::nullopt, {0, 5}},
        {{75, 78}, 90.0, {71.25, 93.75}},
        {{92, 92}, std::nullopt, {90, 94}},
        {{97, 99}, std::nullopt, {95, 100}},
        // Extra credit above 102 everywhere: the clamped bounds would cross.
        {{104, 105}, std::nullopt, {102, 107}},
        {{-5, -4}, std::nullopt, {-7, -2}},
        {{90, std::nan("")}, std::nullopt, {88, 92}},
    };
    for (const Case &c : cases) {
        const Domain d = TrendChartModel::domain(c.values, c.goal);
        EXPECT_DOUBLE_EQ(d.lower, c.expected.lower) << c.values.value(0);
        EXPECT_DOUBLE_EQ(d.upper, c.expected.upper) << c.values.value(0);
        // Strict, because a y position divides by upper minus lower.
        EXPECT_LT(d.lower, d.upper);
    }
}

TEST(TrendChartModelTest, AxisValuesAreRoundWholePercentsLabelledWithoutTheFraction)
{
    // The step grows with the range: 1 for a range of 5, 10 for one of 36.25. Values stay inside
    // the bounds, so 89.6 starts at 90 and 94.6 ends at 94.
    EXPECT_EQ(TrendChartModel::axisValues({89.6, 94.6}), (QList<double>{90, 91, 92, 93, 94}));
    EXPECT_EQ(TrendChartModel::axisValues({63.75, 100}), (QList<double>{70, 80, 90, 100}));
    EXPECT_EQ(TrendChartModel::axisValues({0, 5}), (QList<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(TrendChartModel::axisValues({98, 100}), (QList<double>{98, 99, 100}));
    // The fraction is cut off, not rounded: rounding 87.5 would give 88%.
    EXPECT_EQ(TrendChartModel::axisLabel(87.5), QStringLiteral("87%"));
    EXPECT_EQ(TrendChartModel::axisLabel(85), QStringLiteral("85%"));
    EXPECT_EQ(TrendChartModel::axisLabel(100), QStringLiteral("100%"));
}

TEST(TrendChartModelTest, DateMarksFallOnAboutFiveDaysLabelledMonthAndDay)
{
    // Five weeks: the weeks' first days (Sunday in en_US).
    const QList<QDate> weeks = TrendChartModel::dateMarks(QDate(2025, 9, 10), QDate(2025, 10, 15));
    EXPECT_EQ(weeks, (QList<QDate>{{2025, 9, 14}, {2025, 9, 21}, {2025, 9, 28}, {2025, 10, 5}, {2025, 10, 12}}));
    EXPECT_EQ(TrendChartModel::dateLabel(QDate(2025, 9, 14)), QStringLiteral("Sep 14"));
    EXPECT_EQ(TrendChartModel::dateLabel(QDate(2026, 3, 5)), QStringLiteral("Mar 5"));
    {
        // Day and month as the locale arranges them.
        const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(TrendChartModel::dateLabel(QDate(2026, 3, 5)), QStringLiteral("5. März"));
    }
    // A few days: every day.
    EXPECT_EQ(TrendChartModel::dateMarks(QDate(2025, 10, 13), QDate(2025, 10, 15)).size(), 3);
    // Half a year: month starts.
    const QList<QDate> months = TrendChartModel::dateMarks(QDate(2025, 9, 10), QDate(2026, 2, 20));
    // The range begins on September 10, after that month's start, so October 1 is the first mark.
    EXPECT_EQ(months.value(0), QDate(2025, 10, 1));
    EXPECT_LE(months.size(), 6);
    for (const QList<QDate> &marks : {weeks, months})
        EXPECT_TRUE(std::is_sorted(marks.cbegin(), marks.cend()));
}

TEST(TrendChartModelTest, FewerThanTwoPointsShowTheEmptyState)
{
    TrendChartModel chart;
    chart.setPlotSize({300, 200});
    EXPECT_TRUE(chart.empty());
    // The plot already has a size here, so the single reading alone is what keeps the chart empty.
    chart.setSeries(series({{QDate(2025, 10, 15), 91}}), std::nullopt);
    EXPECT_TRUE(chart.empty());
    EXPECT_TRUE(chart.linePoints().isEmpty());
    EXPECT_EQ(chart.markers()->rowCount(), 0);
    EXPECT_EQ(chart.emptyTitle(), QStringLiteral("Not enough history yet"));
    EXPECT_EQ(chart.emptySymbol(), QStringLiteral("chart.xyaxis.line"));
    EXPECT_EQ(chart.emptyDescription(), QStringLiteral("The trend appears once a few syncs have been recorded."));
}

TEST(TrendChartModelTest, GeometryRunsThroughEveryPointInsideThePlot)
{
    TrendChartModel chart;
    // The testers are attached before any data arrives, so they see the row changes of both
    // setters and abort on the first one that breaks the item model rules.
    QAbstractItemModelTester markerTester(chart.markers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester valueTester(chart.valueMarks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester dateTester(chart.dateMarks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&chart, &TrendChartModel::changed);
    chart.setSeries(series({{QDate(2025, 10, 1), 75}, {QDate(2025, 10, 8), 78}, {QDate(2025, 10, 15), 76}}), 90.0);
    chart.setPlotSize({400, 200});
    ASSERT_FALSE(chart.empty());
    EXPECT_GE(changed.count(), 2);
    EXPECT_DOUBLE_EQ(chart.lower(), 71.25);
    EXPECT_DOUBLE_EQ(chart.upper(), 93.75);

    const QList<ChartMarkList::Mark> markers = chart.markers()->marks();
    ASSERT_EQ(markers.size(), 3);
    // Time runs left to right, higher values sit higher up.
    EXPECT_LT(markers[0].position.x(), markers[1].position.x());
    EXPECT_LT(markers[1].position.y(), markers[0].position.y());
    // A week apart each: evenly spaced.
    EXPECT_NEAR(markers[1].position.x() - markers[0].position.x(), markers[2].position.x() - markers[1].position.x(), 1);
    for (const ChartMarkList::Mark &m : markers) {
        // The whole ring has to fit, not just its centre, so half its diameter is taken off at
        // both edges.
        EXPECT_GE(m.position.x() - chart.ringDiameter() / 2, 0);
        EXPECT_LE(m.position.x() + chart.ringDiameter() / 2, 400);
        EXPECT_TRUE(chart.linePoints().contains(m.position));
    }
    // The y axis points down from the upper bound: 18.75 of 22.5 units below the top of a 200 high
    // plot is about 166.7, and the goal, 3.75 units below, lands at about 33.3.
    EXPECT_DOUBLE_EQ(markers[0].position.y(), (93.75 - 75) / (93.75 - 71.25) * 200);
    EXPECT_DOUBLE_EQ(chart.goalY(), (93.75 - 90) / (93.75 - 71.25) * 200);

    // The area is the line closed along the bottom of the plot.
    const QList<QPointF> area = chart.areaPoints();
    // The two extra points are the bottom corners, right one first, so the outline continues from
    // the line's last point and closes under its first.
    ASSERT_EQ(area.size(), chart.linePoints().size() + 2);
    EXPECT_EQ(area.at(area.size() - 2), QPointF(markers[2].position.x(), 200));
    EXPECT_EQ(area.last(), QPointF(markers[0].position.x(), 200));

    EXPECT_EQ(labels(chart.valueMarks()), (QList<QString>{"75%", "80%", "85%", "90%"}));
    EXPECT_EQ(labels(chart.dateMarks()), (QList<QString>{"Oct 4", "Oct 7", "Oct 10", "Oct 13"}));

    // Without a size there is nothing to draw yet.
    chart.setPlotSize({});
    EXPECT_TRUE(chart.linePoints().isEmpty());
    EXPECT_EQ(chart.markers()->rowCount(), 0);
}

TEST(TrendChartModelTest, EqualValuesDrawAFlatLine)
{
    TrendChartModel chart;
    chart.setPlotSize({300, 100});
    chart.setSeries(series({{QDate(2025, 10, 14), 92}, {QDate(2025, 10, 15), 92}}), std::nullopt);
    EXPECT_FALSE(chart.hasGoal());
    // Equal values still get 2 on either side, so 92 sits halfway between 90 and 94, at y 50 of
    // 100.
    EXPECT_DOUBLE_EQ(chart.lower(), 90);
    EXPECT_DOUBLE_EQ(chart.upper(), 94);
    for (const QPointF &p : chart.linePoints())
        EXPECT_DOUBLE_EQ(p.y(), 50);
}
