/*
 * Turns the portal's HTML pages into courses, assignments, marking periods, category weights and
 * averages, keeping nothing between calls but compiled patterns and selectors. Courses and
 * assignments share one path: findTable picks a table by its column names and moves pop-up texts
 * into an attribute, and the readers then address cells through the header index it returns. Data
 * outside such a table is found by patterns over raw or flattened text. A missing main table
 * raises GenesisError, while optional data comes back empty. fillMissingAverages works on the
 * parsed courses and assignments, so it runs after both, and before overallAverage.
 */
#include "data/GenesisParser.h"

#include "util/Blanks.h"
#include "util/CFormat.h"
#include "util/TextCase.h"

#include "data/GenesisError.h"
#include "html/HtmlSelector.h"
#include "school/CVRGrading.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace GenesisParser {
namespace {

// Pages are parsed on a worker as well as on the window's thread. Each thread keeps its own
// compiled patterns, so no match waits on another thread's; the selectors are immutable once
// built and are shared.

// ---- Subjects ----

enum class CourseSubject {
    // The order here has no effect on matching; kSubjectTests alone sets which subject is tried
    // first.
    computerScience, physicalEducation, english, worldLanguage, engineering, geometry, math,
    chemistry, biology, physics, health, history, geography, art, music, business, culinary,
    science, dance, theatre, media, other
};

// The symbol points at a string literal, so a copy of this struct stays valid for the whole run.
struct SubjectLook {
    const char *symbol;
    Tint tint;
};

SubjectLook look(CourseSubject subject)
{
    // There is no default label, so a compiler can warn when a new subject is added without a
    // look. Only `other` leaves the switch and takes the book below.
    switch (subject) {
    case CourseSubject::computerScience: return {"chevron.left.forwardslash.chevron.right", Tint::purple};
    case CourseSubject::physicalEducation: return {"figure.run", Tint::red};
    case CourseSubject::english: return {"text.book.closed.fill", Tint::orange};
    case CourseSubject::worldLanguage: return {"character.book.closed.fill", Tint::cyan};
    case CourseSubject::engineering: return {"gearshape.2.fill", Tint::gray};
    case CourseSubject::geometry: return {"triangle", Tint::indigo};
    case CourseSubject::math: return {"function", Tint::green};
    case CourseSubject::chemistry: return {"flask.fill", Tint::blue};
    case CourseSubject::biology: return {"leaf.fill", Tint::mint};
    case CourseSubject::physics: return {"atom", Tint::yellow};
    case CourseSubject::health: return {"heart.fill", Tint::pink};
    case CourseSubject::history: return {"building.columns.fill", Tint::brown};
    case CourseSubject::geography: return {"globe.americas.fill", Tint::teal};
    case CourseSubject::art: return {"paintpalette.fill", Tint::pink};
    case CourseSubject::music: return {"music.note", Tint::indigo};
    case CourseSubject::business: return {"briefcase.fill", Tint::brown};
    case CourseSubject::culinary: return {"fork.knife", Tint::orange};
    case CourseSubject::science: return {"atom", Tint::yellow};
    case CourseSubject::dance: return {"figure.dance", Tint::pink};
    case CourseSubject::theatre: return {"theatermasks.fill", Tint::indigo};
    case CourseSubject::media: return {"tv.fill", Tint::cyan};
    case CourseSubject::other: break;
    }
    return {"book.closed.fill", Tint::gray};
}

// Keywords must be lower case, since they are compared with a lowered course key. The lists refer
// to arrays that live as long as the brace-initialised table; a SubjectTest built as a local and
// returned would refer to an array that is gone.
struct SubjectTest {
    bool phrase; // substring of the key; otherwise a whole word of it
    std::initializer_list<const char *> keywords;
    CourseSubject subject;
};

// Order matters: the first test that succeeds decides.
const SubjectTest kSubjectTests[] = {
    {true, {"computer science", "computer programming", "software", "coding", "web design", "information technology"}, CourseSubject::computerScience},
    {false, {"apcs", "programming"}, CourseSubject::computerScience},
    {true, {"physical education", "phys ed"}, CourseSubject::physicalEducation},
    {false, {"pe", "fitness", "athletics", "gym"}, CourseSubject::physicalEducation},
    {true, {"language arts", "creative writing"}, CourseSubject::english},
    {false, {"english", "literature", "writing", "ela"}, CourseSubject::english},
    {false, {"spanish", "french", "german", "latin", "italian", "japanese", "chinese", "mandarin", "arabic"}, CourseSubject::worldLanguage},
    {true, {"world language", "foreign language"}, CourseSubject::worldLanguage},
    {false, {"engineering", "robotics"}, CourseSubject::engineering},
    {true, {"computer aided design", "cad", "drafting"}, CourseSubject::engineering},
    {false, {"geometry", "trigonometry"}, CourseSubject::geometry},
    {false, {"math", "mathematics", "algebra", "calculus", "precalculus", "statistics"}, CourseSubject::math},
    {false, {"chemistry"}, CourseSubject::chemistry},
    {false, {"biology", "anatomy", "physiology", "ecology"}, CourseSubject::biology},
    {false, {"physics", "astronomy"}, CourseSubject::physics},
    {true, {"physical science", "earth science"}, CourseSubject::physics},
    {false, {"health", "wellness"}, CourseSubject::health},
    {false, {"history", "government", "civics"}, CourseSubject::history},
    {true, {"social studies"}, CourseSubject::history},
    {false, {"geography"}, CourseSubject::geography},
    {false, {"art", "drawing", "painting", "photography"}, CourseSubject::art},
    {true, {"graphic design"}, CourseSubject::art},
    {false, {"music", "band", "chorus", "choir", "orchestra"}, CourseSubject::music},
    {false, {"business", "economics", "marketing", "accounting"}, CourseSubject::business},
    {false, {"culinary", "cooking", "nutrition"}, CourseSubject::culinary},
    {false, {"dance", "choreography"}, CourseSubject::dance},
    {false, {"theatre", "theater", "drama"}, CourseSubject::theatre},
    {false, {"broadcast", "journalism"}, CourseSubject::media},
    {true, {"tv production"}, CourseSubject::media},
    {false, {"science"}, CourseSubject::science},
};

bool containsAny(const QString &key, std::initializer_list<const char *> keywords)
{
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const char *keyword) { return key.contains(QLatin1String(keyword)); });
}

