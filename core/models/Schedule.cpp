/*
 * Gives bell blocks and school days their ids, ordering, JSON form and hashes. A day writes and
 * reads its blocks through the block's own JSON functions, so one unreadable block rejects the
 * whole day. Blocks are sorted in the three-argument constructor, while reading JSON fills the
 * fields directly. The lunch test rests on the number parsed out of a block's name.
 */
#include "models/Schedule.h"

#include "util/IsoDate.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <system_error>
#include <cmath>

QString BellBlock::id() const
{
    // Shortest decimal that reads back to the same double, always with a fraction;
    // std::to_chars gives it without reading the process locale.
    const double seconds = double(start.toMSecsSinceEpoch()) / 1000.0;
    // Fixed notation writes the digits out without an exponent. A 64-bit millisecond count divided
    // by 1000 needs far fewer than 400 characters, so the "0" fallback is only a guard.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
    // Whole seconds print without a point: 1757595600000 ms gives "1757595600" and gains ".0",
    // while 1757595600500 ms already reads "1757595600.5".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return name + QLatin1Char('-') + text;
}

std::optional<qint64> BellBlock::number() const
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    const auto match = digits.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok, 10);
    // The match holds nothing but digits, so the conversion fails only when the value is too
    // large.
    if (!ok)
        return std::nullopt;
    return value;
}

QJsonObject BellBlock::toJson() const
{
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("start"), IsoDate::write(start)},
        {QStringLiteral("end"), IsoDate::write(end)},
        {QStringLiteral("course"), course},
        {QStringLiteral("teacher"), teacher},
        {QStringLiteral("room"), room},
    };
}

std::optional<BellBlock> BellBlock::fromJson(const QJsonObject &o)
{
    // An absent key yields an undefined value, so this one test catches missing keys and wrong
    // types alike. Empty texts pass.
    for (const char *key : {"name", "start", "end", "course", "teacher", "room"}) {
        if (!o.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    const auto start = IsoDate::read(o.value(QStringLiteral("start")).toString());
    const auto end = IsoDate::read(o.value(QStringLiteral("end")).toString());
    if (!start || !end)
        return std::nullopt;
    return BellBlock{o.value(QStringLiteral("name")).toString(), *start, *end,
                     o.value(QStringLiteral("course")).toString(),
                     o.value(QStringLiteral("teacher")).toString(),
                     o.value(QStringLiteral("room")).toString()};
}

DaySchedule::DaySchedule(const QDateTime &date, std::optional<QString> letter, QList<BellBlock> blocks)
    : date(date)
    , letter(std::move(letter))
    , blocks(std::move(blocks))
{
    // The member must be named through this->, because the parameter of the same name has already
    // been moved from. Blocks with equal starts keep their given order.
    std::stable_sort(this->blocks.begin(), this->blocks.end(),
                     [](const BellBlock &a, const BellBlock &b) { return a.start < b.start; });
}

bool DaySchedule::isLunchGap(const BellBlock &after)
{
    const auto n = after.number();
    // The whole number is compared, so "Period 3" matches but "Period 13" does not, nor does a
    // name without digits.
    return n && *n == 3;
}

QJsonObject DaySchedule::toJson() const
{
    QJsonArray array;
    for (const BellBlock &block : blocks)
        array.append(block.toJson());
    QJsonObject o{{QStringLiteral("date"), IsoDate::write(date)}, {QStringLiteral("blocks"), array}};
    // A day without a letter leaves the key out; reading accepts an absent or null letter but
    // rejects any other type that is not text.
    if (letter)
        o.insert(QStringLiteral("letter"), *letter);
    return o;
}

std::optional<DaySchedule> DaySchedule::fromJson(const QJsonObject &o)
{
    if (!o.value(QStringLiteral("date")).isString() || !o.value(QStringLiteral("blocks")).isArray())
        return std::nullopt;
    const auto date = IsoDate::read(o.value(QStringLiteral("date")).toString());
    if (!date)
        return std::nullopt;
    std::optional<QString> letter;
    const QJsonValue letterValue = o.value(QStringLiteral("letter"));
    if (letterValue.isString())
        letter = letterValue.toString();
    else if (!letterValue.isUndefined() && !letterValue.isNull())
        return std::nullopt;
    // Built field by field, since the sorting constructor would change the stored block order.
    DaySchedule day;
    day.date = *date;
    day.letter = letter;
    for (const QJsonValue &value : o.value(QStringLiteral("blocks")).toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const auto block = BellBlock::fromJson(value.toObject());
        if (!block)
            return std::nullopt;
        day.blocks.append(*block);
    }
    return day;
}

size_t qHash(const BellBlock &b, size_t seed)
{
    return qHashMulti(seed, b.name, b.start, b.end, b.course, b.teacher, b.room);
}

size_t qHash(const DaySchedule &d, size_t seed)
{
    // The has_value flag lets a missing letter hash differently from an empty one, which equality
    // also tells apart.
    seed = qHashMulti(seed, d.date, d.letter.value_or(QString()), d.letter.has_value());
    // Each block's hash seeds the next, so block order counts here as it does in equality.
    for (const BellBlock &b : d.blocks)
        seed = qHash(b, seed);
    return seed;
}
