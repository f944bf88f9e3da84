/*
 * Loads small QML pages against the app's own objects, with the platform behind them faked, and
 * checks how the design pieces and settings behave. The fixture builds those objects for each test
 * and installs them in a QML engine; a test then passes QML text to the fixture's page loader and
 * looks up items in the window it gets back. Tests change state from outside, through the faked
 * desktop, the stored settings, the mouse or a sync, and read the result from QML properties. A
 * sync stays running until the test lets the portal answer, so the states during and after it can
 * be checked apart. Page tests end by requiring that no QML warning was collected.
 */
#include "AppObjects.h"
#include "data/Credentials.h"
#include "design/StatusBadgeValues.h"
#include "fakes/FakeDesktop.h"
#include "fakes/RecordingClipboard.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"
#include "design/ViewTint.h"

#include <QCoro/QCoroTimer>
#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// A portal whose answer waits until the test lets it go, so a sync can be held running.
struct HeldPortal {
    // Set to true by a test to let waiting fetches finish. It is not set back, so a later fetch in
    // the same test answers without waiting.
    bool released = false;

    // The returned services keep a pointer to this object, so it must stay in place and outlive
    // whatever they are handed to.
    BrevantStore::Services services()
    {
        BrevantStore::Services services;
        // The lambda is itself a coroutine and reads its capture again after each sleep, so the
        // stored function has to live until a running fetch is done, not just until the call
        // returns.
        services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> {
            // Polls through the event loop rather than blocking, so animations and mouse events go
            // on while the fetch is held. After the release, the fetch resumes at the end of its
            // current 10 ms sleep, provided the event loop is running.
            while (!released)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            AppData data;
            data.studentName = QStringLiteral("Jordan Lee");
            co_return data;
        };
        services.sleepContinuous = AppRun::sleepForever;
        return services;
    }
};

} // namespace

