/*
 * Runs the whole application against a fake portal whose names are full of markup, foreign
 * scripts, blanks and overlong words, and checks how the QML window draws them. The sample data is
 * rewritten by one set of lookup tables, so that courses, assignments, categories and bell blocks
 * still refer to each other by the same altered names. The fixture signs in, lets the first sync
 * bring that data into the store, and hands the tests a main window. The tests then move through
 * screens, course pages and pickers, walk the visible item tree after each step and gather the
 * faults in a list that must end up empty.
 */
#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/SampleData.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;

// One word of 200 letters: nowhere to break it.
const QString longWord = QStringLiteral("Photosynthesis").repeated(15).left(200);

// What the portal may name things: markup that must stay characters, an
// entity that must not be decoded twice, emoji and combining marks,
// right-to-left scripts, a word too long for any card, blanks of every kind.
struct Rename {
    // Compared as Latin-1 with the name in the sample data, so it has to match that name letter
    // for letter.
    const char *from;
    QString to;
};

// Built on the first call and shared after that. odd() uses the pairs to swap a whole name, and
// oddStudent() uses them to replace names inside longer change titles, so both give a course the
// same new name.
const QList<Rename> &courseNames()
{
    static const QList<Rename> names{
        {"Honors Geometry", QStringLiteral("<b>Honors</b> Geometry")},
        {"Biology Honors", QStringLiteral("Biology <img src=http://127.0.0.1:9/x.png> Honors")},
        {"English 9", QStringLiteral("English 9: a & b &lt;tag&gt;")},
        {"World History", QStringLiteral("World History \U0001F30D Cafe\u0301 \U0001F469\u200D\U0001F52C")},
        {"Spanish 2", QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA 2")},
        {"Intro to Computer Science", QStringLiteral("\u0639\u0644\u0648\u0645 \u0627\u0644\u062D\u0627\u0633\u0648\u0628")},
        {"Physical Education 9", QStringLiteral(" Physical\u00A0Education  9 ")},
    };
    return names;
}

// Eight titles, dealt out in turn by oddStudent(). The list copies longWord while it is
// initialised, so it has to stay below longWord in the source.
const QStringList oddTitles{
    QStringLiteral("<b>Honors</b> essay"),
    QStringLiteral("Quiz <img src=http://127.0.0.1:9/x.png>"),
    QStringLiteral("Lab a & b &lt;tag&gt;"),
    QStringLiteral("Poster \U0001F3A8 re\u0301sume\u0301"),
    QStringLiteral("\u05DE\u05D1\u05D7\u05DF \u05E4\u05E8\u05E7 3"),
    QStringLiteral("\u0627\u062E\u062A\u0628\u0627\u0631 \u0642\u0635\u064A\u0631"),
    longWord,
    QStringLiteral("  Spaced\u00A0 out  title  "),
};

// Seven teachers, dealt out by index modulo seven: the course at index 3 gets the null string,
// which covers a missing teacher, and the one at index 7 starts again at the first.
const QStringList oddTeachers{
    QStringLiteral("<i>Okafor</i>, Grace"),
    QStringLiteral("O'Brien & Sons"),
    QStringLiteral("\u05DB\u05D4\u05DF, \u05D3\u05E0\u05D4"),
    QString(),
    QStringLiteral("M\u00FCller \U0001F393"),
    QStringLiteral("  Nakamura,\u00A0 Ken "),
    longWord,
};

// Swaps a course name only when the whole text matches; a name without an entry comes back
// unchanged. Courses, assignments and bell blocks pass through here, which keeps their references
// by name intact.
QString odd(const QString &text)
{
    for (const Rename &rename : courseNames()) {
        if (text == QLatin1String(rename.from))
            return rename.to;
    }
    return text;
}

// The demo student's year with every name the portal may send oddly made odd:
// courses, teachers, assignment titles, categories, comments and the bell
// schedule's blocks.
AppData oddStudent(const QDateTime &now)
{
    AppData data = SampleData::make(now, {});
    data.studentName = QStringLiteral("<b>Maya</b> \U0001F393");
    // Original category name to odd one, shared by the courses, so a category that occurs in
    // several of them is renamed alike and the assignments can be matched afterwards.
    QHash<QString, QString> categoryNames;
    const QStringList oddCategories{QStringLiteral("<b>Tests</b>"), QStringLiteral("Quizzes & Labs &lt;tag&gt;"),
                                    QStringLiteral("Homework \U0001F4DA"), QStringLiteral("\u0648\u0627\u062C\u0628\u0627\u062A"),
                                    longWord};
    for (qsizetype i = 0; i < data.courses.size(); ++i) {
        Course &course = data.courses[i];
        course.name = odd(course.name);
        course.teacher = oddTeachers.value(i % oddTeachers.size());
        // The names are the map's keys and cannot be changed in place, so a new map is filled and
        // put in the old one's place, with the values carried over.
        QMap<QString, double> categories;
        for (auto it = course.categories.cbegin(); it != course.categories.cend(); ++it) {
            // The map's size before the insertion picks the next odd name: the first new category
            // gets index 0, the second index 1, and a sixth would go back to index 0.
            if (!categoryNames.contains(it.key()))
                categoryNames.insert(it.key(), oddCategories.value(categoryNames.size() % oddCategories.size()));
            categories.insert(categoryNames.value(it.key()), it.value());
        }
        course.categories = categories;
    }
    // Has to follow the course loop, which fills categoryNames. An assignment whose category
    // appears in no course keeps the category it had.
    for (qsizetype i = 0; i < data.assignments.size(); ++i) {
        Assignment &assignment = data.assignments[i];
        assignment.course = odd(assignment.course);
        if (categoryNames.contains(assignment.category))
            assignment.category = categoryNames.value(assignment.category);
        // Three rounds of the eight titles, so the first 24 assignments are renamed and later ones
        // keep their sample titles.
        if (i < oddTitles.size() * 3)
            assignment.title = oddTitles.value(i % oddTitles.size());
        assignment.details = QStringLiteral("<b>Nice</b> work \U0001F44D a & b &lt;tag&gt; ") + longWord;
        // Picked by the assignment's own position, so it need not be the teacher its course was
        // given.
        assignment.teacher = oddTeachers.value(i % oddTeachers.size());
    }
    // A change's title can hold the course name among other words, so the names are replaced as
    // substrings here instead of going through odd().
    for (ChangeEvent &change : data.changes) {
        for (const Rename &rename : courseNames())
            change.title.replace(QLatin1String(rename.from), rename.to);
    }
    const QStringList blockNames{QStringLiteral("<b>Block</b> 1"), QStringLiteral("Block 2 \U0001F3EB"),
                                 QStringLiteral("\u05D1\u05DC\u05D5\u05E7 3"), QStringLiteral(" Block\u00A04  "),
                                 QStringLiteral("&lt;tag&gt; 5"), QString()};
    for (DaySchedule &day : data.schedule) {
        for (qsizetype i = 0; i < day.blocks.size(); ++i) {
            BellBlock &block = day.blocks[i];
            block.course = odd(block.course);
            block.teacher = oddTeachers.value(i % oddTeachers.size());
            // Block numbers count from 1 and the list from 0, so block 3 takes entry 2, and block
            // 6 takes the null string. A block without a number, or with one outside 1 to 6, keeps
            // its name.
            const std::optional<qint64> number = block.number();
            if (number && *number >= 1 && *number <= blockNames.size())
                block.name = blockNames.value(int(*number - 1));
        }
    }
    return data;
}

// A text item of the window as it draws: what it shows, whether as plain
// characters, and where in the QML it comes from.
struct DrawnText {
    // Borrowed from the window's item tree; valid only as long as the item lives, so faults() uses
    // the list at once and does not keep it.
    QQuickItem *item = nullptr;
    QString text;
    bool plain = true;
    QString where;
};

// Walks the tree depth first, an item before its children. A hidden or fully transparent item ends
// the walk there, because nothing below it is drawn either.
QList<DrawnText> drawnTexts(QQuickItem *item)
{
    QList<DrawnText> found;
    if (!item->isVisible() || item->opacity() == 0)
        return found;
    // Matched by class name, as the C++ classes behind these QML types are not public. Types
    // derived from them, such as the labels and text fields of Qt Quick Controls, match too.
    const bool isText = item->inherits("QQuickText");
    const bool isEdit = item->inherits("QQuickTextEdit");
    if (isText || isEdit || item->inherits("QQuickTextInput")) {
        DrawnText drawn;
        drawn.item = item;
        drawn.text = item->property("text").toString();
        // Text.PlainText and TextEdit.PlainText are both 0; a text input is always plain.
        drawn.plain = !(isText || isEdit) || item->property("textFormat").toInt() == 0;
        // An item that was not created from QML has no context, and a question mark then stands in
        // for the file name.
        const QQmlContext *context = qmlContext(item);
        drawn.where = (context ? context->baseUrl().fileName() : QStringLiteral("?")) + QLatin1Char(' ')
            + item->objectName();
        found.append(drawn);
    }
    for (QQuickItem *child : item->childItems())
        found += drawnTexts(child);
    return found;
}

// Portal strings that a rich-text item would draw as something else.
bool readAsMarkup(const QString &text)
{
    // Only raw portal fragments count. Rich text the application composes itself is allowed, and
    // so is a portal string that was escaped before it went into such text, since none of these
    // fragments survive escaping.
    return text.contains(QLatin1String("<b>Honors</b>")) || text.contains(QLatin1String("<img src="))
        || text.contains(QLatin1String("<i>Okafor</i>")) || text.contains(QLatin1String("<b>Tests</b>"))
        || text.contains(QLatin1String("<b>Block</b>")) || text.contains(QLatin1String("<b>Nice</b>"))
        || text.contains(QLatin1String("<b>Maya</b>")) || text.contains(QLatin1String("&lt;tag&gt;"));
}

// Each test gets a fixture of its own. SetUp() fixes the clock, then the test calls openSignedIn()
// before anything else, because faults() and the tests use the window and program made there.
class OddTextRunTest : public ::testing::Test
{
protected:
    void SetUp() override { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    void TearDown() override
    {
        // The engine destroys the window it loaded, so the pointer is cleared first, and the
        // engine goes before the program whose objects its QML is using.
        main = nullptr;
        engine.reset();
        program.reset();
    }

    // The program signed in to a portal that sends the odd student, at the
    // window's smallest size, after its first sync.
    bool openSignedIn()
    {
        // Set before the program exists, so the first sync already brings the odd data. It is made
        // for the fixed clock's time.
        portal.fetched = oddStudent(wallClock.now());
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        // The account goes into the settings and the keyring while both are still held here; the
        // next statement moves them into the program, which then starts with an account.
        Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                                 QStringLiteral("secret"));
        program = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        engine = std::make_unique<QQmlApplicationEngine>();
        main = AppRun::openMainWindow(*program, *engine, QSize(1000, 680));
        // False when no window came up, or when the store is not live and idle within five
        // seconds. Checking a page earlier could look at it before the portal's names arrive.
        return main
            && QTest::qWaitFor([&] { return program->store().isLive() && !program->store().isSyncing(); }, 5000);
    }

    // Every portal string that a text of the window draws as markup, and
    // every one that runs past its own box or the window's edge.
    QStringList faults(const QString &screen)
    {
        QStringList found;
        const double windowWidth = main->contentItem()->width();
        for (const DrawnText &drawn : drawnTexts(main->contentItem())) {
            // The format alone is no fault: a text that is not plain is reported only when it also
            // holds a portal fragment.
            if (!drawn.plain && readAsMarkup(drawn.text))
                found << screen + QStringLiteral(": drawn as markup by ") + drawn.where + QStringLiteral(": ")
                        + drawn.text.left(80);
            // Only the long word is measured. Its first 40 letters are enough to know it by, also
            // in a text that was shortened. A single-line input scrolls its content, so a wide
            // text there is expected.
            if (!drawn.text.contains(longWord.left(40)) || drawn.item->inherits("QQuickTextInput"))
                continue;
            // The width of the text as laid out, after any wrapping or eliding, which can be
            // larger than the item's own width.
            const double contentWidth = drawn.item->property("contentWidth").toDouble();
            const double right = drawn.item->mapToItem(main->contentItem(), QPointF(contentWidth, 0)).x();
            // A row that is cut off at its own edge on purpose draws nothing past it.
            bool cut = drawn.item->clip();
            // An ancestor that clips excuses the text only if its own right edge lies in the
            // window: with a width of 1000, one ending at 900 counts and one ending at 1200 does
            // not.
            for (QQuickItem *above = drawn.item->parentItem(); above && !cut; above = above->parentItem())
                cut = above->clip() && above->mapToItem(main->contentItem(), QPointF(above->width(), 0)).x() <= windowWidth + 1;
            // One pixel is allowed for rounding: in a box 300 wide, a text of 301 passes and one
            // of 302 is reported. A text yields at most one of these two faults.
            if (contentWidth > drawn.item->width() + 1 && !cut)
                found << screen + QStringLiteral(": runs past its box: ") + drawn.where;
            else if (right > windowWidth + 1 && !cut)
                found << screen + QStringLiteral(": runs past the window: ") + drawn.where;
        }
        return found;
    }

    // Declared first, so it is there before the engine loads any QML and is destroyed after it.
    WarningCollector warnings;
    ManualWallClock wallClock;
    AppRun::HeldPortal portal;
    std::unique_ptr<AppObjects> program;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Not owned: the window belongs to the engine. Null until openSignedIn() and again after
    // TearDown().
    QQuickWindow *main = nullptr;
};

} // namespace

