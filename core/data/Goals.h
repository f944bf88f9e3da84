#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AppSettingsStore;

// Per-course letter goals, kept as one JSON text under "brevant.goals" (course name to
// goal letter). Nothing is ever reported: an unreadable text reads as no goals.
namespace Goals {

struct GoalLetter {
    QString letter;
    double cutoff;
};

// A 90, B 80, C 70, D 60; there is no goal of F.
const QList<GoalLetter> &letters();

// The goals stored in `settings`; empty when none are stored or the text is unreadable.
QMap<QString, QString> all(const AppSettingsStore &settings);
// Stores the whole map, also when it is empty.
void setAll(AppSettingsStore &settings, const QMap<QString, QString> &goals);

// A JSON object whose values are all texts; anything else gives the empty map.
QMap<QString, QString> decode(const QString &text);
// Compact JSON with the keys in ascending order; "{}" for no goals.
QString encode(const QMap<QString, QString> &goals);

// The cutoff of exactly "A", "B", "C" or "D"; nullopt for anything else.
std::optional<double> cutoff(const std::optional<QString> &letter);
std::optional<QString> goal(const AppSettingsStore &settings, const QString &course);
// The cutoff of the course's goal letter.
std::optional<double> cutoffFor(const AppSettingsStore &settings, const QString &course);
// Sets the course's goal, or clears it without a letter, and stores the whole map.
void set(AppSettingsStore &settings, const std::optional<QString> &letter, const QString &course);

} // namespace Goals
