/*
 * Computes the geometry of a trend chart: value range, axis marks, point markers, and a smoothed
 * line with the area under it. setSeries() stores the points and derives the range, setPlotSize()
 * stores the size, and both then run layOut(), which rebuilds everything in plot coordinates and
 * emits changed(). The order in which the two arrive doesn't matter, since layOut() leaves the
 * chart blank until there is a series to draw and a plot with a positive size.
 */
#include "views/dashboard/TrendChartModel.h"

#include "util/DayText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// More marks than this crowd a half-width card.
constexpr int kMostMarks = 6;
constexpr double kRingArea = 60;
constexpr double kDotArea = 24;

// Solves area = π(d/2)² for d: the ring's 60 gives a diameter of about 8.74, the dot's 24 about
// 5.53.
double diameterOfArea(double area)
{
    return 2 * std::sqrt(area / std::numbers::pi);
}

} // namespace

TrendChartModel::Domain TrendChartModel::domain(const QList<double> &values, std::optional<double> goal)
{
    QList<double> all;
    for (double v : values) {
        // NaN has no order, so one such value would upset the search for the smallest and largest.
        if (std::isfinite(v))
            all.append(v);
    }
    // The goal widens the range, so that its line falls inside the plot even when it is far from
    // the readings.
    if (goal && std::isfinite(*goal))
        all.append(*goal);
    if (all.isEmpty())
        return {70, 100};
    const auto [lo, hi] = std::minmax_element(all.cbegin(), all.cend());
    const double span = *hi - *lo;
    // A quarter of the span, but at least 2, so equal values still get a range with some height.
    // Values from 80 to 96 give 76 to 100, and a lone 90 gives 88 to 92. Values from 105 to 109
    // would give 103 to 100 after clamping, so they get 103 to 111.
    const double padding = std::max(2.0, span / 4);
    const double lower = std::max(0.0, *lo - padding);
    const double upper = std::min(100.0, *hi + padding);
    // Extra credit can put every value above 100: clamping would turn the range
    // inside out, so the chart keeps the range around the values instead.
    if (lower >= upper)
        return {*lo - padding, *hi + padding};
    return {lower, upper};
}

QList<double> TrendChartModel::axisValues(const Domain &domain)
{
    const double span = domain.upper - domain.lower;
    // Written as a negation so that NaN is turned away too; the logarithm below needs a positive
    // number.
    if (!(span > 0))
        return {};
    // Aims at about five intervals, then rounds the step up to 1, 2, 5 or 10 times a power of ten.
    // For 76 to 100 the raw step is 4.8, which becomes 5 and gives marks at 80, 85, 90, 95 and
    // 100.
    const double raw = span / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    double step = magnitude * (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 5 ? 5 : 10);
    // Whole percents only: finer steps would label two marks alike.
    step = std::max(step, 1.0);
    QList<double> values;
    // Multiplying a counter avoids the error that adding up steps would gather. The small
    // tolerance keeps a mark that lies right on either end of the range.
    for (double k = std::ceil(domain.lower / step - 1e-9); k * step <= domain.upper + 1e-9; k += 1)
        values.append(k * step + 0.0); // never -0
    return values;
}

QString TrendChartModel::axisLabel(double value)
{
    // Cutting off decimals loses nothing for marks from axisValues(), whose step is a whole
    // number.
    return QString::number(static_cast<long long>(std::trunc(value))) + QLatin1Char('%');
}