// Gives each test fresh objects, a fresh profile and its own engine. Windows are local to the
// tests, so they are destroyed before the engine and the objects their QML uses.
class PageKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        // Both raw pointers must be taken before the platform is moved away below, which empties
        // its members here. The casts are unchecked, so the fake platform has to hold exactly
        // these fake types.
        clipboard = static_cast<RecordingClipboard *>(platform.clipboard.get());
        colorScheme = static_cast<FakeColorSchemePreference *>(platform.colorScheme.get());
        objects = std::make_unique<AppObjects>(std::move(platform), AppRun::freshProfile());
        // Must come before a test loads QML, as the pages name objects such as Store, Settings and
        // Clipboard.
        objects->install(engine);
    }

    // Creates `qml` in an offscreen window and draws it once; saves the drawing
    // as `name`.png in the screenshots folder when a name is given.
    std::unique_ptr<QQuickWindow> show(const QByteArray &qml, const QString &name = QString())
    {
        // The component is needed only to build the page. The created item lives on after it,
        // which is why the item needs an owner of its own below.
        QQmlComponent component(&engine);
        // The text is compiled from memory; the URL serves as its base for relative names and as
        // the file name in error messages.
        component.setData(qml, QUrl(QStringLiteral("qrc:/Brevant/design/PageKitTestPage.qml")));
        // The result is null both when the QML fails to build and when its root is not an Item.
        // The failure is then recorded with the component's errors, and an empty window is
        // returned, so callers can still dereference the pointer.
        auto *root = qobject_cast<QQuickItem *>(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        auto window = std::make_unique<QQuickWindow>();
        if (!root)
            return window;
        // The window takes its size from the page, so the root of each snippet must set a width
        // and height.
        window->resize(int(root->width()), int(root->height()));
        // The visual parent puts the page in the scene but does not own it. The QObject parent set
        // next does, so the page is deleted with its window.
        root->setParentItem(window->contentItem());
        root->setParent(window.get());
        window->show();
        // Waits for the window to be exposed before handing it over, since rendering, and the
        // animations driven by it, start only then.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (!name.isEmpty())
            EXPECT_TRUE(AppRun::shoot(window.get(), name, 50));
        return window;
    }

    static QQuickItem *item(QQuickWindow &window, const char *name)
    {
        return AppRun::find(window.contentItem(), QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order: the engine goes first, while the objects its QML
    // refers to still exist, then the objects, and only then the portal whose address their
    // services hold. Keep this order when adding members.
    WarningCollector warnings;
    HeldPortal portal;
    // Borrowed, like the colour scheme below: the fakes belong to the platform moved into the app
    // objects.
    RecordingClipboard *clipboard = nullptr;
    FakeColorSchemePreference *colorScheme = nullptr;
    std::unique_ptr<AppObjects> objects;
    QQmlEngine engine;
};

// The desktop's preference the platform hands in is the one QML's colours
// follow, live, while the theme follows the system.
TEST_F(PageKitTest, FollowingTheSystemRecoloursWithTheDesktop)
{
    auto window = show(R"(
import QtQuick
import Brevant
Rectangle {
    objectName: "page"
    width: 100; height: 100
    color: BrevantColors.pageBackground
    property bool dark: BrevantColors.dark
}
)");
    QQuickItem *page = item(*window, "page");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->property("dark").toBool());
    // The same page is kept throughout and read right after each change, with no wait between, so
    // the new preference has to reach the binding directly and not through a later event.
    colorScheme->setPrefersDark(true);
    EXPECT_TRUE(page->property("dark").toBool());
    colorScheme->setPrefersDark(false);
    EXPECT_FALSE(page->property("dark").toBool());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Compares widths to tell how the markup was treated. Drawn literally, the text has eight
// characters; read as rich text, it is a single bold x. The two reference texts use the body size
// and family, so their widths can be compared with the one under test.
TEST_F(PageKitTest, DataTextShowsMarkupAsItsCharacters)
{
    auto window = show(R"(
import QtQuick
import Brevant
Column {
    width: 300; height: 100
    DataText { objectName: "data"; text: "<b>x</b>" }
    Text { objectName: "plain"; text: "<b>x</b>"; textFormat: Text.PlainText; font.pixelSize: TextStyle.body; font.family: TextStyle.family }
    Text { objectName: "rich"; text: "<b>x</b>"; textFormat: Text.RichText; font.pixelSize: TextStyle.body; font.family: TextStyle.family }
}
)");
    QQuickItem *data = item(*window, "data");
    ASSERT_NE(data, nullptr);
    const double width = data->property("contentWidth").toDouble();
    EXPECT_DOUBLE_EQ(width, item(*window, "plain")->property("contentWidth").toDouble());
    EXPECT_GT(width, 2 * item(*window, "rich")->property("contentWidth").toDouble())
        << "the tags are drawn, not read as bold";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Follows one page through idle, syncing and finished. The click count tells the phases apart: it
// goes to 1 before the sync, stays at 1 during it and reaches 2 after it.
TEST_F(PageKitTest, GradePageWhileSyncingDrawsBarsAndTakesNoClick)
{
    // Stored before the sync is started further down, so that run finds an account.
    Credentials::saveAccount(objects->profile().settings(), objects->keyring(),
                             QStringLiteral("student@example.org"), QStringLiteral("secret"));
    auto window = show(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brevant
GradePage {
    width: 600; height: 400
    // As a page binds it, to its model's sync state.
    redacted: model.isSyncing
    HistoryModel { id: model; store: Store }
    DataText { objectName: "name"; text: "Jordan Lee" }
    Button { text: "Open" }
    MouseArea { objectName: "area"; Layout.preferredWidth: 200; Layout.preferredHeight: 60; onClicked: clicks.count += 1
        QtObject { id: clicks; objectName: "clicks"; property int count: 0 } }
}
)");
    QQuickItem *area = item(*window, "area");
    QQuickItem *name = item(*window, "name");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(name, nullptr);
    QObject *clicks = area->findChild<QObject *>(QStringLiteral("clicks"));
    ASSERT_NE(clicks, nullptr);
    // Checked before the sync starts, so the bar found later is known to have been built by it.
    EXPECT_EQ(AppRun::find(name, QStringLiteral("placeholderBar")), nullptr) << "no bar is built before a sync";
    // The point is mapped anew at each click, so it stays inside the 200 by 60 area even if the
    // layout has moved.
    const auto clickArea = [&] {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, area->mapToScene(QPointF(20, 20)).toPoint());
    };

    // Shows that the click lands on the area while idle. Without this, an unchanged count during
    // the sync could just mean that the click missed.
    clickArea();
    EXPECT_EQ(clicks->property("count").toInt(), 1);
    EXPECT_FALSE(name->property("redacted").toBool());

    // The task runs at once up to its first real wait, so the store already reports syncing on the
    // next line. The task is kept because the test has to wait for its result later.
    auto sync = objects->store().syncGenesis();
    ASSERT_TRUE(objects->store().isSyncing());
    EXPECT_TRUE(name->property("redacted").toBool());
    // A guarded pointer, as the page deletes the bar after the sync. It turns null at that moment,
    // which is what the test waits for below.
    QPointer<QQuickItem> bar = AppRun::find(name, QStringLiteral("placeholderBar"));
    ASSERT_FALSE(bar.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->opacity() == 1.0; }, 2000)) << "the bar fades in";
    // Read as soon as the bar is fully opaque, so the glyphs must have finished fading by then.
    EXPECT_EQ(name->property("color").value<QColor>().alpha(), 0) << "the glyphs fade out";
    AppRun::shoot(window.get(), QStringLiteral("pagekit-grade-page-syncing"), 50);
    clickArea();
    EXPECT_EQ(clicks->property("count").toInt(), 1) << "a syncing grade page takes no click";

    // Must come before the wait below: that wait runs an event loop until the sync ends, and a
    // portal still held would keep it there for good.
    portal.released = true;
    EXPECT_TRUE(QCoro::waitFor(std::move(sync)));
    EXPECT_FALSE(name->property("redacted").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.isNull(); }, 3000)) << "the bar fades out and goes";
    EXPECT_GT(name->property("color").value<QColor>().alpha(), 0) << "the glyphs are back";
    clickArea();
    EXPECT_EQ(clicks->property("count").toInt(), 2);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A rolling value builds its placeholder bar with the first sync, not with the
