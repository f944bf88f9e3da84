#pragma once

#include <QByteArray>
#include <QString>

// Whole-file writes shared by every store.
namespace FileIO {

// Writes `bytes` to `path` atomically (temporary file, then rename). With
// `ownerOnly` the temporary file is created 0600 before any byte is written,
// so the data is never readable by others, not even for a moment.
// Creates missing parent folders (0700 when `ownerOnly`). Returns false on failure.
bool writeAtomically(const QString &path, const QByteArray &bytes, bool ownerOnly);

// Reads a whole file; nullopt-like empty result with ok=false when missing or unreadable.
QByteArray readAll(const QString &path, bool *ok = nullptr);

// Creates `path` and missing parents with mode 0700. True when it exists afterwards.
bool makeOwnerOnlyFolder(const QString &path);

// Keeps an unreadable data file beside itself ("<name>.unreadable") before it is
// overwritten, so no student data is silently destroyed. Does nothing if `path` is missing.
void keepUnreadable(const QString &path);

} // namespace FileIO
