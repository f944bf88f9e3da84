/*
 * Fills the Grades & GPA pane from the store and writes the pickers' choices back. refresh() reads
 * the stored overrides and the store's courses and turns them into rows whose indexes point into
 * the level and credit choices. setLevel() and setCredits() go the other way: they map an index to
 * an override, store it under the course name, have the store recompute the GPAs and then refresh.
 * The index order is therefore shared by refresh() and both setters, and has to change in all of
 * them together.
 */
#include "GradesPaneModel.h"

#include "data/History.h"
#include "school/CVRGrading.h"
#include "settings/CourseOverrides.h"
#include "settings/Profile.h"
#include "views/GradeFigures.h"

QHash<int, QByteArray> GradesCourseList::roleNames() const
{
    return {{NameRole, "name"},
            {LevelChoicesRole, "levelChoices"},
            {LevelIndexRole, "levelIndex"},
            {CreditChoicesRole, "creditChoices"},
            {CreditIndexRole, "creditIndex"}};
}

QVariant GradesCourseList::value(const GradesCourseRow &row, int role) const
{
    switch (role) {
    case NameRole: return row.name;
    case LevelChoicesRole: return row.levelChoices;
    case LevelIndexRole: return row.levelIndex;
    case CreditChoicesRole: return row.creditChoices;
    case CreditIndexRole: return row.creditIndex;
    default: return {};
    }
}

const QList<double> &GradesPaneModel::creditSteps()
{
    // A position here plus one is the picker index, since Auto takes index 0. Reordering the list
    // moves what refresh() selects and what setCredits() stores alike. The four values are exact
    // in binary, so the indexOf() in refresh() can compare doubles for equality.
    static const QList<double> steps{5, 3.75, 2.5, 1.25};
    return steps;
}

GradesPaneModel::GradesPaneModel(QObject *parent)
    : ViewModel(parent)
    , m_courses(this)
    , m_gpaDisplays({{.label = QStringLiteral("Weighted and unweighted GPA"), .value = int(Settings::GpaDisplay::Both)},
                     {.label = QStringLiteral("Weighted GPA only"), .value = int(Settings::GpaDisplay::Weighted)},
                     {.label = QStringLiteral("Unweighted GPA only"), .value = int(Settings::GpaDisplay::Unweighted)}},
                    this)
{
    // The main window's Settings page and the settings window each show this
    // pane, and a reset removes the overrides: the pickers follow what is stored.
    follow({&Settings::weightOverridesChanged, &Settings::creditOverridesChanged, &Settings::unsavedChanged});
}

const QString GradesPaneModel::notSavedMessage = QStringLiteral(
    "Couldn't save your course corrections in Brevant's settings file, so they are lost when Brevant quits. "
    "Try again.");

