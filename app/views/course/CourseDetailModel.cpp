/*
 * Builds the texts, marks and counts that a course page shows around its cards. Data runs one way:
 * refresh() looks the course up by name in the store, header() and counts() turn it into finished
 * strings, and the getters hand out those stored results. The static functions read no model
 * state, so they depend on their arguments alone. The name comes from setCourseName() or, while it
 * is empty, from the navigator's open course.
 */
#include "views/course/CourseDetailModel.h"

#include "Navigator.h"
#include "school/CVRGrading.h"
#include "store/BrevantStore.h"
#include "views/GradeFigures.h"

#include <tuple>

CourseDetailModel::CourseDetailModel(QObject *parent)
    : ViewModel(parent)
{
    // A level chosen in the Grades pane may leave the store's data as it was;
    // the header's Honors/AP mark follows the stored overrides.
    follow({&Settings::weightOverridesChanged, &Settings::creditOverridesChanged});
    connect(this, &ViewModel::navigatorChanged, this, [this] {
        // navigator() already returns the new one here, so the old one is reachable only through
        // m_watchedNavigator. Without the disconnect, its screen changes would keep emitting
        // backTextChanged.
        if (m_watchedNavigator)
            disconnect(m_watchedNavigator, &Navigator::screenChanged, this, nullptr);
        m_watchedNavigator = navigator();
        if (m_watchedNavigator)
            connect(m_watchedNavigator, &Navigator::screenChanged, this, &CourseDetailModel::backTextChanged);
        Q_EMIT backTextChanged();
        if (m_courseName.isEmpty() && m_watchedNavigator && m_watchedNavigator->openCourse())
            setCourseName(*m_watchedNavigator->openCourse());
    });
}

QString CourseDetailModel::subtitle(const Course &course)
{
    QStringList parts;
    if (!course.teacher.isEmpty())
        parts.append(course.teacher);
    if (!course.period.isEmpty())
        parts.append(course.period);
    // Tests whether credits are present, not their size, so a stored 0 is still listed.
    if (course.credits)
        parts.append(GradeFigures::credits(*course.credits) + QStringLiteral(" credits"));
    return parts.join(QStringLiteral(" \u00B7 "));
}

CourseDetailModel::Header CourseDetailModel::header(const Course &course, const CVRGrading::Overrides &overrides)
{
    Header header;
    header.symbol = course.symbol;
    header.tint = ViewTint::of(course.tint);
    header.title = course.name;
    header.weighted = CVRGrading::isWeighted(course.name, overrides);
    header.subtitle = subtitle(course);
    // "> 0" is false for NaN too: an unreadable average is no grade.
    header.hasGrade = course.average > 0;
    if (header.hasGrade) {
        header.letter = CVRGrading::toString(CVRGrading::letter(course.letter, course.average));
        header.averageText = NumberFormat::asPercent(course.average);
    }
    return header;
}

CourseDetailModel::Counts CourseDetailModel::counts(const QList<Assignment> &courseAssignments)
{
    int graded = 0;
    int notGraded = 0;
    int missing = 0;
    double earned = 0;
    double possible = 0;
    for (const Assignment &a : courseAssignments) {
        switch (a.status) {
        case AssignmentStatus::graded:
            ++graded;
            // Graded work without points still counts as graded but adds 0 to the sums. 18 of 20
            // and 9 of 10 give "27 / 30".
            earned += a.pointsEarned.value_or(0);
            possible += a.pointsPossible.value_or(0);
            break;
        case AssignmentStatus::notGraded:
            ++notGraded;
            break;
        case AssignmentStatus::missing:
            ++missing;
            break;
        }
    }
    Counts counts;
    counts.graded = QString::number(graded);
    counts.notGraded = QString::number(notGraded);
    counts.missing = QString::number(missing);
    counts.points = possible > 0
        ? NumberFormat::trimmed(earned) + QStringLiteral(" / ") + NumberFormat::trimmed(possible)
        : QStringLiteral("\u2014");
    return counts;
}

void CourseDetailModel::setCourseName(const QString &name)
{
    if (assign(m_courseName, name, &CourseDetailModel::courseNameChanged))
        refresh();
}

QString CourseDetailModel::backText() const
{
    if (!navigator())
        return QStringLiteral("Back");
    return QStringLiteral("Back to ") + Navigator::title(navigator()->screen());
}

void CourseDetailModel::goBack()
{
    if (navigator())
        navigator()->setOpenCourse(std::nullopt);
}

void CourseDetailModel::refresh()
{
    // Copies taken before the members are overwritten, so the comparison at the end can tell
    // whether anything shown has changed.
    const auto shown = std::make_tuple(m_found, m_header, m_counts);
    std::optional<Course> course;
    if (store())
        course = store()->data().course(m_courseName);
    m_found = course.has_value();
    // A course can only have come from the store, so store() is not null in that branch. Without a
    // course the header goes back to its defaults.
    m_header = course ? header(*course, store()->courseOverrides()) : Header();
    // An empty list still yields texts: "0" for the three counts and a dash for the points.
    m_counts = counts(store() ? store()->data().assignmentsIn(m_courseName) : QList<Assignment>());
    if (shown != std::make_tuple(m_found, m_header, m_counts))
        Q_EMIT changed();
}
