/*
 * Fills the weekly card from the store's data and the stored snapshots. The work runs through
 * refresh(), which needs both: it has GradeMath compute the recap, then replaces the grade rows
 * and the texts that QML reads. The history object holds a callback to refresh(), so a pass that
 * stopped for lack of snapshots can be repeated.
 */
#include "views/dashboard/WeeklyRecapModel.h"

#include "data/History.h"
#include "views/dashboard/SyncHistory.h"
#include "school/GradeMath.h"
#include "util/CFormat.h"
#include "views/GradeFigures.h"

#include <cmath>

QHash<int, QByteArray> RecapGradeList::roleNames() const
{
    return {{TitleRole, "title"}, {CourseRole, "course"}, {ResultRole, "result"}};
}

QVariant RecapGradeList::value(const RecapGradeRow &row, int role) const
{
    switch (role) {
    case TitleRole: return row.title;
    case CourseRole: return row.course;
    case ResultRole: return row.result;
    default: return {};
    }
}

QString WeeklyRecapModel::gpaCaptionFor(double weightedGPA, std::optional<double> before)
{
    if (!before)
        return QStringLiteral("weighted GPA");
    const double difference = weightedGPA - *before;
    // A smaller difference would print as 0.00 beside an arrow. The sign is carried by the arrow
    // alone, so 3.68 after 3.80 reads "▼0.12".
    if (std::fabs(difference) < 0.005)
        return QStringLiteral("weighted GPA, steady");
    const QString arrow = difference > 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
    return QStringLiteral("weighted GPA, ") + arrow + CFormat::format("%.2f", std::fabs(difference));
}

WeeklyRecapModel::WeeklyRecapModel(QObject *parent)
    : ViewModel(parent)
    , m_history(this, [this] { refresh(); })
{
    // The week counts back and ahead from today.
    followDay();
}

void WeeklyRecapModel::refresh()
{
    if (!store())
        return;
    const BrevantStore &s = *store();
    const std::optional<QList<Snapshot>> snapshots = m_history.snapshots();
    // Without the history the new grades and the GPA change are unknown: the card keeps
    // what it shows until the file is read.
    setLoading(!snapshots);
    if (!snapshots)
        return;
    const GradeMath::WeeklyRecap recap =
        GradeMath::weeklyRecap(s.data().courses, s.data().assignments, *snapshots, s.now(), s.courseOverrides());

    QList<RecapGradeRow> rows;
    // The min keeps first() within the list: two new grades give two rows, nine give four.
    for (const Assignment &a : recap.newGrades.first(std::min(shownGrades, recap.newGrades.size())))
        rows.append({a.title, a.course, a.result()});
    m_grades.setRows(rows);

    // Built from defaults on each pass, so `more` is empty again once four or fewer grades remain;
    // nine give "and 5 more".
    Figures figures;
    figures.newGrades = QString::number(recap.newGrades.size());
    figures.missing = QString::number(recap.missing.size());
    figures.missingTint = recap.missing.isEmpty() ? ViewTint::SecondaryLabel : ViewTint::Red;
    figures.weightedGPA = GradeFigures::gpa(recap.weightedGPA, s.data().courses, true);
    figures.gpaCaption = gpaCaptionFor(recap.weightedGPA, recap.weightedGPABefore);
    figures.upcoming = QString::number(recap.upcoming.size());
    figures.hasGrades = !recap.newGrades.isEmpty();
    if (recap.newGrades.size() > shownGrades)
        figures.more = QStringLiteral("and ") + QString::number(recap.newGrades.size() - shownGrades)
            + QStringLiteral(" more");
    // Comes after setRows(), so a view reacting to `changed` finds the rows already matching
    // hasGrades.
    assign(m_figures, figures, &WeeklyRecapModel::changed);
}
