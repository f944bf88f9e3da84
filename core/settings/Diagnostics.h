#pragma once

#include <QString>

class AppSettingsStore;

// Opt-in diagnostic files (copies of fetched portal pages, sync and assistant
// logs) in the diagnostics folder the caller names (the profile's). Nothing is
// written there unless the setting "brevant.privacy.saveDiagnostics" of the store
// the caller names is on; every failure is ignored. The files are written on
// FileIO's writer thread, in the order asked (FileIO::waitForWrites waits for them).
namespace Diagnostics {

// The standard profile's diagnostics folder: "~/Brevant/debug_output".
QString standardFolder();

// Turns any text (a page title, a course name from the portal) into a name that
// stays directly inside the diagnostics folder: no separators, no control
// characters, never "." or "..", at most 200 bytes. Safe names pass unchanged.
QString safeFileName(const QString &name);

// Replaces or creates the file `name` in `folder` with `text` (UTF-8), creating
// the folder. `name` goes through safeFileName().
void write(const AppSettingsStore &settings, const QString &folder, const QString &text, const QString &name);

// Adds `text` at the end of the file `name` in `folder`, creating folder and file when missing.
void append(const AppSettingsStore &settings, const QString &folder, const QString &text, const QString &name);

// The bytes the diagnostics folder `folder` holds, once what was on its way there has landed.
qint64 size(const QString &folder);

// Removes the diagnostics folder `folder` with everything in it, once what was on its
// way there has landed; the folder around it stays. A link in its place is removed,
// never the folder it points to.
void clear(const QString &folder);

} // namespace Diagnostics