// page: the bar then fades in over the value; a value made while a sync runs
// shows its bar at once, and a value never redacted carries none.
TEST_F(PageKitTest, RollingValueMakesItsBarWhenFirstRedacted)
{
    Credentials::saveAccount(objects->profile().settings(), objects->keyring(),
                             QStringLiteral("student@example.org"), QStringLiteral("secret"));
    auto window = show(R"(
import QtQuick
import Brevant
GradePage {
    width: 600; height: 400
    redacted: model.isSyncing
    HistoryModel { id: model; store: Store }
    RollingText { objectName: "value"; text: "92.4%"; width: 100 }
    Loader {
        objectName: "later"
        active: false
        sourceComponent: RollingText { text: "+0.6"; tabularDigits: true; width: 100 }
    }
}
)");
    QQuickItem *value = item(*window, "value");
    QQuickItem *later = item(*window, "later");
    ASSERT_NE(value, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(AppRun::find(value, QStringLiteral("placeholderBar")), nullptr) << "no bar before a sync";

    auto sync = objects->store().syncGenesis();
    ASSERT_TRUE(objects->store().isSyncing());
    QPointer<QQuickItem> bar = AppRun::find(value, QStringLiteral("placeholderBar"));
    ASSERT_FALSE(bar.isNull());
    // No event loop has run since the bar was made, so its fade cannot have got to the end yet.
    // Waiting before this check would defeat it.
    EXPECT_LT(bar->opacity(), 1.0) << "a bar made for a running value fades in";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->opacity() == 1.0; }, 2000));
    EXPECT_GT(bar->width(), 12) << "as wide as the value's text";

    // A Loader builds its item synchronously by default, so the new value can be read on the next
    // line. The sync is still held here, which makes this a value born redacted.
    later->setProperty("active", true);
    auto *made = later->property("item").value<QQuickItem *>();
    ASSERT_NE(made, nullptr);
    QQuickItem *madeBar = AppRun::find(made, QStringLiteral("placeholderBar"));
    ASSERT_NE(madeBar, nullptr);
    // Read without any wait, so a bar that faded in from a lower opacity would fail here.
    EXPECT_EQ(madeBar->opacity(), 1.0) << "a value made during a sync shows its bar at once";

    portal.released = true;
    EXPECT_TRUE(QCoro::waitFor(std::move(sync)));
    // Here the bar is expected to stay and become fully transparent, unlike the DataText bar,
    // which is awaited until it is deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->opacity() == 0.0; }, 3000)) << "the bar fades out";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// The visible text item under `root` that reads `text`, if any.
