/*
 * Fills the Dashboard from the store's data and the settings. refresh() does the writing: static
 * functions build the rows from their arguments, the lists take those rows, and the plain
 * properties go through assign() together with their notify signal. The constructor names the
 * settings signals and the day change that the page follows besides the store. Opening a course or
 * the report changes nothing here; the request is passed to the navigator.
 */
#include "views/dashboard/DashboardModel.h"

#include "school/CVRGrading.h"
#include "views/GradeFigures.h"

DashboardModel::DashboardModel(QObject *parent)
    : ViewModel(parent)
{
    // A level chosen in the Grades pane may leave both GPAs, and so the
    // store's data, as they were; the course lines follow the stored overrides.
    follow({&Settings::gpaDisplayChanged, &Settings::weightOverridesChanged, &Settings::creditOverridesChanged});
    // The Last sync tile says "Today" or "Yesterday": a page left open over midnight reads it anew.
    followDay();
}

QString DashboardModel::greeting(const QTime &time)
{
    // Just the hour counts: 11:59 is still morning and 12:00 is afternoon. An invalid QTime has
    // the hour -1 and so also gives the morning greeting.
    if (time.hour() < 12)
        return QStringLiteral("Good morning");
    if (time.hour() < 18)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

QList<StatTileRow> DashboardModel::tilesFor(const AppData &data, Settings::GpaDisplay gpaDisplay, const QDateTime &now)
{
    QList<StatTileRow> tiles;
    tiles.append({QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("Overall average"),
                  GradeFigures::overallAverage(data.overallAverage), ViewTint::Blue, false, {}});
    // The two GPA tests are independent, not an if and else: Both passes this one and the next and
    // so adds two tiles, while Weighted or Unweighted passes one of them.
    if (gpaDisplay != Settings::GpaDisplay::Unweighted)
        tiles.append({QStringLiteral("medal.fill"), QStringLiteral("Weighted GPA"),
                      GradeFigures::gpa(data.weightedGPA, data.courses, true), ViewTint::Indigo, false,
                      QStringLiteral("CVR weighted GPA: Honors/AP/DU A = 5.0, B = 4.0, C = 3.0, D = 2.0. "
                                     "Credit-weighted, PE excluded. Projected from current averages.")});
    if (gpaDisplay != Settings::GpaDisplay::Weighted)
        tiles.append({QStringLiteral("rosette"), QStringLiteral("Unweighted GPA"),
                      GradeFigures::gpa(data.estimatedGPA, data.courses, false), ViewTint::Purple, false,
                      QStringLiteral("CVR unweighted GPA: A = 4.0, B = 3.0, C = 2.0, D = 1.0. "
                                     "Credit-weighted, PE included. Projected from current averages.")});
    tiles.append({QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Marked missing"),
                  QString::number(data.missingCount()), ViewTint::Red, false, {}});
    // The value here is text rather than a number, and this is the one tile with the compact flag
    // set.
    tiles.append({QStringLiteral("clock.fill"), QStringLiteral("Last sync"), data.lastSyncText(now), ViewTint::Teal,
                  true, {}});
    return tiles;
}

QList<CourseLineRow> DashboardModel::courseRows(const QList<Course> &courses, const CVRGrading::Overrides &overrides)
{
    QList<CourseLineRow> rows;
    for (const Course &c : courses) {
        CourseLineRow row;
        row.name = c.name;
        row.symbol = c.symbol;
        row.tint = ViewTint::of(c.tint);
        row.weighted = CVRGrading::isWeighted(c.name, overrides);
        // An average of 0 or below counts as no grade: the letter and the copy text stay empty,
        // and the average shows a dash.
        if (c.average > 0) {
            row.letter = CVRGrading::toString(CVRGrading::letter(c.letter, c.average));
            row.average = NumberFormat::asPercent(c.average);
            row.copyText = row.average;
        } else {
            row.average = QStringLiteral("—");
        }
        row.change = c.change;
        // Rows are told apart by name: a row named like the last course ends the list.
        row.divider = c.name != courses.last().name;
        rows.append(row);
    }
    return rows;
}

QList<RecentAssignmentRow> DashboardModel::recentRows(const AppData &data)
{
    // At least five rows are wanted, or one per course, but never more than exist, because first()
    // must not be asked for more than the list holds. With 8 courses and 30 assignments this gives
    // 8; with 3 courses and 2 assignments it gives 2.
    const qsizetype count = std::min(std::max<qsizetype>(5, data.courses.size()), data.assignments.size());
    const QList<Assignment> shown = data.assignments.first(count);
    QList<RecentAssignmentRow> rows;
    for (const Assignment &a : shown) {
        // The id is compared with the last assignment shown, not the last one stored, so the
        // divider is left out at the end of the shortened list.
        rows.append({a.title, a.course + QStringLiteral(" · ") + a.result(), StatusBadgeValues::of(a.status),
                     a.title + QStringLiteral(" — ") + a.result(), a.id != shown.last().id});
    }
    return rows;
}

QString DashboardModel::reportHelp()
{
    return QStringLiteral("A one-page grade summary to print or save as a PDF (Ctrl+Shift+P)");
}

void DashboardModel::refresh()
{
    // Without a store or settings there is nothing to compute from, and the page keeps its present
    // values.
    if (!store() || !settings())
        return;
    const AppData &data = store()->data();
    // greeting() reads the bare hour, so the time is turned into local time first. At 14:30 local
    // time a student named Maya gets "Good afternoon, Maya".
    assign(m_title, greeting(now().toLocalTime().time()) + QStringLiteral(", ") + data.studentName,
           &DashboardModel::titleChanged);
    // Shares its signal with the title, so a change of either makes bindings read both again.
    assign(m_subtitle, data.schoolYear + QStringLiteral(" · ") + data.markingPeriod, &DashboardModel::titleChanged);
    const Settings::GpaDisplay gpaDisplay = settings()->gpaDisplay();
    // Must agree with the number of tiles from tilesFor(): three are fixed, and Both adds two to
    // make 5, while a single GPA makes 4. A new tile there needs a new number here.
    assign(m_tileColumns, gpaDisplay == Settings::GpaDisplay::Both ? 5 : 4, &DashboardModel::tileColumnsChanged);
    m_tiles.setRows(tilesFor(data, gpaDisplay, now()));
    m_courses.setRows(courseRows(data.courses, store()->courseOverrides()));
    m_recent.setRows(recentRows(data));
    m_changes.setRows(ChangeEventList::rowsFor(data.changes, shownChanges));
    // Looks at the stored changes themselves, not at the rows built for the card.
    assign(m_hasChanges, !data.changes.isEmpty(), &DashboardModel::hasChangesChanged);
    assign(m_changesUnsavedMessage, ChangeEventList::unsavedMessageFor(data),
           &DashboardModel::changesUnsavedMessageChanged);
    // No goal is passed, so the chart's value range rests on the points alone.
    m_trend.setSeries(data.trend, std::nullopt);
}

void DashboardModel::openCourse(const QString &name)
{
    // Without a navigator the click has no effect.
    if (navigator())
        navigator()->setOpenCourse(name);
}

void DashboardModel::showReport()
{
    if (navigator())
        navigator()->setShowingReport(true);
}
