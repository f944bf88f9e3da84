#include "AppObjects.h"
#include "data/Credentials.h"
#include "design/StatusBadgeValues.h"
#include "design/SystemColors.h"
#include "design/ViewTint.h"
#include "fakes/FakeDesktop.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/LargeGradebook.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/assignments/AssignmentsModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using AppRun::allShown;
using AppRun::shown;

// The right edge of `item` in the window.
double rightEdge(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width(), 0)).x();
}

// The colour a tint is drawn in, in the light or the dark appearance.
QColor drawn(ViewTint::Value tint, bool dark)
{
    if (const auto course = ViewTint::courseTint(tint))
        return SystemColors::tint(*course, dark);
    return tint == ViewTint::Label ? SystemColors::scheme(dark).label : SystemColors::scheme(dark).secondaryLabel;
}

// The Assignments page of a signed-in student with a whole school year of
// work: 12 courses, 2,000 assignments, on a desktop whose light or dark
// preference the test sets.
class AssignmentsRunTest : public ::testing::Test
{
protected:
    AssignmentsRunTest()
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0));
        portal.fetched = TestData::largeGradebook(wallClock.now());
    }
    ~AssignmentsRunTest() override {}

    // The main window at `size` on the Assignments page after the first sync; null when it did not open.
    QQuickWindow *open(QSize size)
    {
        std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        desktop = static_cast<FakeColorSchemePreference *>(platform.colorScheme.get());
        Credentials::saveAccount(profile->settings(), *platform.keyring,
                                 QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        if (!objects->load(engine))
            return nullptr;
        QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (!main || !QTest::qWaitForWindowExposed(main))
            return nullptr;
        main->resize(size);
        if (!QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 5000))
            return nullptr;
        objects->navigator().setScreen(Navigator::Screen::Assignments);
        if (!QTest::qWaitFor([&] { return (table = shown(main->contentItem(), QStringLiteral("assignmentsTable"))); },
                             3000))
            return nullptr;
        rows = table->property("model").value<QAbstractItemModel *>();
        model = shown(main->contentItem(), QStringLiteral("assignmentsPage"))
                    ->findChild<AssignmentsModel *>(QStringLiteral("assignmentsModel"));
        QTest::qWait(100);
        return rows && model ? main : nullptr;
    }

    // The rows the list holds, in its order: those in view and those it keeps
    // ready around them. Rows it is still building in the background are not
    // among them.
    QList<QQuickItem *> rowItems() const
    {
        EXPECT_EQ(table->property("count").toInt(), rows->rowCount());
        QList<QQuickItem *> lines;
        const int count = table->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *entry = nullptr;
            QMetaObject::invokeMethod(table, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
            if (!entry)
                continue;
            QQuickItem *line = AppRun::find(entry, QStringLiteral("assignmentRow"));
            // A row reused for another assignment shows that one's texts.
            EXPECT_EQ(line->property("title"), rows->data(rows->index(i, 0), AssignmentRowsModel::TitleRole));
            EXPECT_EQ(line->property("result"), rows->data(rows->index(i, 0), AssignmentRowsModel::ResultRole));
            EXPECT_EQ(entry->property("last").toBool(), i == count - 1);
            lines.append(line);
        }
        return lines;
    }

    // The list's delegate (the whole row with its padding) around a row's columns.
    static QQuickItem *entryOf(QQuickItem *line) { return line->parentItem()->parentItem(); }

    // Each row is as tall as its text as drawn, and the next one starts where it ends.
    void expectRowsStackByTheirText()
    {
        const QList<QQuickItem *> lines = rowItems();
        ASSERT_FALSE(lines.isEmpty());
        int twoLines = 0;
        for (int i = 0; i < lines.size(); ++i) {
            QQuickItem *line = lines.at(i);
            QQuickItem *title = AppRun::find(line, QStringLiteral("assignmentTitle"));
            ASSERT_NE(title, nullptr);
            const int lineCount = title->property("lineCount").toInt();
            twoLines += lineCount == 2;
            EXPECT_LE(lineCount, 2);
            // What the title draws is what the row made room for.
            EXPECT_NEAR(title->height(), title->property("contentHeight").toDouble(), 0.5);
            EXPECT_GE(line->height(), title->height());
            EXPECT_GE(entryOf(line)->height(), line->height() + 18);
            if (i + 1 < lines.size()) {
                QQuickItem *entry = entryOf(line);
                QQuickItem *next = entryOf(lines.at(i + 1));
                EXPECT_DOUBLE_EQ(next->y(), entry->y() + entry->height())
                    << "row " << i << " and the next overlap or leave a gap";
            }
        }
        EXPECT_GT(twoLines, 0) << "no two-line title in view";
    }

    // Fails where a tinted text or badge on screen is not in the colour of
    // its tint in the `dark` or light appearance.
    void expectTintsOf(QQuickWindow *main, bool dark, const char *when)
    {
        const QString theme = QString::fromLatin1(dark ? "dark" : "light");
        const QList<QQuickItem *> dues = allShown(main->contentItem(), QStringLiteral("assignmentDue"));
        const QList<QQuickItem *> badges = allShown(main->contentItem(), QStringLiteral("statusCell"));
        ASSERT_FALSE(dues.isEmpty()) << when;
        ASSERT_FALSE(badges.isEmpty()) << when;
        for (QQuickItem *due : dues) {
            const auto tint = ViewTint::Value(due->parentItem()->property("dueTint").toInt());
            EXPECT_EQ(due->property("color").value<QColor>().rgba(), drawn(tint, dark).rgba())
                << when << ": the Due text \"" << due->property("text").toString().toStdString() << "\" is not "
                << theme.toStdString();
        }
        for (QQuickItem *badge : badges) {
            const BrevantStatus status = badge->property("status").value<BrevantStatus>();
            EXPECT_EQ(badge->property("tint").value<QColor>().rgba(), drawn(status.tint, dark).rgba())
                << when << ": the badge \"" << status.label.toStdString() << "\" is not " << theme.toStdString();
        }
        QQuickItem *live = shown(main->contentItem(), QStringLiteral("footerIcon"));
        ASSERT_NE(live, nullptr) << when;
        EXPECT_EQ(live->property("color").value<QColor>().rgba(), drawn(ViewTint::Green, dark).rgba())
            << when << ": the sidebar's live symbol is not " << theme.toStdString();
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    AppRun::HeldPortal portal;
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickItem *table = nullptr;
    QAbstractItemModel *rows = nullptr;
    AssignmentsModel *model = nullptr;
    // The desktop's dark or light preference, owned by the objects.
    FakeColorSchemePreference *desktop = nullptr;
};

} // namespace

