#pragma once

#include <QLocale>
#include <QString>

// The letters the two searches a student types into (Quick Search and the
// Assignments filter) treat as one before they compare case.
namespace SearchLetters {

// `text` as both searches compare it before case is folded:
// - composed (NFC), since the portal may send "e" and a combining accent where a
//   keyboard types one "é";
// - under a Turkish or Azerbaijani `locale`, with its dotted capital İ and
//   dotless ı written as a plain i. Those languages pair I with ı and İ with i,
//   where case mapping pairs I with i and leaves İ and ı without a partner, so a
//   Turkish keyboard's capital İ found nothing and "ışık" missed a note written
//   "Işık". Merged before case is folded, the four are one letter there: a search
//   finds a text whichever of the two pairings wrote it, and one typed on an
//   English keyboard still finds "English".
QString unified(const QString &text, const QLocale &locale = QLocale());

} // namespace SearchLetters
