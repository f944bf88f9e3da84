/*
 * Reads and writes the letter goals per course as one JSON object in the settings. Lookups go
 * through all and decode, changes through encode and setAll. Nothing is cached, so each lookup
 * parses the stored text again, and set rewrites the whole map to change one course.
 */
#include "data/Goals.h"

#include "settings/AppSettings.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Goals {

const QList<GoalLetter> &letters()
{
    // Built once, on the first call, so the returned reference stays valid between calls.
    static const QList<GoalLetter> table{{QStringLiteral("A"), 90},
                                         {QStringLiteral("B"), 80},
                                         {QStringLiteral("C"), 70},
                                         {QStringLiteral("D"), 60}};
    return table;
}

QMap<QString, QString> all(const AppSettingsStore &settings)
{
    return decode(AppSettings::stringValue(settings, AppSettings::Key::goals));
}

void setAll(AppSettingsStore &settings, const QMap<QString, QString> &goals)
{
    AppSettings::setString(settings, AppSettings::Key::goals, encode(goals));
}

QMap<QString, QString> decode(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An empty text fails to parse too, so it also reads as no goals.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QMap<QString, QString> goals;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One value that is not a string drops the goals already collected: {"Art":"A","Math":90}
        // gives an empty map, not Art alone.
        if (!it.value().isString())
            return {};
        goals.insert(it.key(), it.value().toString());
    }
    return goals;
}

QString encode(const QMap<QString, QString> &goals)
{
    // QJsonObject keeps its keys sorted, so the text lists them in ascending order.
    QJsonObject object;
    for (auto it = goals.cbegin(); it != goals.cend(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<double> cutoff(const std::optional<QString> &letter)
{
    if (!letter)
        return std::nullopt;
    for (const GoalLetter &g : letters()) {
        // The match is exact and case-sensitive, so "B" gives 80 but "b" gives nullopt.
        if (g.letter == *letter)
            return g.cutoff;
    }
    return std::nullopt;
}

std::optional<QString> goal(const AppSettingsStore &settings, const QString &course)
{
    const QMap<QString, QString> goals = all(settings);
    if (const auto it = goals.constFind(course); it != goals.constEnd())
        return *it;
    return std::nullopt;
}

std::optional<double> cutoffFor(const AppSettingsStore &settings, const QString &course)
{
    // A course without a goal and a stored letter outside the table both end as nullopt.
    return cutoff(goal(settings, course));
}

void set(AppSettingsStore &settings, const std::optional<QString> &letter, const QString &course)
{
    // An unreadable text gives an empty map here, so the rewrite then holds at most this course.
    QMap<QString, QString> goals = all(settings);
    if (letter)
        goals.insert(course, *letter);
    else
        goals.remove(course);
    setAll(settings, goals);
}

} // namespace Goals