TEST_F(AssignmentsRunTest, AWholeYearIsOneListOfRowsThatFollowTheirText)
{
    QQuickWindow *main = open(QSize(1400, 900));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(table->property("count").toInt(), 2000);
    EXPECT_EQ(model->countText(), QStringLiteral("2000 of 2000"));

    // Only the rows near the window exist, also counting those still being
    // built and those kept aside for reuse.
    EXPECT_LT(allShown(table, QStringLiteral("assignmentRow")).size(), 60);
    EXPECT_GT(rowItems().size(), 10);
    expectRowsStackByTheirText();
    // A row with a title on two lines is taller than one on a single line.
    QList<double> heights;
    for (QQuickItem *line : rowItems())
        heights.append(entryOf(line)->height());
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), *std::min_element(heights.begin(), heights.end()));
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-top")));

    // The filter bar and the column titles scroll away with the rows.
    QQuickItem *filterBar = shown(table, QStringLiteral("filterBar"));
    ASSERT_NE(filterBar, nullptr);
    const double barTop = filterBar->mapToScene(QPointF()).y();
    QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, 1000), Q_ARG(int, 1 /* Beginning */));
    QTest::qWait(100);
    EXPECT_LT(filterBar->mapToScene(QPointF()).y(), barTop - 1000);
    EXPECT_LT(allShown(table, QStringLiteral("assignmentRow")).size(), 60);
    expectRowsStackByTheirText();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-middle")));

    QMetaObject::invokeMethod(table, "positionViewAtEnd");
    QTest::qWait(100);
    EXPECT_LT(allShown(table, QStringLiteral("assignmentRow")).size(), 60);
    expectRowsStackByTheirText();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-end")));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Typing in the search narrows the rows one by one: the field keeps its focus