void GradesPaneModel::refresh()
{
    if (!store()) {
        m_courses.setRows({});
        Q_EMIT hasCoursesChanged();
        return;
    }
    // The pickers show corrections the next start will not have.
    const bool unsaved = settings() && settings()->isUnsaved({"weightOverrides", "creditOverrides"});
    assign(m_overridesUnsavedMessage, unsaved ? notSavedMessage : QString(),
           &GradesPaneModel::overridesUnsavedMessageChanged);
    // The overrides of the store's profile, which the rows show.
    m_weights = CourseOverrides::weighted(store()->profile().settings());
    // Both maps are keyed by course name, so two courses with the same name share one correction.
    m_credits = CourseOverrides::credits(store()->profile().settings());
    const AppData &data = store()->data();
    // The GPAs are read from the store's data, not worked out here. That is why the setters call
    // recomputeGPA() before refresh().
    const QString rightNow = QStringLiteral("Weighted ") + GradeFigures::gpa(data.weightedGPA, data.courses, true)
        + QStringLiteral(" \u00B7 Unweighted ") + GradeFigures::gpa(data.estimatedGPA, data.courses, false);
    assign(m_rightNow, rightNow, &GradesPaneModel::rightNowChanged);

    QList<GradesCourseRow> rows;
    for (const Course &course : data.courses) {
        GradesCourseRow row;
        row.name = course.name;
        row.levelChoices = {CVRGrading::detectedWeighted(course.name) ? QStringLiteral("Auto (Honors/AP)")
                                                                       : QStringLiteral("Auto (Standard)"),
                            QStringLiteral("Standard"), QStringLiteral("Honors / AP")};
        const auto weighted = m_weights.constFind(course.name);
        // No entry gives 0 (Auto), a stored false gives 1 (Standard) and a stored true gives 2
        // (Honors / AP).
        row.levelIndex = weighted == m_weights.cend() ? 0 : (*weighted ? 2 : 1);
        // Credits that are missing, zero or negative count as 5 in the Auto label.
        const double portal = course.credits && *course.credits > 0 ? *course.credits : 5;
        row.creditChoices = {QStringLiteral("Auto (") + GradeFigures::credits(portal) + QStringLiteral(" cr)")};
        for (double step : creditSteps())
            row.creditChoices.append(GradeFigures::credits(step) + QStringLiteral(" credits"));
        const auto credits = m_credits.constFind(course.name);
        // A stored value that is none of the choices matches no choice.
        const qsizetype step = credits == m_credits.cend() ? -1 : creditSteps().indexOf(*credits);
        // With 2.5 stored, step is 2 and the index 3, one further because of Auto. With 3 stored,
        // step is -1 and the index stays -1.
        row.creditIndex = credits == m_credits.cend() ? 0 : (step < 0 ? -1 : int(step) + 1);
        rows.append(row);
    }
    // Read before setRows(), because hasCourses() looks at the list that is about to be replaced.
    const bool had = hasCourses();
    m_courses.setRows(rows);
    if (had != hasCourses())
        Q_EMIT hasCoursesChanged();
}

void GradesPaneModel::setLevel(int row, int choice)
{
    if (!store() || row < 0 || row >= m_courses.size())
        return;
    // A copy, since storing the override and refreshing can replace the rows it came from.
    const QString name = m_courses.rows().at(row).name;
    // Stays empty unless the choice is 1 or 2; an empty value removes the entry, so the level
    // detected from the name applies again.
    std::optional<bool> weighted;
    if (choice == 1)
        weighted = false;
    else if (choice == 2)
        weighted = true;
    CourseOverrides::setWeighted(store()->profile().settings(), weighted, name);
    store()->recomputeGPA();
    refresh();
}

void GradesPaneModel::setCredits(int row, int choice)
{
    // A choice equal to the number of steps is valid because Auto comes first: with four steps, 0
    // to 4 are accepted.
    if (!store() || row < 0 || row >= m_courses.size() || choice < 0 || choice > creditSteps().size())
        return;
    const QString name = m_courses.rows().at(row).name;
    std::optional<double> credits;
    // Choice 3 stores creditSteps()[2], which is 2.5; refresh() turns that back into index 3.
    if (choice > 0)
        credits = creditSteps().at(choice - 1);
    CourseOverrides::setCredits(store()->profile().settings(), credits, name);
    store()->recomputeGPA();
    refresh();
}

const QString GradesPaneModel::notClearedMessage = QStringLiteral(
    "Couldn't delete the grade history files in Brevant's data folder, so the history is still there. Try again.");

void GradesPaneModel::clearHistory()
{
    // A file that stayed would bring the history back at the next start.
    const bool cleared = !store() || History::clear(store()->profile().dataFolder());
    // Without a store there is nothing to delete and this counts as cleared. A later attempt that
    // fails sets the flag back to false, and one that succeeds empties the error message.
    assign(m_cleared, cleared, &GradesPaneModel::clearedChanged);
    setErrorMessage(cleared ? QString() : notClearedMessage);
}
