#pragma once

#include "models/Models.h"
#include "school/CVRGrading.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The words the assistant sends to Gemini about the student's grades: the fixed
// system instruction that keeps it to grades and schedule, a plain-text summary
// of the synced data, and the ready-made questions of the Ask screen. The summary
// names no student, teacher or portal address: only courses, figures,
// assignment titles, categories and due texts.
namespace GradeContext {

struct QuickPrompt {
    QString title;
    QString prompt;
    bool operator==(const QuickPrompt &) const = default;
};

// 22 lines joined by "\n", no final line feed.
extern const QString systemPrompt;

// "Weekly recap", "What should I focus on?", "Plan my week", in that order.
QList<QuickPrompt> quickPrompts();

// The grade summary of `data`, lines joined by "\n" with no final line feed:
// the overall figures, one line per course (with what raising it one letter
// would do to the GPAs), then the missing work, up to 15 ungraded and up to 25
// graded assignments in the data's order, with the student's per-course
// overrides. `today` does not enter the text.
QString build(const AppData &data, const QDateTime &today, const CVRGrading::Overrides &overrides);

} // namespace GradeContext
