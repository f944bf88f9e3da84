/*
 * Gives the app's plain data types their behaviour: text forms for enums, JSON conversion,
 * due-date parsing, display strings and hashing. An assignment's due text goes through
 * DueDay::read, then DueDay::date with the school year of a reference moment, and comes out as the
 * start of a local day. Readers return an empty optional when a required part is unusable, so
 * callers test the result before using it. Nothing is kept between calls; the one shared piece is
 * a constant table that ties tint names to enum values.
 */
#include "models/Models.h"

#include "util/CFormat.h"
#include "util/DayText.h"
#include "util/IsoDate.h"

#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// A name's position is its Tint value: toString indexes with the enum and fromString casts the
// index back, so the order must match the enum. The names also go into JSON, so renaming one makes
// ChangeEvent::fromJson reject events saved under the old name.
constexpr std::array<const char *, 13> kTintNames = {"blue", "purple", "green", "orange", "teal",
                                                     "pink", "indigo", "brown", "red", "yellow",
                                                     "mint", "cyan", "gray"};
}

namespace TintInfo {

QList<Tint> allCases()
{
    QList<Tint> all;
    for (int i = 0; i < int(kTintNames.size()); ++i)
        all.append(Tint(i));
    return all;
}

QString toString(Tint tint)
{
    return QString::fromLatin1(kTintNames[size_t(tint)]);
}

std::optional<Tint> fromString(const QString &text)
{
    for (size_t i = 0; i < kTintNames.size(); ++i) {
        if (text == QLatin1String(kTintNames[i]))
            return Tint(i);
    }
    return std::nullopt;
}

Tint forIndex(qint64 index)
{
    const qint64 n = qint64(kTintNames.size());
    // The remainder takes the sign of the dividend in C++, so n is added before a second
    // remainder. With 13 tints, -1 gives -1, then 12 (gray), and 13 wraps to 0 (blue).
    return Tint(((index % n) + n) % n);
}

} // namespace TintInfo

namespace AssignmentStatusInfo {

QList<AssignmentStatus> allCases()
{
    return {AssignmentStatus::graded, AssignmentStatus::notGraded, AssignmentStatus::missing};
}

QString toString(AssignmentStatus status)
{
    switch (status) {
    case AssignmentStatus::graded:
        return QStringLiteral("Graded");
    case AssignmentStatus::notGraded:
        return QStringLiteral("Not yet graded");
    case AssignmentStatus::missing:
        return QStringLiteral("Missing");
    }
    return {};
}

// Searches allCases() and compares display strings exactly, so a status left out of that list
// can't be read back, and rewording toString changes what is accepted here.
std::optional<AssignmentStatus> fromString(const QString &text)
{
    for (AssignmentStatus s : allCases()) {
        if (toString(s) == text)
            return s;
    }
    return std::nullopt;
}

QString symbol(AssignmentStatus status)
{
    switch (status) {
    case AssignmentStatus::graded:
        return QStringLiteral("checkmark.circle.fill");
    case AssignmentStatus::notGraded:
        return QStringLiteral("clock.fill");
    case AssignmentStatus::missing:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

} // namespace AssignmentStatusInfo

// Without categories, or with weights that are all zero, the sum stays 0 and the course counts as
// unweighted.
bool Course::isWeighted() const
{
    double total = 0;
    for (double w : categories)
        total += w;
    return total > 0;
}

QList<std::pair<QString, double>> Course::orderedCategories() const
{
    QList<std::pair<QString, double>> pairs;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        pairs.append({it.key(), it.value()});
    // Heaviest first, ties by name: Tests 40, Homework 20, Quizzes 40 becomes Quizzes, Tests,
    // Homework.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
        if (a.second != b.second)
            return a.second > b.second;
        return a.first < b.first;
    });
    return pairs;
}

QJsonObject ChangeEvent::toJson() const
{
    return QJsonObject{{QStringLiteral("title"), title},
                       {QStringLiteral("timestamp"), timestamp},
                       {QStringLiteral("symbol"), symbol},
                       {QStringLiteral("tint"), TintInfo::toString(tint)}};
}

