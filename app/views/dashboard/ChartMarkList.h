#pragma once

#include "views/RowList.h"

#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ChartMark {
    QPointF position;
    QString label;
    bool operator==(const ChartMark &) const = default;
};

// Labelled positions on a chart in pixels of its plot: the axis marks and the
// point markers. Replaced whole whenever the chart's data or size changes.
class ChartMarkList : public RowList<ChartMark>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { PositionRole = Qt::UserRole + 1, LabelRole };
    Q_ENUM(Role)
    using Mark = ChartMark;

    using RowList::RowList;
    const QList<Mark> &marks() const { return rows(); }
    void setMarks(const QList<Mark> &marks) { setRows(marks); }

    QHash<int, QByteArray> roleNames() const override
    {
        return {{PositionRole, "position"}, {LabelRole, "label"}};
    }

protected:
    QVariant value(const Mark &mark, int role) const override
    {
        switch (role) {
        case PositionRole:
            return mark.position;
        case LabelRole:
            return mark.label;
        default:
            return {};
        }
    }
};
