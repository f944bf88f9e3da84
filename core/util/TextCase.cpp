#include "util/TextCase.h"

namespace TextCase {

namespace {

constexpr char16_t capitalSigma = u'\u03A3';
constexpr char16_t smallSigma = u'\u03C3';
constexpr char16_t finalSigma = u'\u03C2';

// Characters the casing rules look through: combining marks, format characters,
// modifier letters and the apostrophe-like marks.
bool caseIgnorable(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        return c == u'\'' || c == u'\u2019' || c == u'.' || c == u':' || c == u'\u00B7';
    }
}

bool cased(QChar c)
{
    return c.isLower() || c.isUpper() || c.isTitleCase();
}

} // namespace

QString lower(const QString &text)
{
    QString out = text.toLower();
    // Both texts have the same length here: a capital sigma lower-cases to one unit.
    if (out.size() != text.size() || !text.contains(capitalSigma))
        return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != capitalSigma)
            continue;
        qsizetype before = i - 1;
        while (before >= 0 && caseIgnorable(text.at(before)))
            --before;
        qsizetype after = i + 1;
        while (after < text.size() && caseIgnorable(text.at(after)))
            ++after;
        const bool endsWord = before >= 0 && cased(text.at(before)) && (after >= text.size() || !cased(text.at(after)));
        out[i] = endsWord ? QChar(finalSigma) : QChar(smallSigma);
    }
    return out;
}

} // namespace TextCase
