/*
 * Checks how a typed query becomes the hits of the search sheet, and how the model behind that
 * sheet behaves while it is open. The matching tests call QuickSearchModel::results directly with
 * an AppData and a homework list, so neither a model nor a store is involved. The model tests
 * drive a QuickSearchModel through setQuery, the highlight moves and the pick calls, with a
 * Navigator receiving what a pick opens or a BrevantStore supplying the data. Hits come source by
 * source, with pages ahead of the student's own data and homework last, and several checks on
 * first() and last() rest on that order.
 */
#include "data/SampleData.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "views/search/QuickSearchModel.h"
#include "support/DefaultLocale.h"
#include "support/TestProfile.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using Screen = Navigator::Screen;

namespace {

// A fixed Wednesday with an explicit time zone, so the sample dates, and subtitles such as "due
// Mon 10/20", come out the same on whatever day and machine the tests run.
const QDateTime noon(QDate(2025, 10, 15), QTime(12, 0), QTimeZone("America/New_York"));

// The order of the members matters: homework is built from data, and members are initialized in
// the order they are declared.
struct Demo {
    AppData data = SampleData::make(noon, {});
    QList<HomeworkEntry> homework = SampleData::homework(data, noon);

    QList<QuickSearchModel::Hit> search(const QString &query) const
    {
        return QuickSearchModel::results(query, data, homework);
    }
};

// Keeps the order and any duplicates, so comparing the result with a list also checks how many
// hits there are and how they are sorted.
QStringList titles(const QList<QuickSearchModel::Hit> &hits)
{
    QStringList out;
    for (const auto &hit : hits)
        out << hit.title;
    return out;
}

} // namespace

TEST(QuickSearchTest, BlankQueryListsTheElevenPagesInOrder)
{
    const Demo demo;
    // A null query and one of only white space must behave alike.
    for (const QString &query : {QString(), QStringLiteral(" \t ")}) {
        const auto hits = demo.search(query);
        // Fatal on a mismatch, because first() and last() below need a list that is not empty.
        ASSERT_EQ(hits.size(), 11);
        EXPECT_EQ(hits.first().id, QStringLiteral("p-today"));
        EXPECT_EQ(hits.first().subtitle, QStringLiteral("Page"));
        EXPECT_EQ(hits.last().title, QStringLiteral("Settings"));
    }
    // Outer spaces are dropped and case is ignored: "  SIM  " is matched as "sim", which occurs
    // inside "Grade Simulator" and in no other title or searched text of the sample data.
    EXPECT_EQ(titles(demo.search(QStringLiteral("  SIM  "))), QStringList{QStringLiteral("Grade Simulator")});
}

TEST(QuickSearchTest, HitsFromEverySourceInSourceOrder)
{
    const Demo demo;
    const auto all = demo.search(QStringLiteral("e"));
    // One common letter matches more than the sheet may show, so this size is the cap and not the
    // number of matches. Pages still lead the list after the cut.
    EXPECT_EQ(all.size(), QuickSearchModel::maximumHits);
    EXPECT_TRUE(all.first().id.startsWith(QStringLiteral("p-")));

    const auto quiz = demo.search(QStringLiteral("quiz"));
    ASSERT_EQ(quiz.size(), 5);
    EXPECT_EQ(quiz.first().title, QStringLiteral("Cell Structure Quiz"));
    EXPECT_EQ(quiz.first().subtitle, QStringLiteral("Biology Honors · Not yet graded · due Mon 10/20"));
    EXPECT_TRUE(quiz.first().id.startsWith(QStringLiteral("a-")));
    // mid(2) drops the "a-" prefix. The rest must equal its own upper-case form, so an id built
    // with lower-case letters fails here.
    EXPECT_EQ(quiz.first().id.mid(2), quiz.first().id.mid(2).toUpper());

    const auto page = demo.search(QStringLiteral("page"));
    ASSERT_GE(page.size(), 3);
    // Homework is the last source, so the last hit is a homework entry. Its subtitle carries the
    // course and the done state.
    EXPECT_EQ(page.last().subtitle, QStringLiteral("Homework · Spanish 2 · done"));
    EXPECT_EQ(page.last().symbol, QStringLiteral("checklist"));
}

TEST(QuickSearchTest, CourseSubtitlesAndAssignmentsWithoutACourse)
{
    AppData data;
    Course zero;
    // The average is left unset here, and the subtitle must then be plain "Course" with no
    // percentage. The second course has 93.4 and shows it.
    zero.name = QStringLiteral("Chemistry");
    Course graded;
    graded.name = QStringLiteral("Chemistry Honors");
    graded.average = 93.4;
    data.courses = {zero, graded};
    Assignment orphan;
    orphan.id = QUuid::createUuid();
    orphan.title = QStringLiteral("Lab write-up");
    orphan.course = QStringLiteral("Photography");
    orphan.category = QStringLiteral("Chemistry labs");
    orphan.status = AssignmentStatus::missing;
    data.assignments = {orphan};

    // "chem" begins both course names and the orphan's category, but is in neither its title nor
    // its course, which makes three hits: the courses in the order of data.courses, then the
    // assignment.
    const auto hits = QuickSearchModel::results(QStringLiteral("chem"), data, {});
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(hits[0].subtitle, QStringLiteral("Course"));
    EXPECT_EQ(hits[1].subtitle, QStringLiteral("Course · 93.4%"));
    // Found by its category; no course of that name, so it opens the assignments page.
    EXPECT_EQ(hits[2].subtitle, QStringLiteral("Photography · Marked missing in Genesis"));
    Navigator nav;
    // Starting on another page proves that open() itself moves to the assignments page.
    nav.setScreen(Screen::History);
    hits[2].open(nav);
    EXPECT_EQ(nav.screen(), Screen::Assignments);
    EXPECT_EQ(nav.openCourse(), std::nullopt);
}