// All four keys must hold strings, though empty ones pass for all but the tint, which has to be a
// known name. The id isn't part of the JSON, so each read creates a new one.
std::optional<ChangeEvent> ChangeEvent::fromJson(const QJsonObject &o)
{
    for (const char *key : {"title", "timestamp", "symbol", "tint"}) {
        if (!o.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    const auto tint = TintInfo::fromString(o.value(QStringLiteral("tint")).toString());
    if (!tint)
        return std::nullopt;
    return ChangeEvent{QUuid::createUuid(), o.value(QStringLiteral("title")).toString(),
                       o.value(QStringLiteral("timestamp")).toString(),
                       o.value(QStringLiteral("symbol")).toString(), *tint};
}

bool MarkingPeriodRange::contains(const QDateTime &date) const
{
    // Comparing local calendar days makes both ends inclusive: a period ending at 00:00 on the
    // 14th still contains 23:59 that day.
    const QDate day = date.toLocalTime().date();
    return day >= start.toLocalTime().date() && day <= end.toLocalTime().date();
}

QJsonObject MarkingPeriodRange::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("start"), IsoDate::write(start)},
                       {QStringLiteral("end"), IsoDate::write(end)}};
}

std::optional<MarkingPeriodRange> MarkingPeriodRange::fromJson(const QJsonObject &o)
{
    if (!o.value(QStringLiteral("name")).isString())
        return std::nullopt;
    const auto start = IsoDate::read(o.value(QStringLiteral("start")).toString());
    const auto end = IsoDate::read(o.value(QStringLiteral("end")).toString());
    if (!start || !end)
        return std::nullopt;
    return MarkingPeriodRange{o.value(QStringLiteral("name")).toString(), *start, *end};
}

int AppData::missingCount() const
{
    return int(std::count_if(assignments.cbegin(), assignments.cend(),
                             [](const Assignment &a) { return a.status == AssignmentStatus::missing; }));
}

QString AppData::lastSyncText(const QDateTime &now) const
{
    // The stored text is the fallback when no valid sync time is known.
    return lastSyncAt.isValid() ? DayText::relativeMoment(lastSyncAt, now) : lastSync;
}

int AppData::ungradedCount() const
{
    return int(std::count_if(assignments.cbegin(), assignments.cend(), [](const Assignment &a) {
        return a.status == AssignmentStatus::notGraded;
    }));
}

std::optional<Course> AppData::course(const QString &name) const
{
    for (const Course &c : courses) {
        if (c.name == name)
            return c;
    }
    return std::nullopt;
}

QList<Assignment> AppData::assignmentsIn(const QString &courseName) const
{
    QList<Assignment> taken;
    // The trailing space keeps the match to whole words: "Math" takes "Math 7" but not
    // "Mathematics".
    const QString prefix = courseName + QLatin1Char(' ');
    for (const Assignment &a : assignments) {
        if (a.course == courseName || a.course.startsWith(prefix))
            taken.append(a);
    }
    return taken;
}

// Month and day aren't range-checked here: "13/40" is returned as read, and dueDate rejects it
// when the QDate turns out invalid.
std::optional<DueDay> DueDay::read(const QString &text)
{
    // The first "m/d" with an optional "/yy" to "/yyyy" (ASCII digits, one or two for the
    // month and day, the longest run taken), scanned by hand: every assignment of every
    // sync is read, and a regular expression costs several times more.
    const auto digit = [&](qsizetype i) { return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; };
    // Expects a stretch already measured by run(), so every character is a digit and at most four
    // of them can't overflow an int.
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype k = from; k < from + length; ++k)
            value = value * 10 + (text.at(k).unicode() - u'0');
        return value;
    };
    const auto run = [&](qsizetype from, qsizetype most) {
        qsizetype length = 0;
        while (length < most && digit(from + length))
            ++length;
        return length;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype monthLength = run(i, 2);
        // The bounds test has to come before at(). A failed start moves on by one character, so
        // "110/5" fails at "11" and then matches as 10/5.
        if (monthLength == 0 || i + monthLength >= text.size() || text.at(i + monthLength) != u'/')
            continue;
        const qsizetype dayStart = i + monthLength + 1;
        const qsizetype dayLength = run(dayStart, 2);
        if (dayLength == 0)
            continue;
        DueDay due;
        due.month = number(i, monthLength);
        due.day = number(dayStart, dayLength);
        const qsizetype slash = dayStart + dayLength;
        if (slash < text.size() && text.at(slash) == u'/') {
            const qsizetype yearLength = run(slash + 1, 4);
            // A single digit after the second slash is ignored and the year stays empty. Two
            // digits are placed in this century: "9/5/24" gives 2024.
            if (yearLength >= 2) {
                const int year = number(slash + 1, yearLength);
                due.year = year < 100 ? year + 2000 : year;
            }
        }
        return due;
    }
    return std::nullopt;
}

