#pragma once

#include <QDateTime>
#include <QString>

// Pins everything a test could otherwise pick up from the machine: a fresh
// temporary HOME and XDG folders, the America/New_York time zone (it has
// daylight saving) and an English locale. Called by the test main before Qt starts.
namespace TestEnvironment {

void pinBeforeQt();

// The temporary home folder of this test process.
QString home();

// A fresh empty folder under the temporary home, unique per call.
QString freshFolder(const QString &hint = QStringLiteral("dir"));

// Local wall-clock time in America/New_York.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace TestEnvironment