TEST(QuickSearchTest, KeysAndPicking)
{
    Navigator nav;
    QuickSearchModel model;
    // Fatal mode aborts the run as soon as the model breaks a rule of QAbstractItemModel, such as
    // changing its rows without announcing it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setNavigator(&nav);
    nav.setShowingSearch(true);

    model.moveUp();
    EXPECT_EQ(model.highlighted(), 0);
    // A blank query without a store lists the eleven pages, rows 0 to 10. Twenty steps down must
    // therefore stop at 10 and not wrap round to the top, just as moveUp above stays at 0.
    for (int i = 0; i < 20; ++i)
        model.moveDown();
    EXPECT_EQ(model.highlighted(), 10);
    model.setQuery(QStringLiteral("d"));
    EXPECT_EQ(model.highlighted(), 0) << "typing highlights the first hit again";

    model.setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(model.count(), 0);
    EXPECT_FALSE(model.pick());
    EXPECT_TRUE(nav.showingSearch()) << "Return with no matches keeps the sheet";

    // A page hit clears an open course even when the page is already selected.
    nav.setOpenCourse(QStringLiteral("English 9"));
    // The blank query brings the page list back, so row 0 is the Today page.
    model.setQuery(QString());
    EXPECT_TRUE(model.pickAt(0));
    EXPECT_EQ(nav.screen(), Screen::Today);
    EXPECT_EQ(nav.openCourse(), std::nullopt);
    EXPECT_FALSE(nav.showingSearch());
}

TEST(QuickSearchTest, TypingNarrowsTheRowsInPlaceAndAnOpenSheetFollowsTheData)
{
    // The keyring, clock and profile are declared before the store that is given them, and the
    // store before the model that points to it. Destruction runs the other way, so each outlives
    // its user.
    MemorySecretStore keyring;
    ManualClock clock;
    TestProfile profile;
    BrevantStore store(profile.profile(), keyring, clock);
    store.startDemo();
    QuickSearchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setStore(&store);

    model.setQuery(QStringLiteral("c"));
    // Kept to prove below that the first row really changes hands. If the same hit stayed first,
    // the check that the new one was told of its highlight would prove nothing.
    const QString firstOfC = model.hits().first().id;
    // The spies start after the first query, so they record only what the narrowing from "c" to
    // "cell" emits.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    for (const QString &query : {QStringLiteral("ce"), QStringLiteral("cel"), QStringLiteral("cell")})
        model.setQuery(query);
    EXPECT_EQ(resets.size(), 0) << "hits that stay keep their rows";
    // Changing rows in place must end in the same list, in the same order, as a search made from
    // scratch.
    EXPECT_EQ(model.hits(), QuickSearchModel::results(QStringLiteral("cell"), store.data(), store.homeworkStore().entries()));
    ASSERT_GT(model.count(), 0);
    EXPECT_NE(model.hits().first().id, firstOfC);
    // The hit now first was told it is the highlighted one.
    const bool told = std::any_of(changes.begin(), changes.end(), [](const QList<QVariant> &change) {
        // dataChanged carries the top-left index, the bottom-right index and the roles, hence
        // at(0) and at(2). The role must be named: a signal with an empty role list, which Qt
        // reads as all roles, would not count here.
        const auto roles = change.at(2).value<QList<int>>();
        return change.at(0).toModelIndex().row() == 0 && roles.contains(QuickSearchModel::HighlightedRole);
    });
    EXPECT_TRUE(told);
    EXPECT_TRUE(model.data(model.index(0), QuickSearchModel::HighlightedRole).toBool());

    // A note written while the sheet is open is found at once.
    QList<HomeworkEntry> notes = store.homeworkStore().entries();
    HomeworkEntry note;
    note.id = QUuid::createUuid();
    note.raw = QStringLiteral("Cell diagram labels");
    note.course = QStringLiteral("Biology Honors");
    notes.append(note);
    const int before = model.count();
    store.homeworkStore().setEntries(notes);
    // The query is still "cell" and setQuery is not called again, so the extra row can only come
    // from the model following the store. The note is last because homework is the last source and
    // it was appended at the end.
    ASSERT_EQ(model.count(), before + 1);
    EXPECT_EQ(model.hits().last().title, QStringLiteral("Cell diagram labels"));
}

