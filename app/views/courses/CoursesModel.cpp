/*
 * Turns the store's courses into the cards of the Courses page and serves them to QML by role.
 * refresh() takes the data and the overrides once, runs cardFor() over each course in the data's
 * order and replaces the rows. The texts are finished at that point, so value() mostly hands out
 * fields of the row. openCourse() and simulate() change nothing here; they pass the click on to
 * the navigator.
 */
#include "views/courses/CoursesModel.h"

#include "school/CVRGrading.h"
#include "util/CFormat.h"
#include "views/GradeFigures.h"

#include <algorithm>

// QML reads a card by these names. A new role needs its enum entry, a name here and a case in
// value(); without the case it yields an invalid QVariant.
QHash<int, QByteArray> CourseCardList::roleNames() const
{
    return {{NameRole, "name"},
            {SymbolRole, "symbol"},
            {TintRole, "tint"},
            {SubtitleRole, "subtitle"},
            {AverageRole, "average"},
            {ChangeRole, "change"},
            {LetterRole, "letter"},
            {PointsRole, "points"},
            {ProgressRole, "progress"},
            {WeightsRole, "weights"},
            {MissingRole, "missing"},
            {MissingTintRole, "missingTint"},
            {UngradedRole, "ungraded"},
            {UngradedTintRole, "ungradedTint"},
            {HelpRole, "help"},
            {CopyTextRole, "copyText"}};
}

QVariant CourseCardList::value(const CourseCardRow &row, int role) const
{
    switch (role) {
    case NameRole: return row.name;
    case SymbolRole: return row.symbol;
    case TintRole: return QVariant::fromValue(row.tint);
    case SubtitleRole: return row.subtitle;
    case AverageRole: return row.average;
    case ChangeRole: return optionalNumber(row.change);
    case LetterRole: return row.letter;
    case PointsRole: return row.points;
    case ProgressRole: return row.progress;
    case WeightsRole: return row.weights;
    case MissingRole: return row.missing;
    case MissingTintRole: return QVariant::fromValue(row.missingTint);
    case UngradedRole: return row.ungraded;
    case UngradedTintRole: return QVariant::fromValue(row.ungradedTint);
    case HelpRole: return QStringLiteral("Show every assignment in ") + row.name;
    case CopyTextRole: return row.copyText;
    default: return {};
    }
}

CourseCardRow CoursesModel::cardFor(const Course &course, const AppData &data, const CVRGrading::Overrides &overrides)
{
    CourseCardRow card;
    card.name = course.name;
    card.symbol = course.symbol;
    card.tint = ViewTint::of(course.tint);
    // This is the course's Honors/AP level, found by name and overrides, and it picks the points
    // scale below. It is unrelated to course.isWeighted() further down, which is about category
    // weights.
    const bool weighted = CVRGrading::isWeighted(course.name, overrides);
    card.subtitle = course.teacher + QStringLiteral(" · ") + course.period;
    if (course.credits)
        card.subtitle += QStringLiteral(" · ") + GradeFigures::credits(*course.credits) + QStringLiteral(" cr");
    if (weighted)
        card.subtitle += QStringLiteral(" · Honors/AP");
    card.change = course.change;
    // An average of 0 counts as no grade: letter, points and copyText then stay empty, and only
    // the placeholder text is set.
    if (course.average > 0) {
        card.average = NumberFormat::asPercent(course.average);
        card.copyText = card.average;
        const CVRGrading::Letter letter = CVRGrading::letter(course.letter, course.average);
        card.letter = CVRGrading::toString(letter);
        card.points = CFormat::format("%.1f pts", weighted ? CVRGrading::weightedPoints(letter)
                                                           : CVRGrading::standardPoints(letter));
    } else {
        card.average = QStringLiteral("No grade yet");
    }
    // Only the progress value is limited. An average of 104 gives a progress of 100, while the
    // text set above still comes from 104.
    card.progress = std::clamp(course.average, 0.0, 100.0);
    if (course.isWeighted()) {
        for (const auto &[name, weight] : course.orderedCategories())
            card.weights.append(name + QLatin1Char(' ') + NumberFormat::trimmed(weight) + QLatin1Char('%'));
    }
    int missing = 0;
    int ungraded = 0;
    for (const Assignment &a : data.assignmentsIn(course.name)) {
        // Each comparison adds 1 or 0. An assignment has one status, so it raises at most one of
        // the two counts, and work with another status raises neither.
        missing += a.status == AssignmentStatus::missing;
        ungraded += a.status == AssignmentStatus::notGraded;
    }
    card.missing = QString::number(missing) + QStringLiteral(" missing");
    card.missingTint = missing > 0 ? ViewTint::Red : ViewTint::SecondaryLabel;
    card.ungraded = QString::number(ungraded) + QStringLiteral(" ungraded");
    card.ungradedTint = ungraded > 0 ? ViewTint::Orange : ViewTint::SecondaryLabel;
    return card;
}

CoursesModel::CoursesModel(QObject *parent)
    : ViewModel(parent)
{
    // A level chosen in the Grades pane may leave both GPAs, and so the
    // store's data, as they were; the cards follow the stored overrides.
    follow({&Settings::weightOverridesChanged, &Settings::creditOverridesChanged});
}

void CoursesModel::refresh()
{
    if (!store())
        return;
    const AppData &data = store()->data();
    // Read once per refresh, so that the cards of one pass agree on which courses are Honors/AP.
    const CVRGrading::Overrides overrides = store()->courseOverrides();
    QList<CourseCardRow> cards;
    for (const Course &c : data.courses)
        cards.append(cardFor(c, data, overrides));
    m_cards.setRows(cards);
    // Comes after setRows(), so whoever reacts to emptyChanged already finds the new cards in the
    // list.
    assign(m_empty, cards.isEmpty(), &CoursesModel::emptyChanged);
}

void CoursesModel::openCourse(const QString &name)
{
    // Without a navigator the click does nothing.
    if (navigator())
        navigator()->setOpenCourse(name);
}

void CoursesModel::simulate()
{
    if (navigator())
        navigator()->setScreen(Navigator::Screen::Simulator);
}
