#pragma once

#include "models/Models.h"
#include "views/dashboard/ChartMarkList.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// An average over time as a chart: the vertical range fitted tightly around the
// values (and the goal), the axis marks and their labels, and the smoothed line,
// the area under it and the point markers in pixels of the plot, for TrendChart.qml
// to draw as shapes. The page models own one each and hand it their series.
class TrendChartModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A chart belongs to the page model that fills it")
    // Fewer than two points: the empty state shows instead of the chart.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyDescription READ emptyDescription CONSTANT)
    // The plot's size in pixels, set by the view; every position below is in it.
    Q_PROPERTY(QSizeF plotSize READ plotSize WRITE setPlotSize NOTIFY changed)
    Q_PROPERTY(double lower READ lower NOTIFY changed)
    Q_PROPERTY(double upper READ upper NOTIFY changed)
    Q_PROPERTY(bool hasGoal READ hasGoal NOTIFY changed)
    Q_PROPERTY(double goalY READ goalY NOTIFY changed)
    Q_PROPERTY(QString goalLabel READ goalLabel CONSTANT)
    // The smoothed line through the points, and the same line closed along the
    // bottom of the plot (the lower bound) for the area under it.
    Q_PROPERTY(QList<QPointF> linePoints READ linePoints NOTIFY changed)
    Q_PROPERTY(QList<QPointF> areaPoints READ areaPoints NOTIFY changed)
    Q_PROPERTY(ChartMarkList *markers READ markers CONSTANT)
    // Vertical axis: y positions labelled "85%"; horizontal axis: x positions labelled "Sep 14".
    Q_PROPERTY(ChartMarkList *valueMarks READ valueMarks CONSTANT)
    Q_PROPERTY(ChartMarkList *dateMarks READ dateMarks CONSTANT)
    // Marker rings: a background-coloured ring (area 60 square points) around a dot (24).
    Q_PROPERTY(double ringDiameter READ ringDiameter CONSTANT)
    Q_PROPERTY(double dotDiameter READ dotDiameter CONSTANT)

public:
    struct Domain {
        double lower = 0;
        double upper = 0;
        bool operator==(const Domain &) const = default;
    };

    // The vertical range: the values and the goal padded by the larger of 2 and a
    // quarter of their span, clamped to 0...100; 70...100 with no values. When the
    // clamped bounds cross (every value above 102), the unclamped range is used.
    static Domain domain(const QList<double> &values, std::optional<double> goal);
    // About five round values (steps of 1, 2, 5 or 10 times a power of ten, at
    // least 1) inside the domain, ascending.
    static QList<double> axisValues(const Domain &domain);
    // The value with its fraction dropped, then "%": 87.5 reads "87%".
    static QString axisLabel(double value);
    // About five days from `first` to `last`, both included: every day, every
    // second or third day, each week's first day, every other week, or the first
    // of every month, or of every second, third, sixth or twelfth month.
    static QList<QDate> dateMarks(const QDate &first, const QDate &last);
    // Abbreviated month and day in the user's locale ("Sep 10").
    static QString dateLabel(const QDate &date);
    // A cardinal spline with tension 0.5 through `points`, `steps` pieces per segment.
    static QList<QPointF> smooth(const QList<QPointF> &points, int steps = 16);

    explicit TrendChartModel(QObject *parent = nullptr);

    // The series in the order given, and the goal line in percent when there is one.
    void setSeries(const QList<TrendPoint> &points, std::optional<double> goal);
    const QList<TrendPoint> &points() const { return m_points; }

    bool empty() const { return m_points.size() < 2; }
    static QString emptyTitle();
    static QString emptySymbol();
    static QString emptyDescription();
    QSizeF plotSize() const { return m_plotSize; }
    void setPlotSize(const QSizeF &size);
    double lower() const { return m_domain.lower; }
    double upper() const { return m_domain.upper; }
    bool hasGoal() const { return m_goal.has_value(); }
    double goalY() const;
    static QString goalLabel();
    const QList<QPointF> &linePoints() const { return m_line; }
    const QList<QPointF> &areaPoints() const { return m_area; }
    ChartMarkList *markers() { return &m_markers; }
    ChartMarkList *valueMarks() { return &m_valueMarks; }
    ChartMarkList *dateMarks() { return &m_dateMarks; }
    static double ringDiameter();
    static double dotDiameter();

Q_SIGNALS:
    void changed();

private:
    void layOut();
    double yFor(double value) const;

    QList<TrendPoint> m_points;
    std::optional<double> m_goal;
    Domain m_domain{70, 100};
    QSizeF m_plotSize;
    QList<QPointF> m_line;
    QList<QPointF> m_area;
    ChartMarkList m_markers;
    ChartMarkList m_valueMarks;
    ChartMarkList m_dateMarks;
};