// What the portal sends as it stands finds itself when typed: markup and
// entities as characters, right-to-left scripts, emoji, one long word. A
// letter and its accent sent as two code points are found by the one-key
// letter a keyboard types, and the other way round.
TEST(QuickSearchTest, OddPortalTextIsFoundAsTyped)
{
    // Fourteen letters repeated 15 times make 210, cut to 200 characters without a space.
    const QString longWord = QStringLiteral("Photosynthesis").repeated(15).left(200);
    AppData data;
    for (const QString &name : {QStringLiteral("<b>Honors</b> Geometry"), QStringLiteral("a & b &lt;tag&gt;"),
                                QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA 2"),
                                QStringLiteral("World History \U0001F30D Cafe\u0301"), QStringLiteral("R\u00E9sum\u00E9s")}) {
        Course course;
        course.name = name;
        data.courses.append(course);
    }
    Assignment assignment;
    assignment.id = QUuid::createUuid();
    assignment.title = longWord;
    assignment.category = QStringLiteral("\u0648\u0627\u062C\u0628\u0627\u062A");
    data.assignments = {assignment};

    // Each query must find exactly one title, so it must also miss the other courses and all page
    // names. The upper-case slice of the long word starts at character 90, which is 6 * 14 + 6, so
    // it reads "YNTHESIS" and then three whole words. The last query occurs only in the
    // assignment's category, yet the hit shows its title.
    const struct {
        QString query;
        QString found;
    } cases[] = {
        {QStringLiteral("<b>honors"), QStringLiteral("<b>Honors</b> Geometry")},
        {QStringLiteral("&lt;tag&gt;"), QStringLiteral("a & b &lt;tag&gt;")},
        {QStringLiteral("\u05E2\u05D1\u05E8"), QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA 2")},
        {QStringLiteral("\U0001F30D"), QStringLiteral("World History \U0001F30D Cafe\u0301")},
        {QStringLiteral("caf\u00E9"), QStringLiteral("World History \U0001F30D Cafe\u0301")},
        {QStringLiteral("CAFE\u0301"), QStringLiteral("World History \U0001F30D Cafe\u0301")},
        {QStringLiteral("re\u0301sume\u0301"), QStringLiteral("R\u00E9sum\u00E9s")},
        {longWord.mid(90, 50).toUpper(), longWord},
        {QStringLiteral("\u0648\u0627\u062C\u0628"), longWord},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const auto hits = QuickSearchModel::results(c.query, data, {});
        ASSERT_EQ(hits.size(), 1);
        EXPECT_EQ(hits.first().title, c.found);
    }
}

// Turkish pairs I with ı and İ with i. Under a Turkish locale the four are one
// letter, so a Turkish keyboard's capitals and a note written in Turkish are
// found, and an English keyboard still finds English titles; any other locale
// folds case as before.
TEST(QuickSearchTest, TurkishDottedAndDotlessIAreOneLetterUnderATurkishLocale)
{
    AppData data;
    Course english;
    english.name = QStringLiteral("English 9");
    Course turkish;
    turkish.name = QStringLiteral("T\u00FCrk\u00E7e \u0130leri");
    data.courses = {english, turkish};
    HomeworkEntry note;
    note.id = QUuid::createUuid();
    note.course = QStringLiteral("Physics");
    note.raw = QStringLiteral("I\u015F\u0131k deneyi");
    note.bullets = {QStringLiteral("I\u015F\u0131k deneyi")};

    const struct {
        QString query;
        QStringList underTurkish;
        QStringList underEnglish;
    } cases[] = {
        {QStringLiteral("ENGL\u0130SH"), {QStringLiteral("English 9")}, {}},
        {QStringLiteral("ENGLISH"), {QStringLiteral("English 9")}, {QStringLiteral("English 9")}},
        {QStringLiteral("\u0131\u015F\u0131k"), {QStringLiteral("I\u015F\u0131k deneyi")}, {}},
        {QStringLiteral("I\u015EIK"), {QStringLiteral("I\u015F\u0131k deneyi")}, {}},
        {QStringLiteral("ileri"), {QStringLiteral("T\u00FCrk\u00E7e \u0130leri")}, {}},
        {QStringLiteral("\u0130LER\u0130"), {QStringLiteral("T\u00FCrk\u00E7e \u0130leri")}, {}},
    };
    // Page hits are left out, so the expected lists name only the two courses and the note,
    // whatever page names a query happens to match.
    const auto found = [&](const QString &query) {
        QStringList out;
        for (const auto &hit : QuickSearchModel::results(query, data, {note}))
            if (!hit.id.startsWith(QLatin1String("p-")))
                out << hit.title;
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        {
            // results takes no locale, so the default one in force during the call decides the
            // matching. Each locale object lives only in its own block, which keeps the two from
            // overlapping.
            const DefaultLocale turkishLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
            EXPECT_EQ(found(c.query), c.underTurkish);
        }
        {
            const DefaultLocale englishLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(found(c.query), c.underEnglish);
        }
    }
}
