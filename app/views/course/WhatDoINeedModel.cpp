/*
 * Answers which score on one piece of work leads to which letter grade. The user picks an upcoming
 * assignment or describes a custom one; the setters store that input and refresh() derives
 * everything else from it and the store. There, the course's items give the upcoming list, the
 * pick gives a category and points possible, and GradeMath turns those into requirements for the
 * rows. openInSimulator() hands the same pick on, so it relies on the state the last refresh()
 * left.
 */
#include "views/course/WhatDoINeedModel.h"

#include "Navigator.h"
#include "store/BrevantStore.h"
#include "util/CFormat.h"
#include "views/NumberField.h"

#include <algorithm>
#include <tuple>
#include <cmath>

WhatDoINeedModel::WhatDoINeedModel(QObject *parent)
    : ViewModel(parent)
{
}

QList<Assignment> WhatDoINeedModel::upcoming(const QList<Assignment> &items, const QDateTime &now)
{
    struct Ranked {
        Assignment assignment;
        int rank;
        std::optional<QDateTime> due;
    };
    // The start of the day, so work due at 8:00 today still counts as upcoming at 15:00.
    const QDateTime today = now.toLocalTime().date().startOfDay();
    QList<Ranked> ranked;
    for (const Assignment &a : items) {
        // Written as a negated "> 0" so that NaN is left out as well as 0 and negative points.
        if (a.status != AssignmentStatus::notGraded || !a.pointsPossible || !(*a.pointsPossible > 0))
            continue;
        const auto due = a.dueDate(now);
        // Rank 0 is due today or later, 1 undated, 2 past due. Rank 0 runs soonest first and rank
        // 2 latest first: on a Wednesday, work due Friday, Monday, Thursday, Tuesday and undated
        // comes out as Thursday, Friday, undated, Tuesday, Monday.
        const int rank = !due ? 1 : (*due >= today ? 0 : 2);
        ranked.append({a, rank, due});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &x, const Ranked &y) {
        if (x.rank != y.rank)
            return x.rank < y.rank;
        if (x.rank == 0)
            return *x.due < *y.due;
        if (x.rank == 2)
            return *x.due > *y.due;
        return false;
    });
    QList<Assignment> list;
    for (const Ranked &r : ranked)
        list.append(r.assignment);
    return list;
}

QString WhatDoINeedModel::idText(const Assignment &assignment)
{
    return assignment.id.toString(QUuid::WithoutBraces);
}

QString WhatDoINeedModel::pickLabel(const Assignment &assignment)
{
    return assignment.title + QStringLiteral(" \u00B7 ") + NumberFormat::trimmed(assignment.pointsPossible.value_or(0))
        + QStringLiteral(" pts");
}

WhatDoINeedModel::Selection WhatDoINeedModel::selection(const Course &course, const QList<Assignment> &upcoming,
                                                        const QString &choice, const QString &customCategory,
                                                        double customPoints)
{
    // A choice that is no longer in the list, such as work graded since, falls through to the
    // custom values.
    for (const Assignment &a : upcoming) {
        if (idText(a) == choice)
            return {a.category, a.pointsPossible.value_or(0)};
    }
    QString category = customCategory;
    if (category.isEmpty()) {
        const auto ordered = course.orderedCategories();
        if (!ordered.isEmpty())
            category = ordered.first().first;
    }
    // A NaN from the field would slip past std::max; it counts as nothing typed.
    const double points = std::isnan(customPoints) ? 1 : std::max(customPoints, 1.0);
    // Points are at least 1, even for a typed 0 or -3, so the row texts can divide by them.
    return {category, points};
}

