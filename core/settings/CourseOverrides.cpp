/*
 * Keeps two per-course maps, weighted flags and credits, as JSON objects under two keys of the
 * settings store. Reads go through readMap and whole-map writes through writeMap, while a
 * single-course change reads the map, edits it and writes it all back. Nothing is cached here, so
 * each call works on what the store holds at that moment.
 */
#include "CourseOverrides.h"

#include "settings/AppSettings.h"

#include <QJsonObject>

namespace {

// Reads the map under `key`; one value that is not of type T empties it all.
template<typename T>
QMap<QString, T> readMap(const AppSettingsStore &settings, const QString &key)
{
    QMap<QString, T> result;
    const QJsonValue value = settings.value(key);
    // A missing key or a value that is not an object reads as an empty map.
    const QJsonObject stored = value.isObject() ? value.toObject() : QJsonObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // Checked before converting, since QVariant would quietly turn true into 1.0. JSON has one
        // number type, so isDouble() accepts 3 as well as 3.5.
        const bool right = std::is_same_v<T, bool> ? it.value().isBool() : it.value().isDouble();
        if (!right)
            return {};
        result.insert(it.key(), it.value().toVariant().value<T>());
    }
    return result;
}

template<typename T>
void writeMap(AppSettingsStore &settings, const QString &key, const QMap<QString, T> &map)
{
    QJsonObject stored;
    for (auto it = map.begin(); it != map.end(); ++it)
        stored.insert(it.key(), it.value());
    settings.setValue(key, stored);
}

template<typename T>
void setEntry(AppSettingsStore &settings, const QString &key, std::optional<T> value, const QString &course)
{
    // Starts from what readMap accepts: if one stored value has the wrong type, the map written
    // back holds at most this course's entry.
    QMap<QString, T> map = readMap<T>(settings, key);
    if (value)
        map.insert(course, *value);
    else
        map.remove(course);
    writeMap(settings, key, map);
}

} // namespace

namespace CourseOverrides {

CVRGrading::Overrides all(const AppSettingsStore &settings)
{
    return {weighted(settings), credits(settings)};
}

QMap<QString, bool> weighted(const AppSettingsStore &settings)
{
    return readMap<bool>(settings, AppSettings::Key::weightOverrides);
}

void setWeighted(AppSettingsStore &settings, const QMap<QString, bool> &map)
{
    writeMap(settings, AppSettings::Key::weightOverrides, map);
}

void setWeighted(AppSettingsStore &settings, std::optional<bool> value, const QString &course)
{
    setEntry(settings, AppSettings::Key::weightOverrides, value, course);
}

QMap<QString, double> credits(const AppSettingsStore &settings)
{
    return readMap<double>(settings, AppSettings::Key::creditOverrides);
}

void setCredits(AppSettingsStore &settings, const QMap<QString, double> &map)
{
    writeMap(settings, AppSettings::Key::creditOverrides, map);
}

void setCredits(AppSettingsStore &settings, std::optional<double> value, const QString &course)
{
    setEntry(settings, AppSettings::Key::creditOverrides, value, course);
}

} // namespace CourseOverrides