// Whole words keep short keywords apart from longer ones: "art" is found in "studio art" but not
// in "language arts", and "pe" is not found in "opera".
bool hasAnyWord(const QStringList &words, std::initializer_list<const char *> keywords)
{
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const char *keyword) { return words.contains(QLatin1String(keyword)); });
}

CourseSubject subject(const QString &courseName)
{
    const QString key = courseKey(courseName);
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the last character, where inWord is false, so a word that ends
    // the key is closed too. "ap art-2" gives "ap", "art" and "2".
    for (qsizetype i = 0; i <= key.size(); ++i) {
        const bool inWord = i < key.size() && key.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        else if (!inWord && start >= 0) {
            words.append(key.mid(start, i - start));
            start = -1;
        }
    }
    // "AP Computer Science" stops at the first test and never reaches "science", which stands last
    // as the most general word. "Art History" becomes history, because that test precedes the one
    // for art.
    for (const SubjectTest &test : kSubjectTests) {
        if (test.phrase ? containsAny(key, test.keywords) : hasAnyWord(words, test.keywords))
            return test.subject;
    }
    return CourseSubject::other;
}

// ---- Numbers ----

// The C locale's reading of a whole text: digits with an optional sign,
// fraction and exponent, nothing before or after.
std::optional<double> number(const QString &text)
{
    // The shape is checked first, so texts such as "nan", "0x1F" or "12 pts" give no number
    // whatever the reader would accept.
    thread_local const QRegularExpression shape(QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    if (text.isEmpty() || !shape.match(text).hasMatch())
        return std::nullopt;
    return CFormat::readNumber(text);
}

// A regex group of digits with an optional fraction.
double groupNumber(const QRegularExpressionMatch &match, int group)
{
    // The conversion uses the C locale, so "92.5" reads the same under a user locale with a
    // decimal comma. The group must have matched digits, since a failed conversion would pass as
    // 0.
    return match.capturedView(group).toDouble();
}

double roundedToTenth(double value)
{
    // Halves round away from zero: 92.25 becomes 922.5, then 923, then 92.3.
    return std::round(value * 10) / 10;
}

// Lower-case containment; ASCII texts (nearly all) skip building a lower-case copy.
bool containsLowered(const QString &text, QLatin1String lowerNeedle)
{
    // The needle must already be lower case, because the non-ASCII branch lowers only the text.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.contains(lowerNeedle, Qt::CaseInsensitive) : text.toLower().contains(lowerNeedle);
}

// The status of a grade cell whose points pair was already looked for.
AssignmentStatus statusOf(const QString &gradeCell, bool hasPoints)
{
    // "Missing" outranks a points pair, so a cell such as "Missing 0/10" is not counted as graded
    // work.
    if (containsLowered(gradeCell, QLatin1String("missing")))
        return AssignmentStatus::missing;
    // A pair alone is not enough: "No Grade 0/10" stays ungraded and so keeps out of the points
    // averages.
    if (hasPoints && !containsLowered(gradeCell, QLatin1String("no grade")))
        return AssignmentStatus::graded;
    return AssignmentStatus::notGraded;
}

// ---- Tables ----

bool isEmptyRow(const QStringList &cellTexts)
{
    // Every placeholder starts with "no" and a space, and in the joined text that
    // space is either in the same cell or the one the join puts after a cell: only
    // a cell with "no" before a space or at its end can start one. Most rows (even
    // "Honors" or "Notes") are cleared without building the joined text.
    const bool mayHold = std::any_of(cellTexts.begin(), cellTexts.end(), [](const QString &text) {
        // The loop stops one short of the end because it reads text[i + 1]. "No" ending a cell
        // counts, since the join supplies the space after it.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if ((text[i] == u'n' || text[i] == u'N') && (text[i + 1] == u'o' || text[i + 1] == u'O')
                && (i + 2 == text.size() || text[i + 2] == u' '))
                return true;
        }
        return false;
    });
    if (!mayHold)
        return false;
    // The cells are joined so that a placeholder spread over several of them is still recognised.
    const QString joined = cellTexts.join(u' ').toLower();
    for (const char *placeholder : {"no data is available", "no assignments were found",
                                    "no records have been found", "no records found"}) {
        if (joined.contains(QLatin1String(placeholder)))
            return true;
    }
    return false;
}

