#include "views/SearchLetters.h"

namespace SearchLetters {

QString mergeTurkicI(QString text, const QLocale &locale)
{
    if (locale.language() != QLocale::Turkish && locale.language() != QLocale::Azerbaijani)
        return text;
    return text.replace(QChar(0x0130), QLatin1Char('i')).replace(QChar(0x0131), QLatin1Char('i'));
}

} // namespace SearchLetters