// Tries steps from fine to coarse, first days, then weeks, then months, and takes the first that
// needs no more than kMostMarks. For March 1 to 10, daily marks are too many, so every second day
// is used: 1, 3, 5, 7 and 9.
QList<QDate> TrendChartModel::dateMarks(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    // The start may lie before the first date, to line marks up with weeks or months; such early
    // marks are stepped over but not kept.
    auto within = [&](auto next, QDate start) {
        QList<QDate> marks;
        for (QDate d = start; d.isValid() && d <= last; d = next(d)) {
            if (d >= first)
                marks.append(d);
            // One mark too many is enough to reject a step, so a long span isn't walked to its
            // end.
            if (marks.size() > kMostMarks)
                break;
        }
        return marks;
    };
    for (int step : {1, 2, 3}) {
        const QList<QDate> marks = within([step](QDate d) { return d.addDays(step); }, first);
        if (marks.size() <= kMostMarks)
            return marks;
    }
    const int weekStart = int(QLocale().firstDayOfWeek());
    // Goes back to the start of the week by the locale. With weeks from Monday (1), a Wednesday
    // (3) goes back 2 days; adding 7 keeps the remainder from turning negative when weeks start on
    // Sunday (7).
    const QDate firstWeek = first.addDays(-((first.dayOfWeek() - weekStart + 7) % 7));
    for (int step : {7, 14}) {
        const QList<QDate> marks = within([step](QDate d) { return d.addDays(step); }, firstWeek);
        if (marks.size() <= kMostMarks)
            return marks;
    }
    for (int step : {1, 2, 3, 6, 12}) {
        // Counting from January 1 puts marks on the same months whatever the first date is: with a
        // step of 3, a first date in May starts from April 1.
        QDate start(first.year(), 1, 1);
        while (start.addMonths(step) <= first)
            start = start.addMonths(step);
        const QList<QDate> marks = within([step](QDate d) { return d.addMonths(step); }, start);
        if (marks.size() <= kMostMarks)
            return marks;
    }
    // Even yearly marks are too many, so just the two ends are labelled.
    return {first, last};
}

QString TrendChartModel::dateLabel(const QDate &date)
{
    return DayText::longDate(date, DayText::ShortMonth);
}

// Draws a cubic Hermite curve that passes through the given points, with `steps` samples per
// section: 3 points and 8 steps give 17 points. Fewer than three points come back unchanged, as
// there is nothing to bend.
QList<QPointF> TrendChartModel::smooth(const QList<QPointF> &points, int steps)
{
    if (points.size() < 3 || steps < 1)
        return points;
    // Cardinal tangents with tension 0.5; the ends use their one neighbour.
    const qsizetype n = points.size();
    QList<QPointF> tangents;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF before = points.at(std::max<qsizetype>(i - 1, 0));
        const QPointF after = points.at(std::min<qsizetype>(i + 1, n - 1));
        // The factor is (1 - tension) / 2, which is 0.25 for a tension of 0.5.
        tangents.append((after - before) * 0.25);
    }
    QList<QPointF> curve{points.first()};
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF p0 = points.at(i), p1 = points.at(i + 1);
        const QPointF m0 = tangents.at(i), m1 = tangents.at(i + 1);
        // Starts at 1, since t = 0 would repeat the point that the section before ended on.
        for (int s = 1; s <= steps; ++s) {
            const double t = double(s) / steps;
            const double t2 = t * t, t3 = t2 * t;
            // At t = 0 just h00 is 1 and at t = 1 just h01 is, with the other weights 0, so
            // sections meet exactly at the data points.
            const double h00 = 2 * t3 - 3 * t2 + 1;
            const double h10 = t3 - 2 * t2 + t;
            const double h01 = -2 * t3 + 3 * t2;
            const double h11 = t3 - t2;
            curve.append(p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11);
        }
    }
    return curve;
}

TrendChartModel::TrendChartModel(QObject *parent)
    : QObject(parent)
{
}

void TrendChartModel::setSeries(const QList<TrendPoint> &points, std::optional<double> goal)
{
    // The Dashboard passes its series on every refresh, so an unchanged one must not cause a new
    // layout and signal.
    if (points == m_points && goal == m_goal)
        return;
    m_points = points;
    m_goal = goal;
    QList<double> values;
    for (const TrendPoint &p : points)
        values.append(p.value);
    // Must be set before layOut(), which places the values by this range.
    m_domain = domain(values, goal);
    layOut();
}

QString TrendChartModel::emptyTitle()
{
    return QStringLiteral("Not enough history yet");
}

