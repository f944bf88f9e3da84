#include "CourseOverrides.h"

#include "settings/AppSettings.h"

#include <QJsonObject>

namespace {

// Reads the map under `key`; one value that is not of type T empties it all.
template <typename T>
QMap<QString, T> readMap(const QString &key)
{
    QMap<QString, T> result;
    const QJsonObject stored = AppSettings::mapValue(key);
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const bool right = std::is_same_v<T, bool> ? it.value().isBool() : it.value().isDouble();
        if (!right)
            return {};
        result.insert(it.key(), it.value().toVariant().value<T>());
    }
    return result;
}

template <typename T>
void writeMap(const QString &key, const QMap<QString, T> &map)
{
    QJsonObject stored;
    for (auto it = map.begin(); it != map.end(); ++it)
        stored.insert(it.key(), it.value());
    AppSettings::setMap(key, stored);
}

template <typename T>
void setEntry(const QString &key, std::optional<T> value, const QString &course)
{
    QMap<QString, T> map = readMap<T>(key);
    if (value)
        map.insert(course, *value);
    else
        map.remove(course);
    writeMap(key, map);
}

} // namespace

namespace CourseOverrides {

QMap<QString, bool> weighted()
{
    return readMap<bool>(AppSettings::Key::weightOverrides);
}

void setWeighted(const QMap<QString, bool> &map)
{
    writeMap(AppSettings::Key::weightOverrides, map);
}

void setWeighted(std::optional<bool> value, const QString &course)
{
    setEntry(AppSettings::Key::weightOverrides, value, course);
}

QMap<QString, double> credits()
{
    return readMap<double>(AppSettings::Key::creditOverrides);
}

void setCredits(const QMap<QString, double> &map)
{
    writeMap(AppSettings::Key::creditOverrides, map);
}

void setCredits(std::optional<double> value, const QString &course)
{
    setEntry(AppSettings::Key::creditOverrides, value, course);
}

} // namespace CourseOverrides
