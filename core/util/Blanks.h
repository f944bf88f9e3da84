#pragma once

#include <QChar>
#include <QString>

// Blanks are spaces of any kind (Unicode category Zs) and tabs; line breaks are
// not blanks, so a text of line breaks alone still counts as typed.
namespace Blanks {

bool isBlank(QChar c);
// The text without its leading and trailing blanks.
QString trimmed(const QString &text);

} // namespace Blanks