QString TrendChartModel::emptySymbol()
{
    return QStringLiteral("chart.xyaxis.line");
}

QString TrendChartModel::emptyDescription()
{
    return QStringLiteral("The trend appears once a few syncs have been recorded.");
}

QString TrendChartModel::goalLabel()
{
    return QStringLiteral("Goal");
}

double TrendChartModel::ringDiameter()
{
    return diameterOfArea(kRingArea);
}

double TrendChartModel::dotDiameter()
{
    return diameterOfArea(kDotArea);
}

void TrendChartModel::setPlotSize(const QSizeF &size)
{
    if (size == m_plotSize)
        return;
    m_plotSize = size;
    layOut();
}

double TrendChartModel::goalY() const
{
    // 0 is also the top edge of the plot, so the result has meaning just when there is a goal.
    return m_goal ? yFor(*m_goal) : 0;
}

// Pixels count downwards, so the upper end maps to 0. In a range of 76 to 100 and a height of 200,
// the value 94 lies at 50. domain() returns an upper end above the lower, which keeps the divisor
// from being 0.
double TrendChartModel::yFor(double value) const
{
    const double span = m_domain.upper - m_domain.lower;
    return (m_domain.upper - value) / span * m_plotSize.height();
}

void TrendChartModel::layOut()
{
    QList<ChartMarkList::Mark> markers;
    QList<ChartMarkList::Mark> dates;
    QList<ChartMarkList::Mark> values;
    m_line.clear();
    m_area.clear();

    const double width = m_plotSize.width();
    const double height = m_plotSize.height();
    if (!empty() && width > 0 && height > 0) {
        // The first and last markers sit a ring's half inside the plot, so its
        // clipping never cuts them.
        const double inset = ringDiameter() / 2 + 1;
        // A plot narrower than both insets gets no usable width, rather than a negative one that
        // would run time backwards.
        const double usable = std::max(0.0, width - 2 * inset);
        // The points need not be sorted by date, so both ends are searched for; the line still
        // joins them in list order.
        auto [first, last] = std::minmax_element(m_points.cbegin(), m_points.cend(),
                                                 [](const TrendPoint &a, const TrendPoint &b) { return a.date < b.date; });
        const qint64 start = first->date.toMSecsSinceEpoch();
        const qint64 span = last->date.toMSecsSinceEpoch() - start;
        // Needs a span above 0. The inset is about 5.37, so in a width of 210.74 a reading halfway
        // through the span lies at 105.37.
        auto xForTime = [&](qint64 ms) { return inset + double(ms - start) / double(span) * usable; };

        QList<QPointF> corners;
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            const TrendPoint &p = m_points.at(i);
            // Readings all taken at one moment spread out evenly instead.
            const double x = span > 0 ? xForTime(p.date.toMSecsSinceEpoch())
                                      : inset + usable * double(i) / double(m_points.size() - 1);
            corners.append({x, yFor(p.value)});
            markers.append({corners.last(), {}});
        }
        m_line = smooth(corners);
        m_area = m_line;
        // These two corners take the outline down to the bottom edge and back under the first
        // point, which closes the area.
        m_area.append({m_line.last().x(), height});
        m_area.append({m_line.first().x(), height});

        if (span > 0) {
            for (const QDate &d : dateMarks(first->date.toLocalTime().date(), last->date.toLocalTime().date())) {
                const qint64 at = d.startOfDay().toMSecsSinceEpoch();
                // Marks stand at midnight, so the first day's mark falls before a first reading
                // taken at 15:00 and is left out.
                if (at < start || at > start + span)
                    continue;
                dates.append({{xForTime(at), height}, dateLabel(d)});
            }
        }
        for (double v : axisValues(m_domain))
            values.append({{0, yFor(v)}, axisLabel(v)});
    }
    // Set even when nothing was laid out, so that marks of an earlier series disappear.
    m_markers.setMarks(markers);
    m_dateMarks.setMarks(dates);
    m_valueMarks.setMarks(values);
    Q_EMIT changed();
}
