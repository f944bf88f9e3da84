/*
 * Reads and rewrites two compact strings: a comma-separated set of hidden "page.id" keys, and a
 * semicolon-separated list of per-page orders. hidden() and orders() parse them, joinedSorted()
 * and encode() write them back. arrangement() merges a saved order with the built-in catalogue,
 * and both moved() and rows() start from its result, so the editor's moves and the drawn page
 * agree on the order. No state is kept between calls.
 */
#include "design/SectionLayout.h"

#include <algorithm>

namespace SectionLayout {

namespace {

// QSet iterates in no fixed order; sorting makes equal sets give equal strings, so a rewrite
// without a real change leaves the text stable.
QString joinedSorted(const QSet<QString> &keys)
{
    QStringList list(keys.begin(), keys.end());
    std::sort(list.begin(), list.end());
    return list.join(QLatin1Char(','));
}

} // namespace

QList<Page> allPages()
{
    return {Page::today, Page::dashboard, Page::course};
}

QString toString(Page page)
{
    switch (page) {
    case Page::today:
        return QStringLiteral("today");
    case Page::dashboard:
        return QStringLiteral("dashboard");
    case Page::course:
        return QStringLiteral("course");
    }
    return {};
}

// Compares against toString() so that the two directions cannot drift apart. A new page must also
// be listed in allPages(), or its name is not found here.
std::optional<Page> pageFromString(const QString &text)
{
    for (Page page : allPages()) {
        if (toString(page) == text)
            return page;
    }
    return std::nullopt;
}

// The ids end up in the stored strings, so renaming one orphans the choices saved under the old
// id. The order of the entries matters too: arrangement() uses it to place sections that a saved
// order lacks.
QList<Section> sections(Page page)
{
    const QString coming = QStringLiteral("Tests coming up");
    const QString comingSymbol = QStringLiteral("calendar.badge.exclamationmark");
    switch (page) {
    case Page::today:
        return {
            {QStringLiteral("now"), QStringLiteral("Right now"), QStringLiteral("clock.fill"), false},
            {QStringLiteral("schedule"), QStringLiteral("Schedule"), QStringLiteral("calendar"), false},
            {QStringLiteral("homework"), QStringLiteral("Homework due"), QStringLiteral("checklist"), false},
            {QStringLiteral("coming"), coming, comingSymbol, false},
        };
    case Page::dashboard:
        return {
            {QStringLiteral("greeting"), QStringLiteral("Greeting"), QStringLiteral("hand.wave.fill"), false},
            {QStringLiteral("numbers"), QStringLiteral("Averages and GPA"), QStringLiteral("number"), false},
            {QStringLiteral("recap"), QStringLiteral("Your week"), QStringLiteral("calendar"), true},
            {QStringLiteral("coming"), coming, comingSymbol, true},
            {QStringLiteral("courses"), QStringLiteral("Current courses"), QStringLiteral("books.vertical"), true},
            {QStringLiteral("recent"), QStringLiteral("Recent assignments"), QStringLiteral("list.bullet"), true},
            {QStringLiteral("trend"), QStringLiteral("Average over time"), QStringLiteral("chart.xyaxis.line"), true},
            {QStringLiteral("goals"), QStringLiteral("Goals"), QStringLiteral("target"), true},
            {QStringLiteral("changes"), QStringLiteral("Recent changes"), QStringLiteral("sparkles"), false},
        };
    case Page::course:
        return {
            {QStringLiteral("header"), QStringLiteral("Course summary"), QStringLiteral("book.closed.fill"), false},
            {QStringLiteral("counts"), QStringLiteral("Graded, not graded, missing"), QStringLiteral("number"), false},
            {QStringLiteral("trend"), QStringLiteral("Grade trend and goal"), QStringLiteral("chart.xyaxis.line"), false},
            {QStringLiteral("need"), QStringLiteral("What do I need?"), QStringLiteral("target"), false},
            {QStringLiteral("homework"), QStringLiteral("Homework"), QStringLiteral("checklist"), false},
            {QStringLiteral("assignments"), QStringLiteral("Assignments"), QStringLiteral("list.bullet.rectangle"), false},
        };
    }
    return {};
}

// The page prefix is needed because ids repeat across pages: "dashboard.trend" and "course.trend"
// are hidden independently.
QString key(Page page, const QString &id)
{
    return toString(page) + QLatin1Char('.') + id;
}

QSet<QString> hidden(const QString &raw)
{
    // Skipping empty parts makes an empty string an empty set rather than a set holding one empty
    // key.
    const QStringList pieces = raw.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return QSet<QString>(pieces.begin(), pieces.end());
}

QMap<QString, QStringList> orders(const QString &raw)
{
    QMap<QString, QStringList> result;
    for (const QString &entry : raw.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // One split at the first ":" that follows a non-empty piece, empty pieces
        // dropped: "dashboard:" and ":a,b" leave fewer than two pieces and are ignored.
        qsizetype start = 0;
        // Leading colons are stepped over: in ":today:now" start is 1 and colon is 6, which gives
        // "today" and "now". Later colons stay in the second piece.
        while (start < entry.size() && entry.at(start) == QLatin1Char(':'))
            ++start;
        const qsizetype colon = entry.indexOf(QLatin1Char(':'), start);
        QStringList pieces;
        if (start < entry.size())
            pieces.append(colon < 0 ? entry.mid(start) : entry.mid(start, colon - start));
        if (colon >= 0 && colon + 1 < entry.size())
            pieces.append(entry.mid(colon + 1));
        if (pieces.size() != 2)
            continue;
        result.insert(pieces.at(0), pieces.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
    return result;
}

// Nothing is escaped, so page names and ids must not contain ";", ":" or ",", or orders() would
// read back something else.
QString encode(const QMap<QString, QStringList> &orders)
{
    // QMap iterates its keys in ascending order, which is the written order.
    QStringList entries;
    for (auto it = orders.cbegin(); it != orders.cend(); ++it)
        entries.append(it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')));
    return entries.join(QLatin1Char(';'));
}

// Saved ids come first, then the gaps are filled. With "today:homework,now" the list starts as
// homework, now; schedule goes after now, and coming goes after homework, giving homework, coming,
// now, schedule.
QList<Section> arrangement(Page page, const QString &orderRaw)
{
    const QList<Section> catalogue = sections(page);
    const auto inCatalogue = [&catalogue](const QString &id) {
        return std::any_of(catalogue.begin(), catalogue.end(), [&id](const Section &s) { return s.id == id; });
    };
    // A hand-edited order may name an id twice; only its first place counts.
    QStringList ids;
    for (const QString &id : orders(orderRaw).value(toString(page))) {
        if (inCatalogue(id) && !ids.contains(id))
            ids.append(id);
    }
    // Runs in catalogue order on purpose: when a section's turn comes, all its catalogue
    // predecessors are already in the list, inserted ones included. Only the first catalogue
    // section can therefore land at the front, and an empty saved order yields the default order.
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const QString &id = catalogue.at(i).id;
        if (ids.contains(id))
            continue;
        qsizetype insertAt = 0;
        for (qsizetype before = i - 1; before >= 0; --before) {
            const qsizetype at = ids.indexOf(catalogue.at(before).id);
            if (at >= 0) {
                insertAt = at + 1;
                break;
            }
        }
        ids.insert(insertAt, id);
    }
    QList<Section> result;
    for (const QString &id : std::as_const(ids)) {
        for (const Section &section : catalogue) {
            if (section.id == id)
                result.append(section);
        }
    }
    return result;
}

// Positions count hidden sections, so trading places with a hidden neighbour changes the string
// but may leave the visible page as it was.
QString moved(Page page, const QString &id, int delta, const QString &orderRaw)
{
    QStringList ids;
    for (const Section &section : arrangement(page, orderRaw))
        ids.append(section.id);
    const qsizetype i = ids.indexOf(id);
    if (i < 0)
        return orderRaw;
    const qsizetype j = i + delta;
    if (j < 0 || j >= ids.size())
        return orderRaw;
    // The two sections trade places. For a delta of 1 or -1 that equals a shift; with a larger one
    // the sections in between stay where they are.
    ids.swapItemsAt(i, j);
    QMap<QString, QStringList> all = orders(orderRaw);
    // The page's full list is written, including sections the saved order lacked. Entries of other
    // pages pass through from orderRaw.
    all.insert(toString(page), ids);
    return encode(all);
}

// The id is not checked against the catalogue, and keys of other pages stay in the set.
QString toggled(Page page, const QString &id, const QString &hiddenRaw)
{
    QSet<QString> keys = hidden(hiddenRaw);
    const QString k = key(page, id);
    if (keys.contains(k))
        keys.remove(k);
    else
        keys.insert(k);
    return joinedSorted(keys);
}

Reset reset(Page page, const QString &hiddenRaw, const QString &orderRaw)
{
    // The dot belongs to the prefix, so a key whose page name merely begins with this page's name
    // is kept.
    const QString prefix = toString(page) + QLatin1Char('.');
    QSet<QString> keys = hidden(hiddenRaw);
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->startsWith(prefix))
            it = keys.erase(it);
        else
            ++it;
    }
    QMap<QString, QStringList> all = orders(orderRaw);
    all.remove(toString(page));
    return {joinedSorted(keys), encode(all)};
}

// Hidden sections are dropped before pairing, so half-width cards on either side of one can meet.
// On the default dashboard recap pairs with coming; with recap hidden, coming pairs with courses,
// recent with trend, and goals stands alone. No row is ever empty.
QList<QList<Section>> rows(Page page, const QString &hiddenRaw, const QString &orderRaw)
{
    const QSet<QString> keys = hidden(hiddenRaw);
    QList<Section> visible;
    for (const Section &section : arrangement(page, orderRaw)) {
        if (!keys.contains(key(page, section.id)))
            visible.append(section);
    }
    QList<QList<Section>> result;
    for (qsizetype i = 0; i < visible.size();) {
        if (visible.at(i).half && i + 1 < visible.size() && visible.at(i + 1).half) {
            result.append({visible.at(i), visible.at(i + 1)});
            i += 2;
        } else {
            result.append({visible.at(i)});
            i += 1;
        }
    }
    return result;
}

} // namespace SectionLayout