// Every screen and every course page shows what the portal sent as plain
// characters that end or wrap inside the window.
TEST_F(OddTextRunTest, EveryScreenDrawsOddPortalTextPlainAndInside)
{
    ASSERT_TRUE(openSignedIn());
    Navigator &nav = program->navigator();
    // Pairs each screen with the object name of its page, which is how the test knows that the
    // switch has happened.
    const struct {
        Navigator::Screen screen;
        const char *page;
    } screens[] = {{Navigator::Screen::Today, "todayPage"},         {Navigator::Screen::Dashboard, "dashboardPage"},
                   {Navigator::Screen::Courses, "coursesPage"},     {Navigator::Screen::Assignments, "assignmentsPage"},
                   {Navigator::Screen::Homework, "homeworkPage"},   {Navigator::Screen::Calendar, "calendarPage"},
                   {Navigator::Screen::Simulator, "simulatorPage"}, {Navigator::Screen::History, "historyPage"},
                   {Navigator::Screen::Assistant, "assistantPage"}, {Navigator::Screen::Settings, "settingsPage"}};
    QStringList found;
    for (const auto &s : screens) {
        nav.setScreen(s.screen);
        const QString page = QString::fromUtf8(s.page);
        // An expectation, not an assertion, so one page that fails to appear does not keep the
        // others from being checked.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), page) != nullptr; }, 3000)) << s.page;
        EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("odd-") + page));
        found += faults(page);
    }
    for (const Course &course : program->store().data().courses) {
        // Courses are opened by name, so the odd name itself has to find its way back to the
        // course.
        nav.setOpenCourse(course.name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("coursePage")); }, 3000));
        const QString name = QStringLiteral("course ") + course.name.left(20);
        // The picture is numbered by the course's position, since the names hold slashes and
        // markup.
        EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("odd-course-%1").arg(program->store().data().courses.indexOf(course))));
        found += faults(name);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The pickers that list the courses, open, and the simulator on every