QQuickItem *visibleText(QQuickItem *root, const QString &text)
{
    // Visibility includes that of the ancestors, so a hidden branch is cut off at its top. Opacity
    // does not count: a shown item at opacity 0 is still found.
    if (!root->isVisible())
        return nullptr;
    // The class is matched by name, since Qt's text item has no public C++ header. Types derived
    // from it match as well, and the text must be equal in full.
    if (root->inherits("QQuickText") && root->property("text").toString() == text)
        return root;
    // Searches depth first and stops at the first match; a tree with no match gives null.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = visibleText(child, text))
            return found;
    }
    return nullptr;
}

} // namespace

// A row builds its highlight and its help the first time the pointer comes, and
// then behaves as one built with the row: the highlight fades in and out with
// the hover, the help shows after its delay, and a click still reaches the row.
TEST_F(PageKitTest, RowHighlightAndHelpComeWithTheFirstHover)
{
    auto window = show(R"(
import QtQuick
import Brevant
Column {
    width: 400; height: 200
    HoverRow {
        id: first
        objectName: "first"
        width: 400
        property int clicks: 0
        onClicked: clicks += 1
        ToolTipArea { text: "Opens the course"; hovered: first.hovering }
        Text { text: "Algebra test" }
    }
    HoverRow {
        objectName: "second"
        width: 400
        ToolTipArea { objectName: "secondTip"; text: "Opens the quiz" }
        Text { text: "Biology quiz" }
    }
}
)");
    QQuickItem *first = item(*window, "first");
    QQuickItem *second = item(*window, "second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The property reads null until the row has built its highlight, which is how the test tells a
    // row never hovered from one hovered and left.
    const auto highlight = [](QQuickItem *row) { return row->property("highlight").value<QQuickItem *>(); };
    const auto over = [&](QQuickItem *row) { return row->mapToScene(QPointF(20, row->height() / 2)).toPoint(); };
    // Parks the pointer near the bottom edge of the 200-high window, so the hover tests start from
    // a known place.
    QTest::mouseMove(window.get(), QPoint(200, 190));
    EXPECT_EQ(highlight(second), nullptr);

    QTest::mouseMove(window.get(), over(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlight(first) != nullptr; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlight(first)->opacity() == 0.5; }, 2000)) << "the highlight fades in";
    EXPECT_EQ(highlight(second), nullptr) << "a row never hovered builds none";
    // Filled in by the polling lambda below. It stays null if the help never shows, hence the
    // check before its position is read.
    QQuickItem *help = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The search starts at the window's content item and not at the row, because the help need
        // not be a child of the row it explains.
        return (help = visibleText(window->contentItem(), QStringLiteral("Opens the course"))) != nullptr;
    }, 3000)) << "the help shows";
    if (help) {
        const QRectF tip = help->mapRectToScene(QRectF(0, 0, help->width(), help->height()));
        // The row is 400 wide and starts at the left edge, so its middle is at 200 and the help's
        // text must be centred between 198 and 202.
        EXPECT_NEAR(tip.center().x(), first->mapToScene(QPointF(first->width() / 2, 0)).x(), 2)
            << "the help is not centred on its row";
    }

    QTest::mouseMove(window.get(), over(second));
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlight(first)->opacity() == 0.0; }, 2000)) << "the highlight fades out";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visibleText(window->contentItem(), QStringLiteral("Opens the course")); }, 3000))
        << "the help goes";
    // Needs no wait of its own: the pointer has rested on the second row while the two waits above
    // ran the event loop.
    ASSERT_NE(highlight(second), nullptr);
    EXPECT_LT(highlight(second)->z(), 0) << "the highlight lies under the row's content";
    // The first row's highlight still exists at opacity 0 by now, so this also shows that a built
    // highlight does not swallow the click.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, over(first));
    EXPECT_EQ(first->property("clicks").toInt(), 1);

    // A row taken out of the window while its help waits to show (a page built anew
    // under the pointer, its hover not yet gone) shows none, instead of looking for a
    // window to show it in.
    QQuickItem *tip = item(*window, "secondTip");
    ASSERT_NE(tip, nullptr);
    tip->setProperty("hovered", true);
    // Takes the row out of the scene without deleting it, so its pending help can still come due.
    // The tip had to be looked up beforehand, since the search covers only items in the window.
    second->setParentItem(nullptr);
    // Gives the help's delay time to run out. Nothing is read from the tip afterwards; a failed
    // attempt to show it would appear in the warnings checked next.
    QTest::qWait(900);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Only three pieces are checked by their properties. The others are covered by being created, by
