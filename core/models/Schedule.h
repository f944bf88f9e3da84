#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One block of one school day as the portal's bell schedule shows it.
struct BellBlock {
    QString name;
    QDateTime start;
    QDateTime end;
    QString course;
    QString teacher;
    QString room;

    // name + "-" + start as seconds since 1970, always with a fractional part ("Period 1-1757595600.0").
    QString id() const;
    // The first run of digits in the name; nullopt when there is none or it does not fit 64 bits.
    std::optional<qint64> number() const;

    QJsonObject toJson() const;
    // nullopt when a required key is missing or has the wrong type.
    static std::optional<BellBlock> fromJson(const QJsonObject &object);

    bool operator==(const BellBlock &) const = default;
};

// One school day with its rotation letter and its blocks.
struct DaySchedule {
    QDateTime date;
    std::optional<QString> letter;
    QList<BellBlock> blocks;

    DaySchedule() = default;
    // Stores the blocks sorted by start (stable), nothing else is validated.
    DaySchedule(const QDateTime &date, std::optional<QString> letter, QList<BellBlock> blocks);

    bool isSchoolDay() const { return !blocks.isEmpty(); }
    // The gap after the block numbered 3 is lunch; every other gap is passing time.
    static bool isLunchGap(const BellBlock &after);

    QJsonObject toJson() const;
    // Keeps the stored block order; nullopt when a required key is missing or wrong.
    static std::optional<DaySchedule> fromJson(const QJsonObject &object);

    bool operator==(const DaySchedule &) const = default;
};

size_t qHash(const BellBlock &block, size_t seed = 0);
size_t qHash(const DaySchedule &day, size_t seed = 0);