// and the list is never rebuilt.
TEST_F(AssignmentsRunTest, TypingInTheSearchChangesRowsNotTheList)
{
    QQuickWindow *main = open(QSize(1400, 900));
    ASSERT_NE(main, nullptr);
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QQuickItem *search = shown(table, QStringLiteral("searchField"));
    ASSERT_NE(search, nullptr);
    // Asked for far down the list, the field comes into view with the focus.
    QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, 1500), Q_ARG(int, 1 /* Beginning */));
    QTest::qWait(100);
    ASSERT_LT(search->mapToScene(QPointF()).y(), table->mapToScene(QPointF()).y());
    ASSERT_TRUE(objects->commands().trigger(QStringLiteral("searchAssignments")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasActiveFocus(); }, 3000));
    QTest::qWait(100);
    EXPECT_GT(search->mapToScene(QPointF()).y(), table->mapToScene(QPointF()).y() + 10);

    for (const char key : QByteArray("lab 1"))
        QTest::keyClick(main, key);
    EXPECT_EQ(model->search(), QStringLiteral("lab 1"));
    const QList<Assignment> expected = AssignmentsModel::visible(objects->store().data().assignments,
                                                                 AssignmentsModel::allCourses, {}, QStringLiteral("lab 1"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(model->countText(), QStringLiteral("%1 of 2000").arg(expected.size()));
    EXPECT_EQ(rows->rowCount(), expected.size());
    EXPECT_TRUE(search->hasActiveFocus());
    EXPECT_EQ(shown(table, QStringLiteral("searchField")), search);
    EXPECT_GT(removed.size(), 0);
    EXPECT_EQ(resets.size(), 0);
    QTest::qWait(100);
    expectRowsStackByTheirText();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-search")));

    for (int i = 0; i < 5; ++i)
        QTest::keyClick(main, Qt::Key_Backspace);
    EXPECT_EQ(rows->rowCount(), 2000);
    EXPECT_EQ(resets.size(), 0);

    // Far down the list, a search that leaves few rows shows them.
    QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, 1800), Q_ARG(int, 1 /* Beginning */));
    QTest::qWait(100);
    for (const char key : QByteArray("12"))
        QTest::keyClick(main, key);
    const auto rowInView = [&] {
        const double top = table->mapToScene(QPointF()).y();
        for (QQuickItem *line : rowItems()) {
            const double y = line->mapToScene(QPointF()).y();
            if (y >= top && y < top + table->height())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(rowInView, 1000)) << "no row in sight";
    QTest::keyClick(main, Qt::Key_Backspace);
    QTest::keyClick(main, Qt::Key_Backspace);

    // Nothing passes, typed at the end of the list: the card holds the empty
    // state and no row, closed under it, and the page shows it from its top.
    QMetaObject::invokeMethod(table, "positionViewAtEnd");
    QTest::qWait(100);
    for (const char key : QByteArray("no such work"))
        QTest::keyClick(main, key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(table, QStringLiteral("nothingMatches")) != nullptr; }, 2000));
    EXPECT_EQ(table->property("count").toInt(), 0);
    EXPECT_TRUE(rowItems().isEmpty());
    QQuickItem *card = shown(table, QStringLiteral("tableCardTop"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->property("last").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->mapToScene(QPointF()).y() > table->mapToScene(QPointF()).y(); }, 1000))
        << "the empty state is out of sight";
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-nothing-matches")));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A key in the search has the list lay out its rows while it is handled, in
// the time the window waits before it draws, so the key's frame only draws:
// each row it builds is as tall as its text from the start, and the list
// places the next one by it.
TEST_F(AssignmentsRunTest, ASearchKeyLaysOutItsRowsBeforeItsFrame)
{
    QQuickWindow *main = open(QSize(1400, 900));
    ASSERT_NE(main, nullptr);
    QQuickItem *search = shown(table, QStringLiteral("searchField"));
    ASSERT_NE(search, nullptr);
    search->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasActiveFocus(); }, 1000));
    QTest::qWait(100);

    // Delivered as the window delivers it, with no event processed after it:
    // no polish and no frame has come yet.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QCoreApplication::sendEvent(main, &press);
    ASSERT_EQ(model->search(), QStringLiteral("l"));
    ASSERT_LT(rows->rowCount(), 2000);
    EXPECT_EQ(table->property("count").toInt(), rows->rowCount()) << "the list has not taken the key's rows";
    expectRowsStackByTheirText();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QCoreApplication::sendEvent(main, &release);
    QTest::qWait(100);
    expectRowsStackByTheirText();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// At the smallest window the filter bar and every column stay inside the
