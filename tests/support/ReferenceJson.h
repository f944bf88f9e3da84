#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// JSON text laid out the plain way, piece by piece, with object members in the
// order given: the reference a writer that lays out its file in one pass (the
// grade history's) is compared with byte for byte. Values are written with
// OrderedJson::value.
namespace ReferenceJson {

// An object made of already-written member values, in the given order.
QByteArray object(const QList<std::pair<QString, QByteArray>> &members);

// An array made of already-written elements.
QByteArray array(const QList<QByteArray> &elements);

// Compact JSON text re-laid out with one member or element per line and four
// spaces per level; empty objects and arrays stay "{}" and "[]".
QByteArray indented(const QByteArray &compact);

} // namespace ReferenceJson
