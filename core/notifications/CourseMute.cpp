/*
 * Decides whether a course is muted by reducing its name and each muted entry to the same plain
 * form and comparing their beginnings.
 */
#include "CourseMute.h"

namespace CourseMute {

QString normalise(const QString &name)
{
    const QString lower = name.toLower();
    QString kept;
    kept.reserve(lower.size());
    // Walk code points, so letters outside the basic plane are judged whole.
    for (char32_t c : lower.toUcs4()) {
        // Dropped characters leave no space behind, so "Math-2" becomes "math2".
        if (c == U' ' || QChar::isLetterOrNumber(c))
            kept.append(QString::fromUcs4(&c, 1));
    }
    qsizetype begin = 0;
    qsizetype end = kept.size();
    while (begin < end && kept.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && kept.at(end - 1) == QLatin1Char(' '))
        --end;
    return kept.mid(begin, end - begin);
}

bool isMuted(const QString &course, const QSet<QString> &muted)
{
    const QString name = normalise(course);
    // Every text starts with the empty text, so without this check a nameless course would match
    // any entry.
    if (name.isEmpty())
        return false;
    for (const QString &entry : muted) {
        const QString other = normalise(entry);
        if (other.isEmpty())
            continue;
        if (name.startsWith(other) || other.startsWith(name))
            return true;
    }
    return false;
}

} // namespace CourseMute