// window and the Assignment column takes what is left; no result or due text
// is cut off at any size, in either appearance.
TEST_F(AssignmentsRunTest, EveryColumnFitsFromTheSmallestWindowUp)
{
    // Work the portal gives no due date for, among the first rows.
    for (const int i : {0, 2, 5})
        portal.fetched.assignments[i].due.reset();
    QQuickWindow *main = open(QSize(1000, 680));
    ASSERT_NE(main, nullptr);
    for (const QSize size : {QSize(1000, 680), QSize(1400, 900)}) {
        main->resize(size);
        for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            const QString name = QStringLiteral("%1-%2x%3").arg(theme).arg(size.width()).arg(size.height());
            SCOPED_TRACE(name.toStdString());
            AppSettings::setString(objects->profile().settings(), AppSettings::Key::theme, theme);
            QTest::qWait(100);
            const double page = rightEdge(table);
            EXPECT_LE(page, main->width());
            for (const QString item : {QStringLiteral("filterBar"), QStringLiteral("searchField"),
                                       QStringLiteral("countText")}) {
                QQuickItem *found = shown(table, item);
                ASSERT_NE(found, nullptr) << item.toStdString();
                EXPECT_LE(rightEdge(found), page) << item.toStdString();
            }
            const QList<QQuickItem *> lines = rowItems();
            ASSERT_FALSE(lines.isEmpty());
            int missing = 0;
            int undated = 0;
            for (QQuickItem *line : lines) {
                EXPECT_LE(rightEdge(line), page);
                QQuickItem *status = AppRun::find(line, QStringLiteral("statusCell"));
                EXPECT_LE(rightEdge(status), rightEdge(line));
                // Room for a whole word per line, even in the smallest window.
                EXPECT_GE(line->property("titleWidth").toDouble(), 110);
                QQuickItem *result = AppRun::find(line, QStringLiteral("assignmentResult"));
                missing += result->property("text").toString() == QStringLiteral("Marked missing in Genesis");
                EXPECT_FALSE(result->property("truncated").toBool()) << result->property("text").toString().toStdString();
                QQuickItem *due = AppRun::find(line, QStringLiteral("assignmentDue"));
                undated += due->property("text").toString() == QStringLiteral("No due date in Genesis");
                EXPECT_FALSE(due->property("truncated").toBool()) << due->property("text").toString().toStdString();
            }
            EXPECT_GT(missing, 0) << "no missing work in view";
            EXPECT_GT(undated, 0) << "no work without a due date in view";
            expectRowsStackByTheirText();
            EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-") + name));
        }
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// While a sync runs the rows draw as placeholders and take no click; the
// table stays a list of the same rows.
TEST_F(AssignmentsRunTest, ASyncDrawsTheRowsAsPlaceholders)
{
    QQuickWindow *main = open(QSize(1400, 900));
    ASSERT_NE(main, nullptr);
    portal.hold();
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isSyncing(); }, 3000));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("syncShield")), nullptr);
    const QList<QQuickItem *> lines = rowItems();
    ASSERT_FALSE(lines.isEmpty());
    for (QQuickItem *line : lines) {
        QQuickItem *title = AppRun::find(line, QStringLiteral("assignmentTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->property("redacted").toBool());
    }
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("assignments-large-syncing"), 600));
    portal.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 3000));
    EXPECT_EQ(model->countText(), QStringLiteral("2000 of 2000"));
    ASSERT_FALSE(rowItems().isEmpty());
    QQuickItem *title = AppRun::find(rowItems().first(), QStringLiteral("assignmentTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title->property("redacted").toBool(); }, 1000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The page on screen recolours at once when the theme changes, whether it is
// chosen in Settings or the desktop's preference changes while the theme
// follows the system: tinted texts, status badges and the sidebar's live
// symbol take the new appearance's colours, as on a page opened after it.
TEST_F(AssignmentsRunTest, ThePageOnScreenTakesTheNewThemesColours)
{
    QQuickWindow *main = open(QSize(1000, 680));
    ASSERT_NE(main, nullptr);
    Settings &settings = objects->settings();
    ASSERT_EQ(settings.theme(), Settings::Theme::System);
    expectTintsOf(main, false, "at the start");

    const struct {
        const char *what;
        std::function<void()> act;
        bool dark;
    } steps[] = {
        {"dark chosen in Settings", [&] { settings.setTheme(Settings::Theme::Dark); }, true},
        {"light chosen in Settings", [&] { settings.setTheme(Settings::Theme::Light); }, false},
        {"the system's theme chosen", [&] { settings.setTheme(Settings::Theme::System); }, false},
        {"the desktop turning dark", [&] { desktop->setPrefersDark(true); }, true},
        {"the desktop turning light", [&] { desktop->setPrefersDark(false); }, false},
    };
    for (const auto &step : steps) {
        step.act();
        QCoreApplication::processEvents();
        expectTintsOf(main, step.dark, step.what);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
