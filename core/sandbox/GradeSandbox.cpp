/*
 * Keeps the score rows of one course and works out every grade figure from them on request. Reads
 * go through sums(), which feeds all rows to a fresh CourseSums in either the actual or the
 * what-if mode; no result is cached, so a figure matches the rows at the moment of the call. Edits
 * change m_rows and finish in rowsEdited(), which tells listeners about the rows first and the
 * version second. An edit by id that finds no suitable row returns before any signal.
 */
#include "sandbox/GradeSandbox.h"

#include "sandbox/CourseSums.h"
#include "util/CFormat.h"

#include <cmath>
#include <functional>

namespace {
QString capitalizedFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

// Copies the matching rows in their existing order. std::invoke lets the predicate be a lambda or
// a pointer to a member function such as &SandboxAssignment::isModified.
template<typename Predicate>
QList<SandboxAssignment> rowsWhere(const QList<SandboxAssignment> &rows, Predicate keep)
{
    QList<SandboxAssignment> taken;
    for (const SandboxAssignment &row : rows) {
        if (std::invoke(keep, row))
            taken.append(row);
    }
    return taken;
}

// The noun brings its own leading space: 1 with " changed score" gives "1 changed score", 2 gives
// "2 changed scores".
QString counted(qsizetype n, const char *noun)
{
    return QString::number(n) + QLatin1String(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

double CategoryStats::delta() const
{
    if (!actualPercent || !hypotheticalPercent)
        return 0;
    return *hypotheticalPercent - *actualPercent;
}

GradeSandbox::GradeSandbox(const Course &course, const QList<Assignment> &assignments, bool countMissingAsZero,
                           QObject *parent)
    : QObject(parent)
    , m_course(course)
    , m_countMissingAsZero(countMissingAsZero)
{
    // Nothing can be connected yet, so a rowsChanged emitted from here reaches no slot, and the
    // version stays at 0.
    load(assignments);
}

void GradeSandbox::load(const QList<Assignment> &assignments)
{
    QList<SandboxAssignment> built;
    for (const Assignment &a : assignments) {
        // Names were matched loosely and rewritten before; here only the exact name counts.
        if (a.course != m_course.name)
            continue;
        // Each row gets a new id of its own, not the assignment's. Callers must take ids from
        // rows(); assignments that share an id still become separate rows.
        built.append(SandboxAssignment::of(a, QUuid::createUuid()));
    }
    setRows(built);
}

void GradeSandbox::setRows(const QList<SandboxAssignment> &rows)
{
    // Equality includes the fresh ids, so from load() this stops only the empty list of a course
    // without assignments.
    if (rows == m_rows)
        return;
    m_rows = rows;
    emit rowsChanged();
}

void GradeSandbox::rowsEdited()
{
    // The version has not moved yet here: a slot called directly by rowsChanged sees the new rows
    // with the old version number.
    emit rowsChanged();
    advance();
}

void GradeSandbox::advance()
{
    ++m_version;
    emit versionChanged();
}

void GradeSandbox::setCountMissingAsZero(bool value)
{
    if (value == m_countMissingAsZero)
        return;
    m_countMissingAsZero = value;
    emit countMissingAsZeroChanged();
    // The rows stay as they are, but figures can change with the flag, so only the version moves
    // on.
    advance();
}

qsizetype GradeSandbox::indexOf(const QUuid &id) const
{
    // The position found holds only until a row is inserted or removed, so each edit looks it up
    // again.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return i;
    }
    return -1;
}

QStringList GradeSandbox::categories() const
{
    QStringList names;
    for (const auto &[name, weight] : m_course.orderedCategories())
        names.append(name);
    for (const SandboxAssignment &row : m_rows) {
        // A row may name a category without a weight, such as one typed for a made-up row; it is
        // listed once, and weight() gives 0 for it.
        if (!names.contains(row.category))
            names.append(row.category);
    }
    return names;
}

double GradeSandbox::weight(const QString &category) const
{
    return m_course.categories.value(category, 0);
}

QList<SandboxAssignment> GradeSandbox::rowsIn(const QString &category) const
{
    return rowsWhere(m_rows, [&](const SandboxAssignment &row) { return row.category == category; });
}

QList<SandboxAssignment> GradeSandbox::modifiedRows() const
{
    return rowsWhere(m_rows, &SandboxAssignment::isModified);
}

QList<SandboxAssignment> GradeSandbox::hypotheticalRows() const
{
    return rowsWhere(m_rows, &SandboxAssignment::isHypothetical);
}

bool GradeSandbox::hasChanges() const
{
    return !modifiedRows().isEmpty() || !hypotheticalRows().isEmpty();
}

CourseSums GradeSandbox::sums(bool hypothetical) const
{
    CourseSums sums(m_course, hypothetical, m_countMissingAsZero);
    for (const SandboxAssignment &row : m_rows)
        sums.add(row);
    return sums;
}

std::optional<double> GradeSandbox::grade(bool hypothetical) const
{
    return sums(hypothetical).grade();
}

double GradeSandbox::difference() const
{
    const auto actual = actualGrade();
    const auto hypothetical = hypotheticalGrade();
    if (!actual || !hypothetical)
        return 0;
    return *hypothetical - *actual;
}

std::optional<double> GradeSandbox::categoryPercent(const QString &category, bool hypothetical) const
{
    return sums(hypothetical).percent(category);
}

CategoryStats GradeSandbox::stats(const QString &category) const
{
    CategoryStats s;
    s.name = category;
    s.weight = weight(category);
    // Both sums are built once and serve percents, points and weights; categoryPercent() would add
    // up all rows again on each call.
    const CourseSums actualSums = sums(false);
    const CourseSums hypotheticalSums = sums(true);
    s.actualPercent = actualSums.percent(category);
    s.hypotheticalPercent = hypotheticalSums.percent(category);
    const CourseSums::Points actual = actualSums.points(category);
    const CourseSums::Points hypothetical = hypotheticalSums.points(category);
    s.actualPoints = {actual.earned, actual.possible};
    s.hypotheticalPoints = {hypothetical.earned, hypothetical.possible};

    // Without both percents the impact stays 0, while the points filled in above are still
    // returned.
    if (!s.actualPercent || !s.hypotheticalPercent)
        return s;
    if (!isWeighted()) {
        // Without weights every category carries the whole course change.
        s.overallImpact = difference();
        return s;
    }
    const double activeWeights = hypotheticalSums.activeWeight();
    // The category's change is scaled by its share of the active what-if weight: from 80 to 88
    // percent at weight 30 of 80 gives 8 * (30 / 80) = 3 points. The epsilon test keeps a
    // vanishing total out of the division.
    if (activeWeights > SandboxAssignment::epsilon && s.weight > 0)
        s.overallImpact = (*s.hypotheticalPercent - *s.actualPercent) * (s.weight / activeWeights);
    return s;
}

QString GradeSandbox::summary() const
{
    const qsizetype modified = modifiedRows().size();
    const qsizetype madeUp = hypotheticalRows().size();
    if (modified == 0 && madeUp == 0)
        return QStringLiteral("No changes yet \u2014 this is your current Genesis grade.");
    const auto actual = actualGrade();
    const auto hypothetical = hypotheticalGrade();
    if (!actual || !hypothetical)
        return QStringLiteral("Not enough graded work to project a grade for this course.");

    QStringList phrases;
    if (modified > 0)
        phrases.append(counted(modified, " changed score"));
    if (madeUp > 0)
        phrases.append(counted(madeUp, " hypothetical assignment"));
    const QString subject = capitalizedFirst(phrases.join(QStringLiteral(" and ")));

    const double d = *hypothetical - *actual;
    QString clause;
    // A smaller change would print as "0.0" points, so it is worded as no change.
    if (std::fabs(d) < 0.05) {
        clause = QStringLiteral("would leave your grade unchanged");
    } else {
        // The direction is in the word, so the number is printed without its sign: 91.5 to 88.2
        // reads "down 3.3 points, from 91.5% to 88.2%".
        clause = QStringLiteral("would move your grade ") + (d > 0 ? QStringLiteral("up ") : QStringLiteral("down "))
            + CFormat::format("%.1f", std::fabs(d)) + QStringLiteral(" points, from ")
            + CFormat::format("%.1f%%", *actual) + QStringLiteral(" to ") + CFormat::format("%.1f%%", *hypothetical);
    }
    return subject + QLatin1Char(' ') + clause + QLatin1Char('.');
}

void GradeSandbox::setOverride(const QUuid &id, std::optional<double> earned)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    SandboxAssignment &row = m_rows[i];
    if (row.isHypothetical())
        row.realEarned = earned;
    else
        row.overrideEarned = earned;
    rowsEdited();
}

void GradeSandbox::setPossible(const QUuid &id, double possible)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || !m_rows.at(i).isHypothetical())
        return;
    // The value is not range-checked; at zero or below, countedEarned() leaves the row out of the
    // grade.
    m_rows[i].pointsPossible = possible;
    rowsEdited();
}

