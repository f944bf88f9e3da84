#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Snapshot comparison for fixture-driven tests: each input file <case>.<ext>
// has its expected output beside it as <case>.<ext>.json.
namespace FixtureSnapshot {

// The input files of a fixture folder (relative to tests/fixtures), sorted,
// with the given suffix (".html"); expected-output files are not listed.
// Plain strings, so that GoogleTest prints them as test parameters.
std::vector<std::string> inputs(const QString &folder, const QString &suffix = QStringLiteral(".html"));

// Compares `actual`, written as indented JSON, with <input>.json. On a mismatch
// writes <input>.json.fail (ignored by git) and puts a unified diff in the
// failure message; a missing expected file is a failure too.
::testing::AssertionResult matchesExpected(const QString &inputPath, const QJsonValue &actual);

// A test-name-safe form of a case's file name ("no-percent.html" -> "no_percent").
std::string caseName(const std::string &inputPath);

} // namespace FixtureSnapshot