QString WhatDoINeedModel::explanation(const Course &course, std::optional<double> computedAverage,
                                      double genesisAverage)
{
    QString text;
    if (course.isWeighted()) {
        QStringList parts;
        for (const auto &[name, weight] : course.orderedCategories())
            parts.append(name + QLatin1Char(' ') + NumberFormat::trimmed(weight) + QLatin1Char('%'));
        text = QStringLiteral("Uses your teacher's weights from Genesis: ") + parts.join(QStringLiteral(", "))
            + QStringLiteral(". Categories with no grades yet don't count until they get one.");
    } else {
        text = QStringLiteral("This class is graded on total points, so every point counts the same.");
    }
    text += QStringLiteral(" Missing work counts as 0, like in Genesis.");
    // Rounding differences stay silent: 88.0 against 87.5 adds nothing, 88.2 against 87.5 adds the
    // note. A Genesis average of 0 or NaN also adds nothing.
    if (computedAverage && genesisAverage > 0 && std::fabs(*computedAverage - genesisAverage) > 0.6) {
        text += QStringLiteral(" Note: Brevant's math gives ") + CFormat::format("%.1f%%", *computedAverage)
            + QStringLiteral(" but Genesis shows ") + CFormat::format("%.1f%%", genesisAverage)
            + QStringLiteral(", so treat these as estimates.");
    }
    return text;
}

double WhatDoINeedModel::simulatorEarned(double possible, const QList<GradeMath::Requirement> &rows)
{
    using Kind = GradeMath::Requirement::Outcome::Kind;
    // Relies on the rows running from the highest letter down. Letters out of reach are passed
    // over and the first reachable one gives its points: A out of reach and B needing 45.5 returns
    // 45.5. If a secured letter comes first, no score is needed, and 90% of the points is used, 45
    // of 50.
    for (const GradeMath::Requirement &row : rows) {
        if (row.outcome.kind == Kind::needs)
            return row.outcome.value;
        if (row.outcome.kind == Kind::secured)
            break;
    }
    return possible * 0.9;
}

void WhatDoINeedModel::setCourseName(const QString &name)
{
    if (assign(m_courseName, name, &WhatDoINeedModel::courseNameChanged))
        refresh();
}

void WhatDoINeedModel::setChoice(const QString &choice)
{
    if (assign(m_choice, choice, &WhatDoINeedModel::choiceChanged))
        refresh();
}

void WhatDoINeedModel::setCustomCategory(const QString &category)
{
    if (assign(m_customCategory, category, &WhatDoINeedModel::customCategoryChanged))
        refresh();
}

void WhatDoINeedModel::setCustomPoints(double points)
{
    if (assign(m_customPoints, points, &WhatDoINeedModel::customPointsChanged))
        refresh();
}

QString WhatDoINeedModel::customPointsText() const
{
    return NumberField::show(m_customPoints);
}

void WhatDoINeedModel::setCustomPointsText(const QString &text)
{
    // Text that does not read as a number leaves the last value in place.
    if (const std::optional<double> value = NumberField::read(text))
        setCustomPoints(*value);
}

int WhatDoINeedModel::categoryIndex() const
{
    // -1 when the selected category is not in the list, as when there is no course.
    return int(m_categories.indexOf(m_selection.category));
}

void WhatDoINeedModel::choose(int index)
{
    // The index is a position in the pick labels, whose last entry is the custom one. With two
    // upcoming assignments, 0 and 1 pick them and 2 clears the choice.
    if (index >= 0 && index < m_upcoming.size())
        setChoice(idText(m_upcoming.at(index)));
    else
        setChoice(QString());
}

void WhatDoINeedModel::chooseCategory(int index)
{
    if (index >= 0 && index < m_categories.size())
        setCustomCategory(m_categories.at(index));
}