void GradeSandbox::reset(const QUuid &id)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || m_rows.at(i).isHypothetical())
        return;
    m_rows[i].overrideEarned.reset();
    rowsEdited();
}

QUuid GradeSandbox::addHypothetical(const QString &title, const QString &category, double earned, double possible)
{
    const QUuid id = QUuid::createUuid();
    // The values follow the field order of SandboxAssignment, where possible comes before earned,
    // the reverse of this function's parameters. Both are doubles, so a swap would compile. The
    // first nullopt is the absent status that marks the row as made up.
    m_rows.append(SandboxAssignment{id, title.isEmpty() ? QStringLiteral("Hypothetical assignment") : title,
                                    category, possible, earned, std::nullopt, std::nullopt});
    // Listeners run before the caller has received the new id.
    rowsEdited();
    return id;
}

bool GradeSandbox::remove(const QUuid &id)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || !m_rows.at(i).isHypothetical())
        return false;
    m_rows.removeAt(i);
    rowsEdited();
    return true;
}

void GradeSandbox::resetAll()
{
    // Made-up rows go first, so the loop below touches real rows only, and one pair of signals
    // covers the whole operation.
    m_rows.removeIf([](const SandboxAssignment &row) { return row.isHypothetical(); });
    for (SandboxAssignment &row : m_rows)
        row.overrideEarned.reset();
    rowsEdited();
}