QStringList cellTexts(const QList<HtmlElement> &cells)
{
    // Empty cells keep their place in the list, because header positions are used as indexes into
    // it.
    QStringList texts;
    texts.reserve(cells.size());
    for (const HtmlElement &cell : cells)
        texts.append(normalise(cell.text()));
    return texts;
}

bool isBlankRow(const QStringList &texts)
{
    // A row counts as blank when it has no cells, only empty cells, or one of the portal's
    // "nothing found" placeholders. Without the last case a placeholder would be read as a course
    // or an assignment.
    return texts.isEmpty() || std::all_of(texts.begin(), texts.end(), [](const QString &t) { return t.isEmpty(); })
        || isEmptyRow(texts);
}

// Columns in position order, so that "first cell that ..." is deterministic.
QList<std::pair<int, QString>> columnsByPosition(const HeaderIndex &index)
{
    QList<std::pair<int, QString>> columns;
    for (auto it = index.begin(); it != index.end(); ++it)
        columns.append({it.value(), it.key()});
    // Pairs compare by position first, and each position occurs once because findTable enters a
    // header cell at most once.
    std::sort(columns.begin(), columns.end());
    return columns;
}

// Link texts come from the raw page, so character references are still in them.
QString decodeCharacterReferences(const QString &text)
{
    // Without an ampersand there is no reference to decode, so the cost of an HTML parse is saved
    // for the few names that have one.
    if (!text.contains(u'&'))
        return text;
    try {
        // Parsing the text as a small page decodes every reference the HTML layer knows: "Art
        // &amp; Design" becomes "Art & Design". If that fails, the raw text is still usable as a
        // name.
        const HtmlDocument fragment = HtmlDocument::parse(text);
        const auto body = fragment.body();
        return body ? body->text() : text;
    } catch (const std::exception &) {
        return text;
    }
}

} // namespace

// ---- Course names and subjects ----

QString normalise(const QString &text)
{
    // Most texts (cell texts already collapsed by the HTML layer) are normal:
    // hand them back shared instead of building a copy.
    bool alreadyNormal = true;
    // The scan stops at the first flaw. A character outside printable ASCII that is not white
    // space does not count as one, so accented names can also be returned shared.
    for (qsizetype i = 0; i < text.size() && alreadyNormal; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() > u' ' && c.unicode() < 0x7f)
            continue;
        // White space is normal only as a single plain space between two other characters; a
        // leading, trailing, doubled or no-break one leads to the rebuild below.
        if (c.isSpace())
            alreadyNormal = c == u' ' && i > 0 && i + 1 < text.size() && text.at(i - 1) != u' ';
    }
    if (alreadyNormal)
        return text;

    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c.isSpace()) { // includes the no-break space
            pendingSpace = true;
            continue;
        }
        // A space is written only when another character follows it and something precedes it,
        // which drops white space at both ends and collapses runs: "  Algebra \n II " becomes
        // "Algebra II".
        if (pendingSpace && !result.isEmpty())
            result.append(u' ');
        pendingSpace = false;
        result.append(c);
    }
    return result;
}

// Gives the form in which course names are compared and searched: white space collapsed, composed
// and lower case. The subject keywords depend on this form.
QString courseKey(const QString &name)
{
    // Canonically equivalent spellings (a composed or decomposed "ç") are one course.
    return TextCase::lower(normalise(name).normalized(QString::NormalizationForm_C));
}

bool sameCourseKey(const QString &a, const QString &b)
{
    // Every string contains the empty one, so without this check a nameless course would match all
    // the others.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Containment in either direction joins a short and a long spelling from different pages, such
    // as "english 10" and "english 10 honors".
    return a == b || a.contains(b) || b.contains(a);
}

bool sameCourse(const QString &first, const QString &second)
{
    return sameCourseKey(courseKey(first), courseKey(second));
}

QString symbol(const QString &courseName)
{
    return QString::fromLatin1(look(subject(courseName)).symbol);
}

Tint tint(const QString &courseName)
{
    return look(subject(courseName)).tint;
}

// ---- Tables ----

