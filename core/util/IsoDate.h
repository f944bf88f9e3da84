#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// ISO-8601 dates as every JSON file of the program writes them: UTC, no
// fractional seconds ("2026-09-14T13:05:00Z").
namespace IsoDate {

QString write(const QDateTime &instant);

// Accepts the written form and other ISO-8601 forms with an offset; nullopt when unreadable.
std::optional<QDateTime> read(const QString &text);

} // namespace IsoDate
