/*
 * Turns a day's blocks into display rows and serves them to QML as a flat list. The static rows()
 * builds a complete new list from its arguments alone, and setRows() compares that list with the
 * one held to choose between doing nothing, updating in place and resetting. Row ids therefore
 * have to stay the same from one build to the next for the same block.
 */
#include "TimelineModel.h"


TimelineModel::TimelineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

std::optional<Course> TimelineModel::course(const BellBlock &block, const QList<Course> &courses)
{
    for (const Course &c : courses) {
        if (c.name == block.course)
            return c;
    }
    return std::nullopt;
}

QString TimelineModel::fallbackSymbol(const BellBlock &block)
{
    return block.course.contains(QStringLiteral("study"), Qt::CaseInsensitive) ? QStringLiteral("book.closed.fill")
                                                                               : QStringLiteral("clock");
}

QString TimelineModel::details(const BellBlock &block)
{
    QStringList parts;
    if (!block.teacher.isEmpty())
        parts << block.teacher;
    if (!block.room.isEmpty())
        parts << QStringLiteral("Room ") + block.room;
    return parts.join(QStringLiteral(" · "));
}

QList<TimelineModel::Row> TimelineModel::rows(const DaySchedule &day, const std::optional<QDateTime> &now,
                                              const QList<Course> &courses, const Settings &settings)
{
    QList<Row> out;
    // Shared by blocks and lunch, so both show their times in the same format.
    const auto range = [&settings](const QDateTime &from, const QDateTime &to) {
        return settings.time(from) + QStringLiteral("\u2013") + settings.time(to);
    };
    for (qsizetype i = 0; i < day.blocks.size(); ++i) {
        const BellBlock &block = day.blocks[i];
        Row row;
        row.id = block.id();
        row.name = block.name;
        row.timeRange = range(block.start, block.end);
        row.course = block.course;
        row.details = details(block);
        const std::optional<Course> match = course(block, courses);
        row.symbol = match ? match->symbol : fallbackSymbol(block);
        row.tint = match ? ViewTint::of(match->tint) : ViewTint::Gray;
        // Stays empty without a matching course, which is what makes courseAt() return an empty
        // text for the row.
        row.opensCourse = match ? std::optional(match->name) : std::nullopt;
        // The end is exclusive: at 8:45 a block from 8:00 to 8:45 has ended, and one starting at
        // 8:45 is running, so back-to-back blocks are not both marked.
        row.running = now && block.start <= *now && *now < block.end;
        row.ended = now && *now >= block.end;
        const bool hasNext = i + 1 < day.blocks.size();
        // The check for a successor comes first because the lunch row takes its end from the next
        // block's start.
        const bool lunchFollows = hasNext && DaySchedule::isLunchGap(block);
        // No line is drawn between a block and its lunch row, nor after the last block.
        row.divider = hasNext && !lunchFollows;
        out.append(row);
        if (lunchFollows) {
            const QDateTime from = block.end;
            const QDateTime to = day.blocks[i + 1].start;
            Row lunch;
            lunch.lunch = true;
            // Built from the block's id, so it differs from that id and is the same at each
            // rebuild.
            lunch.id = row.id + QStringLiteral("-lunch");
            lunch.name = QStringLiteral("Lunch");
            lunch.course = lunch.name;
            lunch.timeRange = range(from, to);
            lunch.symbol = QStringLiteral("fork.knife");
            lunch.tint = ViewTint::Green;
            // Only running is set for lunch; ended keeps its default of false even once lunch is
            // over, and opensCourse stays empty.
            lunch.running = now && from <= *now && *now < to;
            out.append(lunch);
        }
    }
    return out;
}

void TimelineModel::setRows(const QList<Row> &rows)
{
    // Rebuilding with the same result emits nothing, so callers may pass a fresh list as often as
    // they like.
    if (rows == m_rows)
        return;
    // Different sizes skip the loop altogether, so indexing both lists with i stays in range.
    bool sameShape = rows.size() == m_rows.size();
    for (qsizetype i = 0; sameShape && i < rows.size(); ++i)
        sameShape = rows[i].id == m_rows[i].id;
    if (sameShape) {
        // The clock moved: only the marks change, the rows stay.
        m_rows = rows;
        // The last index is valid here because two empty lists are equal and have already
        // returned. No roles are named, so views read all of them again.
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    // Ids differ, so views must drop their indexes; the list may only be swapped between the begin
    // and end calls.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString TimelineModel::courseAt(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    return m_rows[index].opensCourse.value_or(QString());
}

int TimelineModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has to report zero for the model to stay a flat
    // list.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TimelineModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case LunchRole: return row.lunch;
    case NameRole: return row.name;
    case TimeRangeRole: return row.timeRange;
    case CourseRole: return row.course;
    case DetailsRole: return row.details;
    case SymbolRole: return row.symbol;
    case TintRole: return QVariant::fromValue(row.tint);
    case RunningRole: return row.running;
    case EndedRole: return row.ended;
    case DividerRole: return row.divider;
    // Tells only whether a click opens something; the course name itself comes from courseAt().
    case OpensCourseRole: return row.opensCourse.has_value();
    default: return {};
    }
}

QHash<int, QByteArray> TimelineModel::roleNames() const
{
    return {{LunchRole, "lunch"},       {NameRole, "name"},       {TimeRangeRole, "timeRange"},
            {CourseRole, "course"},     {DetailsRole, "details"}, {SymbolRole, "symbol"},
            {TintRole, "tint"},         {RunningRole, "running"}, {EndedRole, "ended"},
            {DividerRole, "divider"},   {OpensCourseRole, "opensCourse"}};
}