std::optional<FoundTable> findTable(const HtmlDocument &document, const QStringList &requiredColumns)
{
    // Names are compared in lower case on both sides, so callers may write the column names in any
    // case.
    QStringList required;
    for (const QString &name : requiredColumns)
        required.append(name.toLower());

    // The portal hides each assignment's details in a pop-up inside the cell;
    // keep its text on the cell and take the pop-up out of the table.
    static const HtmlSelector popups(QStringLiteral(".customDialogContainer"));
    static const HtmlSelector popupBody(QStringLiteral("div[style*=text-align]"));
    // This changes the parsed page itself and must come before any cell is read. Otherwise the
    // pop-up's text would run into the titles, and its inner divs could be taken for the category
    // or the teacher.
    for (HtmlElement container : document.select(popups)) {
        const auto body = container.selectFirst(popupBody);
        const QString text = body ? body->text() : QString();
        // parseAssignments reads this attribute back as the assignment's details. A pop-up without
        // the expected body leaves an empty text there.
        if (auto parent = container.parent())
            parent->setAttribute(QStringLiteral("data-brevant-details"), normalise(text));
        container.remove();
    }

    static const HtmlSelector tables(QStringLiteral("table.list"));
    for (const HtmlElement &table : document.select(tables)) {
        const QList<HtmlElement> tableRows = directRows(table);
        if (tableRows.isEmpty())
            continue;
        QStringList names;
        // The first row is taken as the header whether it uses td or th cells, and rows() and
        // parseAssignments skip it for the same reason.
        for (const HtmlElement &cell : directCells(tableRows.first()))
            names.append(normalise(cell.text()).toLower());
        // The required columns may stand in any order among others; the first table in the page
        // that has them all is used.
        const bool qualifies = std::all_of(required.begin(), required.end(),
                                           [&](const QString &name) { return names.contains(name); });
        if (!qualifies)
            continue;
        HeaderIndex index;
        for (int position = 0; position < names.size(); ++position) {
            // Unnamed columns are left out, and of two columns with one name the first keeps the
            // entry: "Course", "", "Course" gives only course = 0.
            if (!names[position].isEmpty() && !index.contains(names[position]))
                index.insert(names[position], position);
        }
        return FoundTable{table, index};
    }
    // An absent table is no error here; parseCourses and parseAssignments turn it into a
    // GenesisError that names the columns.
    return std::nullopt;
}

// Takes rows from the table and its sections only, in page order, so the rows of a table nested in
// a cell are not mixed in. An HTML5 parser wraps bare rows in a tbody, which is why the sections
// must be opened.
QList<HtmlElement> directRows(const HtmlElement &table)
{
    QList<HtmlElement> result;
    for (const HtmlElement &child : table.children({GUMBO_TAG_TR, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT})) {
        if (child.tag() == GUMBO_TAG_TR)
            result.append(child);
        else
            result.append(child.children({GUMBO_TAG_TR}));
    }
    return result;
}

QList<HtmlElement> directCells(const HtmlElement &row)
{
    return row.children({GUMBO_TAG_TD, GUMBO_TAG_TH});
}

// Maps each body row from column name to cell text. It expects the index that findTable built for
// the same table, since the positions come from there.
QList<RowMap> rows(const HtmlElement &table, const HeaderIndex &index)
{
    QList<RowMap> result;
    const QList<HtmlElement> tableRows = directRows(table);
    // Row 0 is the header.
    for (qsizetype r = 1; r < tableRows.size(); ++r) {
        const QStringList texts = cellTexts(directCells(tableRows[r]));
        if (isBlankRow(texts))
            continue;
        RowMap row;
        bool anyText = false;
        for (auto it = index.begin(); it != index.end(); ++it) {
            // A row shorter than the header lacks the later columns in its map altogether, which
            // differs from having them empty; callers use constFind or a default value.
            if (it.value() < texts.size()) {
                row.insert(it.key(), texts[it.value()]);
                anyText = anyText || !texts[it.value()].isEmpty();
            }
        }
        // A row whose only text stands in columns without a name tells callers nothing and is
        // dropped.
        if (anyText)
            result.append(row);
    }
    return result;
}

