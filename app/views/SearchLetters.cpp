/*
 * Makes Turkish and Azerbaijani dotted and dotless i compare alike.
 */
#include "views/SearchLetters.h"

namespace SearchLetters {

QString unified(const QString &text, const QLocale &locale)
{
    QString composed = text.normalized(QString::NormalizationForm_C);
    if (locale.language() != QLocale::Turkish && locale.language() != QLocale::Azerbaijani)
        return composed;
    return composed.replace(QChar(0x0130), QLatin1Char('i')).replace(QChar(0x0131), QLatin1Char('i'));
}

} // namespace SearchLetters
