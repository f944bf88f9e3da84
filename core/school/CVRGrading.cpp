/*
 * Turns course averages and portal letters into letters, grade points and credit-weighted GPAs.
 * Each GPA first filters the courses, then average() weighs gradePoints() by credits() and rounds
 * once at the end. Overrides are looked up by the exact course name and win over what the name
 * suggests. No state is kept, so results depend on the arguments alone.
 */
#include "school/CVRGrading.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace {

double roundedToHundredths(double value)
{
    // std::round rounds halves away from zero, as the district's GPA does.
    return std::round(value * 100) / 100;
}

} // namespace

namespace CVRGrading {

QList<Letter> allLetters()
{
    // letterFromString() searches this list, so a letter left out here would not be recognised.
    return {Letter::a, Letter::b, Letter::c, Letter::d, Letter::f};
}

QString toString(Letter letter)
{
    switch (letter) {
    case Letter::a:
        return QStringLiteral("A");
    case Letter::b:
        return QStringLiteral("B");
    case Letter::c:
        return QStringLiteral("C");
    case Letter::d:
        return QStringLiteral("D");
    case Letter::f:
        return QStringLiteral("F");
    }
    return {};
}

std::optional<Letter> letterFromString(const QString &text)
{
    for (Letter l : allLetters()) {
        // The match is exact and case-sensitive; letter() upper-cases its text before asking.
        if (toString(l) == text)
            return l;
    }
    return std::nullopt;
}

double standardPoints(Letter letter)
{
    switch (letter) {
    case Letter::a:
        return 4;
    case Letter::b:
        return 3;
    case Letter::c:
        return 2;
    case Letter::d:
        return 1;
    case Letter::f:
        return 0;
    }
    return 0;
}

double weightedPoints(Letter letter)
{
    // A is worth 5 and D 2, but F gets no extra point.
    return letter == Letter::f ? 0 : standardPoints(letter) + 1;
}

Letter letter(double percent)
{
    // The first band that fits wins, so the tests must run from high to low. Nothing is rounded
    // up: 89.99 is a B.
    if (percent >= 90)
        return Letter::a;
    if (percent >= 80)
        return Letter::b;
    if (percent >= 70)
        return Letter::c;
    if (percent >= 60)
        return Letter::d;
    return Letter::f;
}

Letter letter(const std::optional<QString> &genesis, double percent)
{
    if (genesis) {
        // Only spaces and tabs are trimmed; a line break is left where it is.
        qsizetype begin = 0;
        qsizetype end = genesis->size();
        auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        while (begin < end && blank(genesis->at(begin)))
            ++begin;
        while (end > begin && blank(genesis->at(end - 1)))
            --end;
        const QString trimmed = genesis->mid(begin, end - begin);
        if (!trimmed.isEmpty()) {
            // A whole grapheme is taken, so "B+" gives "B", while a letter joined with a combining
            // accent stays together and does not pass for the plain one.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
            const qsizetype firstEnd = graphemes.toNextBoundary();
            const QString first = trimmed.left(firstEnd > 0 ? firstEnd : 1).toUpper();
            if (const auto portal = letterFromString(first))
                return *portal;
        }
    }
    // Reached when the portal's text is absent, blank or starts with something else, such as "P".
    return letter(percent);
}

QSet<QString> words(const QString &name)
{
    QSet<QString> found;
    QString piece;
    // Goes by code point so that a character stored as a surrogate pair is tested whole.
    for (char32_t c : name.toLower().toUcs4()) {
        if (QChar::isLetterOrNumber(c)) {
            piece += QString::fromUcs4(&c, 1);
        } else if (!piece.isEmpty()) {
            found.insert(piece);
            piece.clear();
        }
    }
    // The last piece has no separator after it: "AP-Bio 2" gives "ap" and "bio" in the loop and
    // "2" here.
    if (!piece.isEmpty())
        found.insert(piece);
    return found;
}

bool detectedWeighted(const QString &courseName)
{
    const QSet<QString> w = words(courseName);
    const QString n = courseName.toLower();
    // Short forms must be whole words, or "hon" would match "Honduras"; the longer phrases below
    // are searched as plain substrings.
    for (const char *word : {"honors", "hns", "hon", "ap"}) {
        if (w.contains(QLatin1String(word)))
            return true;
    }
    if (n.contains(QLatin1String("advanced placement")))
        return true;
    // The partner university, by short form and by name.
    return w.contains(QStringLiteral("du")) || n.contains(QLatin1String("dunmere"));
}

bool isWeighted(const QString &courseName, const Overrides &overrides)
{
    // A stored false counts as well, so a course whose name says AP can be set to unweighted.
    if (const auto it = overrides.weighted.constFind(courseName); it != overrides.weighted.constEnd())
        return *it;
    return detectedWeighted(courseName);
}

bool isPhysicalEducation(const QString &courseName)
{
    const QString n = courseName.toLower();
    // "pe" is matched as a word because "speech" contains it.
    return words(courseName).contains(QStringLiteral("pe")) || n.contains(QLatin1String("physical education"))
        || n.contains(QLatin1String("phys ed"));
}

double credits(const Course &course, const Overrides &overrides)
{
    // A stored value of zero or less is treated like an absent one, which keeps the result above
    // 0.
    if (const double stored = overrides.credits.value(course.name, 0); stored > 0)
        return stored;
    if (course.credits && *course.credits > 0)
        return *course.credits;
    return defaultCredits;
}

double gradePoints(const Course &course, bool weighted, const Overrides &overrides)
{
    const Letter l = letter(course.letter, course.average);
    // In the weighted GPA, a course that is not weighted still earns its standard points.
    if (weighted && isWeighted(course.name, overrides))
        return weightedPoints(l);
    return standardPoints(l);
}

QList<Course> counted(const QList<Course> &courses)
{
    QList<Course> taken;
    for (const Course &c : courses) {
        // An average of 0 is taken as no grade yet, so the course does not pull the GPA down.
        if (c.average > 0)
            taken.append(c);
    }
    return taken;
}

double average(const QList<Course> &courses, bool weighted, const Overrides &overrides)
{
    double points = 0;
    double creditTotal = 0;
    for (const Course &c : courses) {
        const double cr = credits(c, overrides);
        points += cr * gradePoints(c, weighted, overrides);
        creditTotal += cr;
    }
    // credits() is above 0 for each course, so this catches the empty list and avoids dividing 0
    // by 0.
    if (!(creditTotal > 0))
        return 0;
    // An A with 5 credits and a B with 2.5 give (20 + 7.5) / 7.5, rounded to 3.67.
    return roundedToHundredths(points / creditTotal);
}

double gpa(const QList<Course> &courses, const Overrides &overrides)
{
    return average(counted(courses), false, overrides);
}

namespace {

// The courses the weighted GPA covers: the counted ones less physical education.
QList<Course> countedWeighted(const QList<Course> &courses)
{
    QList<Course> taken;
    for (const Course &c : counted(courses)) {
        if (!isPhysicalEducation(c.name))
            taken.append(c);
    }
    return taken;
}

} // namespace

double weightedGPA(const QList<Course> &courses, const Overrides &overrides)
{
    return average(countedWeighted(courses), true, overrides);
}

bool hasGPA(const QList<Course> &courses, bool weighted)
{
    // Uses the same filters as gpa() and weightedGPA(), so the answers agree: with physical
    // education as the only graded course there is an unweighted GPA but no weighted one.
    return !(weighted ? countedWeighted(courses) : counted(courses)).isEmpty();
}

} // namespace CVRGrading