std::optional<Points> points(const QString &text)
{
    // Most cells hold no slash, and this test spares them the pattern.
    if (!text.contains(u'/'))
        return std::nullopt;
    thread_local const QRegularExpression pattern(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*\\/\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The first pair in the text counts: "18 / 20 (90%)" gives 18 and 20. The possible points may
    // be 0, so a caller that divides must check them first.
    return Points{groupNumber(match, 1), groupNumber(match, 2)};
}

// Reads a percentage from the clearest form present: a number with a percent sign, then a bare
// number, then a points pair. "18/20 (91%)" gives 91, "95" gives 95 and "18/20" gives 90.
std::optional<double> percent(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    thread_local const QRegularExpression withSign(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*%"));
    // A figure with its sign is taken as printed, with no upper limit, so "105%" gives 105 for
    // extra credit.
    if (text.contains(u'%')) {
        const QRegularExpressionMatch match = withSign.match(text);
        if (match.hasMatch())
            return groupNumber(match, 1);
    }

    if (const auto bare = number(Blanks::trimmed(text))) {
        // Without a sign, a number above 100 may be something other than a percentage, so "105"
        // gives nothing.
        if (*bare >= 0 && *bare <= 100)
            return bare;
        return std::nullopt;
    }
    // The check on possible points keeps "5/0" from dividing by zero.
    if (const auto pair = points(text); pair && pair->possible > 0)
        return pair->earned / pair->possible * 100;
    return std::nullopt;
}

std::optional<QString> letter(const QString &text)
{
    // Only the letter is captured, so "(B+)" gives "B". The form in parentheses is tried first, as
    // in "92 (A-)".
    thread_local const QRegularExpression inParentheses(QStringLiteral("\\(\\s*([A-F])[+-]?\\s*\\)"));
    // The letter must be followed by white space, the end or a parenthesis, so "Absent" does not
    // read as an A.
    thread_local const QRegularExpression atStart(QStringLiteral("^\\s*([A-F])[+-]?(?:\\s|$|\\()"));
    for (const QRegularExpression *pattern : {&inParentheses, &atStart}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return std::nullopt;
}

// For callers that have only the cell text; parseAssignments calls statusOf itself, because it
// needs the pair as well and would otherwise run the pattern twice.
AssignmentStatus status(const QString &gradeCell)
{
    return statusOf(gradeCell, points(gradeCell).has_value());
}

std::optional<double> possiblePoints(const QString &text)
{
    // The label is matched in exactly this case. "Pts: 20" gives 20, the worth of work that has no
    // score yet.
    if (!text.contains(QLatin1String("Pts:")))
        return std::nullopt;
    thread_local const QRegularExpression pattern(QStringLiteral("Pts:\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return groupNumber(match, 1);
}

// ---- Grading page and assignment list ----

QList<Course> parseCourses(const QString &html)
{
    const HtmlDocument document = HtmlDocument::parse(html);
    // A page without this table raises an error, while a table with no course rows gives an empty
    // list.
    const auto found = findTable(document, {QStringLiteral("course"), QStringLiteral("teacher")});
    if (!found)
        throw GenesisError::parse(
            QStringLiteral("No grading table found. Expected a table.list with columns Course and Teacher."));
    const auto columns = columnsByPosition(found->index);

    QList<Course> courses;
    for (const RowMap &row : rows(found->table, found->index)) {
        const QString name = row.value(QStringLiteral("course"));
        if (name.isEmpty())
            continue;
        Course course;
        course.name = name;

        // The latest marking period with a percentage gives the running average.
        std::optional<double> average;
        // Later periods come first and the final grade last. With mp4 and mp3 blank and mp2 at
        // "91%", the average is 91 and mp1 is not looked at.
        for (const char *column : {"mp4", "mp3", "mp2", "mp1", "fg"}) {
            const auto cell = row.constFind(QLatin1String(column));
            // A column can be absent because the table lacks it or because this row is too short.
            if (cell == row.constEnd())
                continue;
            average = percent(cell.value());
            if (average)
                break;
        }
        if (average) {
            course.average = *average;
            // The letter printed beside the figure that gave the average.
            for (const auto &[position, column] : columns) {
                const QString text = row.value(column);
                // Comparing doubles exactly works here, since the same cell text passes through
                // the same percent() again. Columns are tried from left to right, and the first
                // with an equal figure supplies the letter, if it has one.
                if (row.contains(column) && percent(text) == average) {
                    course.letter = letter(text);
                    break;
                }
            }
        }
        const CourseSubject kind = subject(name);
        course.symbol = QString::fromLatin1(look(kind).symbol);
        course.tint = look(kind).tint;
        course.teacher = row.value(QStringLiteral("teacher"));
        course.period = row.value(QStringLiteral("sem"));
        // Text that is not wholly a number leaves the credits unset, which keeps "unknown" apart
        // from 0.
        course.credits = number(row.value(QStringLiteral("att.")));
        courses.append(course);
    }
    return courses;
}

// Reads one assignment from each body row, in page order. A given status applies to all of them;
// without one, each grade cell decides for itself.
QList<Assignment> parseAssignments(const QString &html, std::optional<AssignmentStatus> givenStatus)
{
    const HtmlDocument document = HtmlDocument::parse(html);
    const auto found = findTable(document, {QStringLiteral("due"), QStringLiteral("course"), QStringLiteral("assignment")});
    if (!found)
        throw GenesisError::parse(QStringLiteral(
            "No assignments table found. Expected a table.list with columns Due, Course and Assignment."));
    const HeaderIndex &index = found->index;

    static const HtmlSelector bold(QStringLiteral("b"));
    static const HtmlSelector italicLine(QStringLiteral("div[style*=italic]"));
    static const HtmlSelector detailHolder(QStringLiteral("[data-brevant-details]"));
    static const HtmlSelector lines(QStringLiteral("div"));

    // Each column's position (-1 when the table lacks it), looked up once for all rows.
    const auto position = [&](const char *column) { return index.value(QLatin1String(column), -1); };
    // A column the table lacks gives -1, which the two lambdas below turn into a null cell or an
    // empty text.
    const int assignmentColumn = position("assignment");
    const int courseColumn = position("course");
    const int gradeColumn = position("grade");
    const int categoryColumn = position("category");
    const int postedColumn = position("posted");
    const int dueColumn = position("due");

    QList<Assignment> assignments;
    const QList<HtmlElement> tableRows = directRows(found->table);
    assignments.reserve(tableRows.size());
    for (qsizetype r = 1; r < tableRows.size(); ++r) {
        // The elements are kept beside their texts, since title, category and teacher depend on
        // the markup inside a cell. Both lists have the same length and order.
        const QList<HtmlElement> cells = directCells(tableRows[r]);
        const QStringList texts = cellTexts(cells);
        if (isBlankRow(texts))
            continue;
        // The pointer refers into this row's `cells` and must not be kept beyond the current turn
        // of the loop.
        const auto cell = [&](int column) -> const HtmlElement * {
            return column >= 0 && column < cells.size() ? &cells[column] : nullptr;
        };
        const auto columnText = [&](int column) -> QString {
            return column >= 0 && column < texts.size() ? texts[column] : QString();
        };

        const HtmlElement *assignmentCell = cell(assignmentColumn);
        QString title = columnText(assignmentColumn);
        QString cellCategory;
        QString details;
        if (assignmentCell) {
            // The cell stacks title, category and more, so its whole text serves as the title only
            // when nothing in it is bold.
            if (const auto b = assignmentCell->selectFirst(bold))
                title = normalise(b->text());
            if (const auto italic = assignmentCell->selectFirst(italicLine)) {
                cellCategory = normalise(italic->text());
            } else {
                // Without an italic line, the first direct div that has text gives the category.
                for (const HtmlElement &child : assignmentCell->children({GUMBO_TAG_DIV})) {
                    const QString text = normalise(child.text());
                    if (!text.isEmpty()) {
                        cellCategory = text;
                        break;
                    }
                }
            }
            // findTable put the pop-up's text in this attribute before it removed the pop-up.
            if (const auto holder = assignmentCell->selectFirst(detailHolder))
                details = holder->attribute(QStringLiteral("data-brevant-details"));
        }
        // Without a title a row cannot be told from others, as merge and its key rely on it.
        if (title.isEmpty())
            continue;

        // The course cell stacks the course name over the teacher.
        QString course = columnText(courseColumn);
        QString teacher;
        if (const HtmlElement *courseCell = cell(courseColumn)) {
            const QList<HtmlElement> courseLines = courseCell->select(lines);
            if (!courseLines.isEmpty()) {
                const QString first = normalise(courseLines[0].text());
                // An empty first line leaves the whole cell's text as the course name.
                if (!first.isEmpty())
                    course = first;
            }
            if (courseLines.size() >= 2)
                teacher = normalise(courseLines[1].text());
        }

        const QString grade = columnText(gradeColumn);
        Assignment assignment;
        // The id is random and new at each parse, so it cannot be used to recognise an assignment
        // from an earlier sync.
        assignment.id = QUuid::createUuid();
        assignment.title = title;
        assignment.course = course;
        // The category written inside the assignment cell wins over the table's own category
        // column.
        assignment.category = cellCategory.isEmpty() ? columnText(categoryColumn) : cellCategory;
        const auto pair = points(grade);
        assignment.status = givenStatus.value_or(statusOf(grade, pair.has_value()));
        // A pair counts as a score only for graded work. "18/20" gives 18 earned of 20, while
        // "Missing 0/20" leaves the earned points unset, so the zero does not enter the averages.
        if (pair && assignment.status == AssignmentStatus::graded) {
            assignment.pointsEarned = pair->earned;
            assignment.pointsPossible = pair->possible;
        } else {
            // Ungraded and missing work takes its worth from a "Pts:" label alone, and stays
            // without one if there is none.
            assignment.pointsPossible = possiblePoints(grade);
        }
        assignment.posted = columnText(postedColumn);
        const QString due = columnText(dueColumn);
        // An empty date is left unset, because pastDue below asks whether there is a date at all.
        if (!due.isEmpty())
            assignment.due = due;
        // The portal's "missing" mark decides this; the date is not compared with today.
        assignment.pastDue = assignment.status == AssignmentStatus::missing && assignment.due.has_value();
        assignment.details = details;
        assignment.teacher = teacher;
        assignments.append(std::move(assignment));
    }
    return assignments;
}

// Joins the lists in order and keeps the first of equal entries, within one list as well as
// between lists. An entry's earlier list therefore takes precedence.
QList<Assignment> merge(const QList<QList<Assignment>> &lists)
{
    QList<Assignment> result;
    QSet<QString> seen;
    for (const QList<Assignment> &list : lists) {
        for (const Assignment &assignment : list) {
            // Title and course alone make two entries equal, by their exact spelling; dates,
            // points and status play no part.
            const QString key = assignment.title + u'|' + assignment.course;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            result.append(assignment);
        }
    }
    return result;
}

// ---- Course summary pages ----

QList<CourseLink> courseSummaryLinks(const QString &html)
{
    // This runs over the raw page because the arguments stand in a script call inside the tag. The
    // four groups are the call's three arguments and the link text up to the next tag.
    thread_local const QRegularExpression pattern(
        QStringLiteral("goToCourseSummary\\('([^']*)','([^']*)','([^']*)'\\)\"?\\s*>([^<]+)<"));
    QList<CourseLink> links;
    QSet<QString> codes;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html)) {
        const QString name = normalise(decodeCharacterReferences(match.captured(4)));
        const QString code = match.captured(1);
        // A link whose text is only white space is passed over before its code is recorded, so a
        // later named link to the same course still counts. After that, the first link of each
        // code wins.
        if (name.isEmpty() || codes.contains(code))
            continue;
        codes.insert(code);
        links.append(CourseLink{name, code, match.captured(2), match.captured(3)});
    }
    return links;
}

std::optional<MarkingPeriodRange> markingPeriodRange(const QString &html)
{
    // "Marking Period 2<br>11/14/25 to 1/30/26" gives that name with 14 November 2025 and 30
    // January 2026. Groups 2 to 4 hold the start and 5 to 7 the end, each as month, day, year.
    thread_local const QRegularExpression pattern(QStringLiteral(
        "Marking Period (\\d)\\s*<br>\\s*(\\d{1,2})\\/(\\d{1,2})\\/(\\d{2,4})\\s+to\\s+(\\d{1,2})\\/(\\d{1,2})\\/(\\d{2,4})"));
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch())
        return std::nullopt;
    const auto date = [&](int monthGroup) -> std::optional<QDateTime> {
        bool okMonth = false, okDay = false, okYear = false;
        const int month = match.capturedView(monthGroup).toInt(&okMonth);
        const int day = match.capturedView(monthGroup + 1).toInt(&okDay);
        int year = match.capturedView(monthGroup + 2).toInt(&okYear);
        if (!okMonth || !okDay || !okYear)
            return std::nullopt;
        // Two-digit years belong to this century: 25 becomes 2025.
        if (year < 100)
            year += 2000;
        const QDate calendarDay(year, month, day);
        // A date that does not exist, such as 2/30, makes the whole range unusable rather than
        // half filled.
        if (!calendarDay.isValid())
            return std::nullopt;
        // Both ends are the first moment of their day in local time, so the end marks the start of
        // the period's last day.
        return calendarDay.startOfDay();
    };
    const auto start = date(2);
    const auto end = date(5);
    if (!start || !end)
        return std::nullopt;
    return MarkingPeriodRange{QStringLiteral("Marking Period ") + match.captured(1), *start, *end};
}

// Walks all table rows of the page and collects those under a "Category | Weight" header. With
// "Tests | 60%" and "Homework | 40%" below it, the result is Tests = 60 and Homework = 40. A page
// without that header gives an empty map.
QMap<QString, double> categoryWeights(const QString &html)
{
    QMap<QString, double> weights;
    try {
        const HtmlDocument document = HtmlDocument::parse(html);
        static const HtmlSelector tableRows(QStringLiteral("tr"));
        bool inside = false;
        for (const HtmlElement &row : document.select(tableRows)) {
            const QStringList texts = cellTexts(directCells(row));
            const bool isHeader = texts.size() >= 2 && texts[0].toLower() == u"category"
                && texts[1].toLower() == u"weight";
            // Nothing counts before the header, so rows of other tables with a percentage in the
            // second cell are not mistaken for weights.
            if (!inside) {
                inside = isHeader;
                continue;
            }
            if (isHeader)
                continue;
            if (texts.size() >= 2 && !texts[0].isEmpty()) {
                if (const auto weight = percent(texts[1])) {
                    // If a category is listed twice, the later weight replaces the earlier one.
                    weights.insert(texts[0], *weight);
                    continue;
                }
            }
            // Rows without a weight are tolerated until the first weight is found. After it, such
            // a row ends the list, which keeps later tables out.
            if (!weights.isEmpty())
                break;
        }
    } catch (const std::exception &) {
        // Weights are optional, so a page that cannot be parsed yields none instead of ending the
        // sync.
        return {};
    }
    return weights;
}

// ---- Student details and average fallbacks ----

QHash<QString, CurrentGrade> currentGrades(const QString &html, const QStringList &courseNames)
{
    QString text;
    try {
        const HtmlDocument document = HtmlDocument::parse(html);
        // Scripts, styles and pop-ups may repeat course names or hold numbers, which the search
        // below would take for grades.
        HtmlDocument::remove(document.select(QStringLiteral("script, style, .customDialogContainer")));
        const auto body = document.body();
        if (!body)
            return {};
        // Collapsed white space lets a course name match even where the page breaks it over two
        // lines.
        text = normalise(body->text());
    } catch (const std::exception &) {
        return {};
    }

    struct Hit {
        // The offset just after the name, where the search for its figure begins.
        qsizetype position;
        QString name;
    };
    QList<Hit> hits;
    for (const QString &name : courseNames) {
        const QString key = courseKey(name);
        if (key.isEmpty())
            continue;
        // Each search resumes behind the previous hit. All occurrences are collected, because the
        // first may stand in a menu with no figure near it.
        for (qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(key, at + key.size(), Qt::CaseInsensitive))
            hits.append({at + key.size(), name});
    }
    // A stable sort keeps names that end at the same place in the order of courseNames.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.position < b.position; });

    // The number needs a percent sign or a letter in parentheses after it, so a bare "10" in a
    // course name is no grade. "92 (A-)" gives 92 and A; in "92% (A-)" the sign ends the match and
    // no letter is captured.
    thread_local const QRegularExpression figure(
        QStringLiteral("(\\d{1,3}(?:\\.\\d+)?)\\s*(?:%|\\(\\s*([A-F])[+-]?\\s*\\))"));
    QHash<QString, CurrentGrade> grades;
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const Hit &hit = hits[i];
        if (grades.contains(hit.name))
            continue;
        // The window runs to the end of the next different name, never beyond it.
        qsizetype end = text.size();
        for (qsizetype j = i + 1; j < hits.size(); ++j) {
            // "Art" and "Studio Art" can end at the same offset, so only a hit further on closes
            // the window; otherwise it would be empty. In "Algebra II 92.4% English 10 88%" the
            // window of Algebra II is " 92.4% English 10", which gives 92.4.
            if (hits[j].position > hit.position && hits[j].name != hit.name) {
                end = hits[j].position;
                break;
            }
        }
        const QString window = text.mid(hit.position, end - hit.position);
        const QRegularExpressionMatch match = figure.match(window);
        // The name stays open here, so its next occurrence in the page gets a chance.
        if (!match.hasMatch())
            continue;
        const double value = groupNumber(match, 1);
        // Extra credit can pass 100, but a figure above 150 is not taken as a grade.
        if (value < 0 || value > 150)
            continue;
        CurrentGrade grade{value, std::nullopt};
        if (match.hasCaptured(2))
            grade.letter = match.captured(2);
        grades.insert(hit.name, grade);
    }
    return grades;
}

QHash<QString, double> currentAverages(const QString &html, const QStringList &courseNames)
{
    QHash<QString, double> averages;
    const auto grades = currentGrades(html, courseNames);
    for (auto it = grades.begin(); it != grades.end(); ++it)
        averages.insert(it.key(), it.value().average);
    return averages;
}

// Divides total points earned by total points possible, which is not the mean of the percentages:
// 18/20 and 5/10 give 23/30, or 76.7, where the mean would be 70. Category weights are not used.
QHash<QString, double> pointsAverages(const QList<Assignment> &assignments, const QStringList &courseNames)
{
    QHash<QString, double> averages;
    for (const QString &name : courseNames) {
        double earned = 0;
        double possible = 0;
        for (const Assignment &assignment : assignments) {
            // Only scored work with a positive worth is summed. Courses are matched loosely
            // through sameCourse, since the assignment list may spell a name shorter or longer.
            if (assignment.status != AssignmentStatus::graded || !assignment.pointsEarned
                || !assignment.pointsPossible || *assignment.pointsPossible <= 0
                || !sameCourse(assignment.course, name))
                continue;
            earned += *assignment.pointsEarned;
            possible += *assignment.pointsPossible;
        }
        // A course without such work is left out of the result, so callers can tell "no figure"
        // from an average of 0.
        if (possible > 0)
            averages.insert(name, roundedToTenth(earned / possible * 100));
    }
    return averages;
}

void fillMissingAverages(QList<Course> &courses, const std::optional<QString> &summaryHTML,
                         const QList<Assignment> &assignments)
{
    QStringList missing;
    QStringList all;
    for (const Course &course : courses) {
        all.append(course.name);
        // An average of 0 or less stands for "not known" here and in overallAverage.
        if (course.average <= 0)
            missing.append(course.name);
    }
    // This also saves parsing the summary page when the grading page had every average.
    if (missing.isEmpty())
        return;
    // Every name bounds the search windows, so a course without a figure of its
    // own never takes the figure printed after the next course.
    const auto grades = summaryHTML ? currentGrades(*summaryHTML, all) : QHash<QString, CurrentGrade>();
    const auto byPoints = pointsAverages(assignments, missing);
    for (Course &course : courses) {
        // Averages from the grading page are left alone, even though the search above returned
        // figures for those courses too.
        if (course.average > 0)
            continue;
        if (const auto grade = grades.constFind(course.name); grade != grades.constEnd()) {
            course.average = grade->average;
            // The letter is replaced along with the average, even by none, so that a letter never
            // stays beside a figure it was not printed with.
            course.letter = grade->letter;
        } else if (const auto value = byPoints.constFind(course.name); value != byPoints.constEnd()) {
            // Computed from points only when the summary shows nothing for the course; the portal
            // prints no letter for this figure, so none is set.
            course.average = *value;
        }
    }
}

// A plain mean in which each course counts once, whatever its credits. Averages of 90, 0 and 85
// give 87.5, because the 0 is left out of both the sum and the count.
double overallAverage(const QList<Course> &courses)
{
    double sum = 0;
    int count = 0;
    for (const Course &course : courses) {
        if (course.average > 0) {
            sum += course.average;
            ++count;
        }
    }
    // With no known average the result is 0, which also avoids dividing by zero.
    return count == 0 ? 0 : roundedToTenth(sum / count);
}

double estimatedGPA(const QList<Course> &courses, const CVRGrading::Overrides &overrides)
{
    return CVRGrading::gpa(courses, overrides);
}

QString studentName(const QString &html, const QString &fallback)
{
    // Unicode word characters, so "Zoë" is read whole.
    thread_local const QRegularExpression surnameGiven(QStringLiteral("^([A-Z][\\w'\\-]+),\\s*([A-Z][\\w'\\-]+)"),
                                                       QRegularExpression::UseUnicodePropertiesOption);
    // The name is only for display, so a page that cannot be parsed leads to the fallback instead
    // of an error.
    try {
        const HtmlDocument document = HtmlDocument::parse(html);
        for (const HtmlElement &card : document.select(QStringLiteral("table.notecard"))) {
            // The card must begin with "Surname, Given"; the given name alone is returned, so
            // "Doe, Jane" yields "Jane". Cards that begin otherwise are passed over.
            const QRegularExpressionMatch match = surnameGiven.match(normalise(card.text()));
            if (match.hasMatch())
                return match.captured(2);
        }
    } catch (const std::exception &) {
        // fall back to the username
    }
    // Takes the part of the username before the "@". A username that is empty or made of "@" alone
    // has no pieces and is returned as it is.
    const QStringList pieces = fallback.split(u'@', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? fallback : pieces.first();
}

std::optional<QString> schoolYear(const QString &html)
{
    // Searches the raw page and takes the first text shaped like "2025-26". When there is none,
    // fetchAppData works out the year from the date.
    thread_local const QRegularExpression pattern(QStringLiteral("(20\\d{2}-\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace GenesisParser
