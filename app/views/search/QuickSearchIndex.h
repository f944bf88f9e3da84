#pragma once

#include "Navigator.h"
#include "data/Homework.h"
#include "design/ViewTint.h"
#include "models/Models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One hit of quick search: its id ("p-", "c-", "a-" or "h-" + the page, course
// name or upper-case UUID), symbol, tint (SecondaryLabel for the pages), two
// lines, and what opening it does. Two hits with the same id and texts open the
// same place, so equality leaves the action aside.
struct QuickSearchHit {
    QString id;
    QString symbol;
    ViewTint::Value tint = ViewTint::SecondaryLabel;
    QString title;
    QString subtitle;
    std::function<void(Navigator &)> open;

    bool operator==(const QuickSearchHit &other) const
    {
        return id == other.id && symbol == other.symbol && tint == other.tint && title == other.title
            && subtitle == other.subtitle;
    }
};

// What quick search looks through, prepared once per change of the data: every
// page, course, assignment and homework note with the lower-cased texts it is
// found by and the hit it gives, in the order hits are listed. A keystroke then
// only compares texts.
class QuickSearchIndex
{
public:
    // The pages alone.
    QuickSearchIndex();
    QuickSearchIndex(const AppData &data, const QList<HomeworkEntry> &homework);

    // The hits for `query` (spaces and tabs around it dropped, case ignored, an
    // accent typed as one letter or as two code points alike):
    // every page for a blank query; otherwise the pages, courses, assignments
    // and homework notes whose texts contain it, in that order, at most `limit`.
    QList<QuickSearchHit> search(const QString &query, qsizetype limit) const;

private:
    struct Entry {
        QStringList texts;
        QuickSearchHit hit;
    };

    void addPages();

    QList<Entry> m_pages;
    QList<Entry> m_items;
};