// the drawing saved under the given name and by the warnings check, which would catch a binding
// that fails.
TEST_F(PageKitTest, KitPiecesDrawAndTheMessageHidesWhenEmpty)
{
    auto window = show(R"(
import QtQuick
import QtQuick.Layouts
import Brevant
ColumnLayout {
    width: 520; height: 560
    spacing: Spacing.medium
    EmptyContent { objectName: "empty"; Layout.fillWidth: true; symbol: "books.vertical"; title: "No courses yet"; description: "Courses appear here once Genesis reports an enrolment." }
    RowLayout {
        spacing: Spacing.medium
        CourseSymbolTile { symbol: "atom"; tint: Tint.Teal }
        CourseSymbolTile { symbol: "function"; tint: Tint.Purple; side: 44; symbolSize: 18; radius: Radius.medium }
        CourseSymbolTile { symbol: "book.closed.fill"; tint: Tint.Orange; side: 52; symbolSize: 22; radius: 13 }
        StatusBadge { status: StatusBadgeValues.graded }
        StatusBadge { status: StatusBadgeValues.notGraded }
        StatusBadge { objectName: "missing"; status: StatusBadgeValues.missing }
    }
    InlineMessage { objectName: "error"; Layout.fillWidth: true; text: "Couldn't load <i>that</i> day from Genesis."; dismissible: true }
    InlineMessage { objectName: "quiet"; Layout.fillWidth: true; text: "" }
}
)",
                       QStringLiteral("pagekit-pieces"));
    // The two messages differ in their text: the one with words is shown, and the one with an
    // empty string hides itself.
    EXPECT_TRUE(item(*window, "error")->isVisible());
    EXPECT_FALSE(item(*window, "quiet")->isVisible());
    EXPECT_EQ(item(*window, "missing")->property("label").toString(), QStringLiteral("Missing"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(PageKitTest, StatusBadgeValuesFollowTheStatus)
{
    // Each row gives the complete expected value, so label, symbol and tint are compared together.
    // The table is written by hand; a new status is tested only once it has a row here.
    const struct {
        AssignmentStatus status;
        BrevantStatus expected;
    } cases[] = {
        {AssignmentStatus::graded, {"Graded", "checkmark.circle.fill", ViewTint::Green}},
        {AssignmentStatus::notGraded, {"Not yet graded", "clock.fill", ViewTint::Orange}},
        {AssignmentStatus::missing, {"Missing", "exclamationmark.triangle.fill", ViewTint::Red}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatusBadgeValues::of(c.status), c.expected) << c.expected.label.toStdString();
}

// Compares the settings' properties with the stored keys as whole lists, then checks defaults,
// change signals and how a value of the wrong type is read.
TEST_F(PageKitTest, SettingsHaveOneNotifyingPropertyPerKey)
{
    // Every key of the program, the resettable ones and the three that outlive a reset.
    QStringList keys = AppSettings::resettable();
    keys << QString(AppSettings::Key::lastRecapWeek) << QString(AppSettings::Key::goals)
         << QString(AppSettings::Key::whatsNewSeen);
    QStringList covered;
    // A property without a key adds an empty string, which matches no key and so makes the
    // comparison fail instead of going unnoticed.
    for (const QString &name : Settings::propertyNames())
        covered << Settings::keyFor(name).value_or(QString());
    // Sorting removes differences in order but keeps duplicates, so two properties sharing one key
    // fail just as a key without a property does.
    keys.sort();
    covered.sort();
    EXPECT_EQ(covered, keys);

    Settings &s = objects->settings();
    // The profile is new and nothing has been written yet, so these three reads give the defaults.
    EXPECT_EQ(s.gpaDisplay(), Settings::GpaDisplay::Both);
    EXPECT_EQ(s.recentlyDeletedDays(), 30);
    EXPECT_TRUE(s.autoSyncEnabled());
    QSignalSpy gpa(&s, &Settings::gpaDisplayChanged);
    QSignalSpy days(&s, &Settings::recentlyDeletedDaysChanged);
    // Writes to the store directly, past the settings object, which must still notice. The first
    // write changes the value and signals; the second repeats it and must not, leaving the count
    // at 1.
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::gpaDisplay, QStringLiteral("weighted"));
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::gpaDisplay, QStringLiteral("weighted"));
    EXPECT_EQ(gpa.count(), 1) << "a write of the stored value notifies nobody";
    EXPECT_EQ(days.count(), 0);
    EXPECT_EQ(s.gpaDisplay(), Settings::GpaDisplay::Weighted);

    s.setRecentlyDeletedDays(7);
    EXPECT_EQ(days.count(), 1);
    // The fallback of 0 differs from the 7 just set, so a value that was never stored could not
    // pass.
    EXPECT_EQ(AppSettings::intValue(objects->profile().settings(), AppSettings::Key::recentlyDeletedDays, 0), 7);
    // Replaces the number 7 with the text "7" under the same key. The text is not converted, so
    // the property goes back to its default of 30.
    AppSettings::setString(objects->profile().settings(), AppSettings::Key::recentlyDeletedDays, QStringLiteral("7"));
    EXPECT_EQ(s.recentlyDeletedDays(), 30) << "a value of another type reads as the default";
}

// Covers both directions between QML and the store: a stored change reaches the page, and a value
// set on the page is stored.
TEST_F(PageKitTest, SettingValueAndClipboardReachQml)
{
    auto window = show(R"(
import QtQuick
import Brevant
Item {
    width: 10; height: 10
    objectName: "root"
    property alias days: days.value
    property alias goals: goals.value
    readonly property bool hidden: Settings.hideGrades
    SettingValue { id: days; settings: Settings; name: "recentlyDeletedDays"; fallback: 30 }
    SettingValue { id: goals; settings: Settings; name: "goals"; fallback: "" }
    function copy() { Clipboard.copy("Essay 2 — 18 / 20") }
}
)");
    QQuickItem *root = item(*window, "root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("days").toInt(), 30);
    // Zero is chosen because it is a real stored value that looks empty: the page must show 0 and
    // not the fallback of 30.
    AppSettings::setInt(objects->profile().settings(), AppSettings::Key::recentlyDeletedDays, 0);
    EXPECT_EQ(root->property("days").toInt(), 0) << "follows the stored value";
    // Written through the alias, so it goes to the SettingValue and from there into the store,
    // where the next line reads it.
    root->setProperty("goals", QStringLiteral("Biology=95"));
    EXPECT_EQ(AppSettings::stringValue(objects->profile().settings(), AppSettings::Key::goals),
                                       QStringLiteral("Biology=95"));
    EXPECT_FALSE(root->property("hidden").toBool());
    objects->settings().setHideGrades(true);
    EXPECT_TRUE(root->property("hidden").toBool());

    // Calls the page's own function, so the text takes the path from QML to the fake clipboard.
    // The recorded list must hold exactly one entry, with its dash unchanged.
    QMetaObject::invokeMethod(root, "copy");
    EXPECT_EQ(clipboard->copied, QStringList{QStringLiteral("Essay 2 — 18 / 20")});
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
