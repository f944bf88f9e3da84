#pragma once

#include "design/ViewTint.h"
#include "models/Models.h"
#include "services/Settings.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rows of one school day's schedule card: every block, with a lunch row
// in the gap after each block numbered 3 that has a successor. With `now`
// (today's card) the running block, the ended ones and a running lunch are
// marked; another day's card marks nothing.
class TimelineModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Today page's model")

public:
    enum Role {
        LunchRole = Qt::UserRole + 1, // a lunch row, not a block
        NameRole,
        TimeRangeRole,
        CourseRole,
        DetailsRole,
        SymbolRole,
        TintRole, // the course tint, gray without a course, green for lunch
        RunningRole,
        EndedRole,
        DividerRole, // a thin line follows this row
        OpensCourseRole,
    };
    Q_ENUM(Role)

    struct Row {
        bool lunch = false;
        QString id;
        QString name;
        QString timeRange;
        QString course;
        QString details;
        QString symbol;
        ViewTint::Value tint = ViewTint::Gray;
        bool running = false;
        bool ended = false;
        bool divider = false;
        std::optional<QString> opensCourse;
        bool operator==(const Row &) const = default;
    };

    explicit TimelineModel(QObject *parent = nullptr);

    // The rows for `day`, times in the settings' format; courses are matched by exact name.
    static QList<Row> rows(const DaySchedule &day, const std::optional<QDateTime> &now, const QList<Course> &courses,
                           const Settings &settings);
    // The course of a block: the first whose name equals the block's class exactly.
    static std::optional<Course> course(const BellBlock &block, const QList<Course> &courses);
    // The badge symbol of a block without a course.
    static QString fallbackSymbol(const BellBlock &block);
    // "Marchetti, Laura · Room 131": teacher then room, the empty ones left out.
    static QString details(const BellBlock &block);

    void setRows(const QList<Row> &rows);
    const QList<Row> &currentRows() const { return m_rows; }
    // The course a click on row `index` opens, or an empty text.
    Q_INVOKABLE QString courseAt(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
