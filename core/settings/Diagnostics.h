#pragma once

#include <QString>

class AppSettingsStore;

// Opt-in diagnostic files (copies of fetched portal pages, sync and assistant
// logs) in a folder of the home directory. Nothing is written there unless the
// setting "brevant.privacy.saveDiagnostics" of the store the caller names is on;
// every failure is ignored.
namespace Diagnostics {

// The diagnostics folder: "~/Brevant/debug_output".
QString directory();

// Turns any text (a page title, a course name from the portal) into a name that
// stays directly inside the diagnostics folder: no separators, no control
// characters, never "." or "..", at most 200 bytes. Safe names pass unchanged.
QString safeFileName(const QString &name);

// Replaces or creates the file `name` with `text` (UTF-8), creating the folder.
// `name` goes through safeFileName().
void write(const AppSettingsStore &settings, const QString &text, const QString &name);

// Adds `text` at the end of the file `name`, creating folder and file when missing.
void append(const AppSettingsStore &settings, const QString &text, const QString &name);

// The bytes the diagnostics folder holds.
qint64 size();

// Removes the diagnostics folder with everything in it; the folder around it stays.
void clear();

} // namespace Diagnostics
