#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QString>

class QAbstractItemModel;

// Snapshot comparison for the list models the views read: every row as a JSON
// object of its roles (by role name), compared with
// tests/fixtures/models/<name>.json. On a mismatch it writes <name>.json.fail
// beside it (ignored by git) and puts a unified diff in the failure message,
// as FixtureSnapshot does for portal pages.
namespace ModelSnapshot {

// The rows of a flat list model. Texts, numbers and booleans stay as they are;
// dates become ISO-8601 texts, colours "#rrggbb", enums their key names,
// gadgets (such as a status badge's values) objects of their properties, ids
// (fresh on every run) "<id>", and an invalid value null.
QJsonArray rows(const QAbstractItemModel &model);

::testing::AssertionResult matches(const QAbstractItemModel &model, const QString &name);

} // namespace ModelSnapshot