// course: its category tabs name the portal's categories.
TEST_F(OddTextRunTest, PickersAndSimulatorTabsDrawOddPortalTextPlainAndInside)
{
    ASSERT_TRUE(openSignedIn());
    Navigator &nav = program->navigator();
    QStringList found;
    // Switches to the screen, opens the picker's popup, checks the window with the list showing,
    // and closes it again. Returns the picker, or null when it did not appear.
    const auto openPicker = [&](Navigator::Screen screen, const QString &name) -> QObject * {
        nav.setScreen(screen);
        QQuickItem *picker = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (picker = shown(main->contentItem(), name)) != nullptr; }, 3000))
            << name.toStdString();
        if (!picker)
            return nullptr;
        auto *popup = picker->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        // A popup reports itself opened only once its opening transition has ended, so the list is
        // checked at its final size and opacity.
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 3000));
        QTest::qWait(100);
        EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("odd-") + name));
        found += faults(name);
        QMetaObject::invokeMethod(popup, "close");
        // Waits out the closing transition, so the list is gone before the next picker or
        // simulator check looks at the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 3000));
        return picker;
    };
    openPicker(Navigator::Screen::Assignments, QStringLiteral("courseFilter"));
    openPicker(Navigator::Screen::Homework, QStringLiteral("classPicker"));
    // Opened last on purpose: the window stays on the simulator, which the loop below needs.
    QObject *picker = openPicker(Navigator::Screen::Simulator, QStringLiteral("coursePicker"));
    ASSERT_NE(picker, nullptr);
    for (int i = 0; i < picker->property("count").toInt(); ++i) {
        picker->setProperty("currentIndex", i);
        // Setting the index from code does not emit activated, which a combo box sends only for a
        // user's choice, so the signal is sent by hand to make the page react.
        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, i));
        QTest::qWait(100);
        EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("odd-simulator-%1").arg(i)));
        found += faults(QStringLiteral("simulator ") + picker->property("currentText").toString().left(20));
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