int DueDay::schoolYearStart(const QDateTime &reference)
{
    // The portal omits the year; the school year runs August to July.
    const QDate today = reference.toLocalTime().date();
    // September 2024 and March 2025 both give 2024.
    return today.month() >= 8 ? today.year() : today.year() - 1;
}

QDate DueDay::date(int schoolYearStart) const
{
    // A year in the text wins. Otherwise, for a school year starting in 2024, 9/5 falls in 2024
    // and 3/5 in 2025.
    const int y = year ? *year : (month <= 7 ? schoolYearStart + 1 : schoolYearStart);
    return QDate(y, month, day);
}

std::optional<QDateTime> Assignment::dueDate(const QDateTime &reference) const
{
    if (!due)
        return std::nullopt;
    const std::optional<DueDay> parts = DueDay::read(*due);
    if (!parts)
        return std::nullopt;
    const QDate date = parts->date(DueDay::schoolYearStart(reference));
    if (!date.isValid())
        return std::nullopt;
    // The first moment of that day in local time, which isn't 00:00 where a clock change skips
    // midnight.
    return date.startOfDay();
}

std::optional<double> Assignment::percentage() const
{
    // The negated comparison also turns away NaN, besides zero and negative totals, before the
    // division. 18 of 20 gives 90; extra credit can exceed 100.
    if (!pointsPossible || !(*pointsPossible > 0) || !pointsEarned)
        return std::nullopt;
    return *pointsEarned / *pointsPossible * 100;
}

QString Assignment::result() const
{
    // Missing outranks any points. After that the points decide, not the status: both must be
    // present for a score to show.
    if (status == AssignmentStatus::missing)
        return QStringLiteral("Marked missing in Genesis");
    if (pointsEarned && pointsPossible)
        return NumberFormat::trimmed(*pointsEarned) + QStringLiteral(" / ")
            + NumberFormat::trimmed(*pointsPossible);
    return QStringLiteral("Not yet graded");
}

QString Assignment::dueText() const
{
    if (!due)
        return QStringLiteral("No due date in Genesis");
    // Relies on the stored flag; no date is worked out here.
    if (pastDue)
        return QStringLiteral("Past due \u00B7 ") + *due;
    return QStringLiteral("Due ") + *due;
}

namespace NumberFormat {

// 95.0 becomes "95" and 92.46 becomes "92.5". The range test must precede the cast, because
// converting a double that doesn't fit the integer is undefined.
QString trimmed(double value)
{
    // Whole values that fit a 64-bit integer, [-2^63, 2^63), are written as integers;
    // anything beyond (or NaN, infinity) goes through "%.1f", which never overflows.
    if (std::isfinite(value) && value == std::round(value) && value >= -0x1p63 && value < 0x1p63)
        return QString::number(qint64(value));
    return CFormat::format("%.1f", value);
}

QString asPercent(double value)
{
    return CFormat::format("%.1f%%", value);
}

// The sign is written for gains too, as in "+1.5", and no percent sign is added.
QString asSignedPercent(double value)
{
    return CFormat::format("%+.1f", value);
}

} // namespace NumberFormat

size_t qHash(const Course &c, size_t seed)
{
    // An absent optional hashes like its substitute value, so an absent letter and an empty one
    // collide. That is allowed: equal hashes needn't mean equal courses.
    seed = qHashMulti(seed, c.name, c.average, c.change.value_or(-1e300), c.symbol, int(c.tint),
                      c.teacher, c.period, c.credits.value_or(-1e300), c.letter.value_or(QString()));
    // Each pair's hash seeds the next, so the result depends on the order in which the categories
    // are visited.
    for (auto it = c.categories.cbegin(); it != c.categories.cend(); ++it)
        seed = qHashMulti(seed, it.key(), it.value());
    return seed;
}

size_t qHash(const Assignment &a, size_t seed)
{
    return qHashMulti(seed, a.id, a.title, a.course, a.category, int(a.status),
                      a.pointsEarned.value_or(-1e300), a.pointsPossible.value_or(-1e300), a.posted,
                      a.due.value_or(QString()), a.pastDue, a.details, a.teacher);
}

size_t qHash(const TrendPoint &p, size_t seed)
{
    return qHashMulti(seed, p.id, p.label, p.value, p.date);
}

size_t qHash(const ChangeEvent &e, size_t seed)
{
    // The id takes part, so events with the same text but different ids normally hash apart.
    return qHashMulti(seed, e.id, e.title, e.timestamp, e.symbol, int(e.tint));
}

size_t qHash(const MarkingPeriodRange &r, size_t seed)
{
    return qHashMulti(seed, r.name, r.start, r.end);
}
