#pragma once

#include <QString>
#include <QStringList>

// Turning a homework note as the student typed it into a short to-do list:
// the instruction given to the language model, the reader of its answer and a
// splitter that needs no model at all. Pure functions, safe on any thread.
namespace HomeworkContext {

// The fixed instruction sent to the model together with the class and the note.
extern const QString notePrompt;

// The bullet lines ("-", "*" or "•") of a model answer, cleaned, at most 8.
// An answer without a usable bullet falls back to localBullets(raw).
QStringList parseBullets(const QString &answer, const QString &raw);

// Bullets made from the note alone: lines, ";" parts and sentences become
// bullets without list markers or a final ".", capitalised, at most 8.
// Empty when the note holds nothing but blanks and markers.
QStringList localBullets(const QString &note);

} // namespace HomeworkContext