void WhatDoINeedModel::refresh()
{
    // std::tie holds references, so `before` follows the members and has their new values by the
    // end of the function. The old values are the copies in `shown`. A member added to one list
    // has to be added to the other.
    const auto before = std::tie(m_pickLabels, m_pickIndex, m_custom, m_showsCategoryPicker, m_categories,
                                 m_selection, m_explanation);
    const auto shown = std::make_tuple(m_pickLabels, m_pickIndex, m_custom, m_showsCategoryPicker, m_categories,
                                       m_selection, m_explanation);
    m_course.reset();
    if (store())
        m_course = store()->data().course(m_courseName);

    QList<Assignment> items;
    // Read once, so that the items and the upcoming list are judged against the same moment.
    const QDateTime now = this->now();
    if (m_course)
        items = GradeMath::items(*m_course, store()->data().assignments, store()->data().currentPeriod, now);
    m_upcoming = m_course ? upcoming(items, now) : QList<Assignment>();
    m_categories.clear();
    if (m_course) {
        for (const auto &category : m_course->orderedCategories())
            m_categories.append(category.first);
    }

    // Runs once, on the first refresh that finds the course. Later an empty choice means the user
    // picked the custom entry, and must not be replaced by the first assignment. The members are
    // assigned directly because the setters would call refresh() again from inside itself.
    if (m_course && !m_defaultsFilled) {
        m_defaultsFilled = true;
        if (m_choice.isEmpty() && !m_upcoming.isEmpty())
            assign(m_choice, idText(m_upcoming.first()), &WhatDoINeedModel::choiceChanged);
        if (m_customCategory.isEmpty() && !m_categories.isEmpty())
            assign(m_customCategory, m_categories.first(), &WhatDoINeedModel::customCategoryChanged);
    }

    m_pickLabels.clear();
    // Starts one past the last assignment, which is the position of the custom label, and stays
    // there when nothing matches.
    m_pickIndex = int(m_upcoming.size());
    for (qsizetype i = 0; i < m_upcoming.size(); ++i) {
        m_pickLabels.append(pickLabel(m_upcoming[i]));
        // The second test keeps the first match, the same one selection() returns.
        if (idText(m_upcoming[i]) == m_choice && m_pickIndex == m_upcoming.size())
            m_pickIndex = int(i);
    }
    m_pickLabels.append(QStringLiteral("Custom assignment"));
    m_custom = m_pickIndex == m_upcoming.size();

    QList<RequirementRowsModel::Row> rows;
    if (m_course) {
        m_selection = selection(*m_course, m_upcoming, m_choice, m_customCategory, m_customPoints);
        // Takes all the items, not just the upcoming ones, since the grades already earned decide
        // what is still needed.
        m_requirements = GradeMath::requirements(*m_course, items, m_selection.category, m_selection.possible);
        for (const GradeMath::Requirement &requirement : m_requirements)
            rows.append(RequirementRowsModel::row(requirement, m_selection.possible));
        m_explanation = explanation(*m_course, GradeMath::average(*m_course, items), m_course->average);
    } else {
        m_selection = {};
        m_requirements.clear();
        m_explanation.clear();
    }
    // A picked assignment brings its own category, and with total points the category carries no
    // weight, so neither case needs the picker.
    m_showsCategoryPicker = m_custom && m_course && m_course->isWeighted();
    m_rows.setRows(rows);
    if (before != shown)
        Q_EMIT changed();
}

void WhatDoINeedModel::openInSimulator()
{
    if (!navigator() || !m_course)
        return;
    Navigator::SimulatorRequest request;
    request.course = m_course->name;
    // When not custom, m_pickIndex is a valid position in m_upcoming, as refresh() sets both
    // together. Custom work has no title to pass.
    if (!m_custom)
        request.assignmentTitle = m_upcoming.at(m_pickIndex).title;
    request.category = m_selection.category;
    request.possible = m_selection.possible;
    request.earned = simulatorEarned(m_selection.possible, m_requirements);
    // Stored before the screen changes, so the request is already there when the simulator screen
    // is switched to.
    navigator()->setSimulatorRequest(request);
    navigator()->setOpenCourse(std::nullopt);
    navigator()->setScreen(Navigator::Screen::Simulator);
}
