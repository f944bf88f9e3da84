#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/SampleData.h"
#include "design/SectionLayoutModel.h"
#include "settings/AppSettings.h"
#include "fakes/RecordingClipboard.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "util/FileIO.h"
#include "views/dashboard/GoalsModel.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using AppRun::allShown;
using AppRun::shown;

class GradeScreensRunTest : public ::testing::Test
{
protected:
    void SetUp() override { wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0)); }
    void TearDown() override {}

    // Builds the program on `platform` and `profile` and opens its main window;
    // false when it did not open.
    bool open(AppObjects::Platform platform, std::unique_ptr<Profile> profile)
    {
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        main = AppRun::openMainWindow(*objects, engine);
        return main != nullptr;
    }

    // Builds the program on `profile` with the fake portal and opens its demo
    // with the grades shown; false when the main window did not open.
    bool openDemo(std::unique_ptr<Profile> profile)
    {
        objects = std::make_unique<AppObjects>(AppRun::fakePlatform(portal.services()), std::move(profile));
        main = AppRun::openDemoWindow(*objects, engine);
        return main != nullptr;
    }

    // Turns the main window to the Dashboard; its page once it shows, or null.
    QQuickItem *showDashboard()
    {
        objects->navigator().setScreen(Navigator::Screen::Dashboard);
        QQuickItem *page = nullptr;
        const auto shows = [&] {
            return (page = shown(main->contentItem(), QStringLiteral("dashboardPage"))) != nullptr;
        };
        return QTest::qWaitFor(shows, 3000) ? page : nullptr;
    }

    // Turns the main window to the Dashboard; its goals card once it is made, or null.
    QQuickItem *dashboardGoalsCard()
    {
        objects->navigator().setScreen(Navigator::Screen::Dashboard);
        QQuickItem *card = nullptr;
        const auto made = [&] { return (card = AppRun::find(main->contentItem(), QStringLiteral("goalsCard"))) != nullptr; };
        return QTest::qWaitFor(made, 3000) ? card : nullptr;
    }

    // The Dashboard's card of `file` (under dashboard/) standing on its own
    // over the window's content, with `properties` (a width among them) from
    // the moment it is made.
    std::unique_ptr<QQuickItem> dashboardCard(const QString &file, const QVariantMap &properties)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Brevant/dashboard/") + file));
        std::unique_ptr<QObject> created(component.createWithInitialProperties(properties));
        EXPECT_NE(created, nullptr) << component.errorString().toStdString();
        auto *card = qobject_cast<QQuickItem *>(created.get());
        if (!card)
            return nullptr;
        created.release();
        card->setParentItem(main->contentItem());
        card->setZ(100);
        return std::unique_ptr<QQuickItem>(card);
    }

    // The course page's trend card of `course`, standing on its own over the window's content.
    std::unique_ptr<QQuickItem> trendCard(const QString &course)
    {
        auto card = dashboardCard(QStringLiteral("CourseTrendCard.qml"), {{"course", course}});
        if (card)
            card->setWidth(560);
        return card;
    }

    // The text of the message `name` under `item` as shown; empty while it shows none.
    static QString says(QQuickItem *item, const char *name)
    {
        QQuickItem *message = AppRun::find(item, QString::fromUtf8(name));
        return message && message->isVisible() ? message->property("text").toString() : QString();
    }

    // Puts a folder where the settings file goes, so that no write of it lands, and
    // changes a setting that no card shows; the file's path, or empty when the file
    // could still be written.
    QString blockSettingsFile()
    {
        FileIO::waitForWrites();
        const QString file = objects->profile().settings().path();
        QFile::remove(file);
        if (!QDir().mkpath(file))
            return {};
        objects->settings().setShowSeconds(!objects->settings().showSeconds());
        FileIO::waitForWrites();
        QCoreApplication::processEvents();
        return objects->settings().unsaved() ? file : QString();
    }

    void shootScreen(Navigator::Screen screen, const QString &name, const QString &pageName)
    {
        objects->navigator().setScreen(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), pageName) != nullptr; }, 3000))
            << pageName.toStdString();
        EXPECT_TRUE(AppRun::shoot(main, name, 600)) << name.toStdString();
    }

    // Scrolls the Dashboard's sections to their end, to see what lies below the
    // window's height. Sections come in as they near the view and settle their
    // heights, so the end moves until it stops.
    static void scrollToEnd(QQuickWindow *main)
    {
        QQuickItem *list = shown(main->contentItem(), QStringLiteral("dashboardSections"));
        ASSERT_NE(list, nullptr);
        double height = -1;
        while (list->property("contentHeight").toDouble() != height) {
            height = list->property("contentHeight").toDouble();
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTest::qWait(200);
        }
    }

    // The text of the first visible item named `name`, or nothing.
    static QString textOf(QQuickWindow *main, const QString &name)
    {
        QQuickItem *item = shown(main->contentItem(), name);
        return item ? item->property("text").toString() : QString();
    }

    // The menus (context and goal menus) held under `item`, open or not.
    static QList<QObject *> menusUnder(QQuickItem *item)
    {
        QList<QObject *> menus;
        for (QObject *child : item->children()) {
            if (child->inherits("QQuickMenu"))
                menus.append(child);
        }
        for (QQuickItem *child : item->childItems())
            menus += menusUnder(child);
        return menus;
    }

    // The titles of the entries of the menu open under `item`, once one opens after
    // `action`; separators are left out. Empty when none opened.
    static QStringList openedMenuEntries(QQuickItem *item, const std::function<void()> &action, QObject **opened)
    {
        *opened = nullptr; // never a menu of an earlier step, which may be gone
        action();
        QObject *menu = nullptr;
        // No menu opening within the wait leaves the list empty.
        (void)QTest::qWaitFor([&] {
            for (QObject *candidate : menusUnder(item)) {
                if (candidate->property("opened").toBool())
                    menu = candidate;
            }
            return menu != nullptr;
        }, 3000);
        if (!menu)
            return {};
        QStringList titles;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
            if (entry && entry->inherits("QQuickMenuItem"))
                titles.append(entry->property("text").toString());
        }
        *opened = menu;
        return titles;
    }

    static void click(QQuickWindow *main, QQuickItem *item, Qt::MouseButton button)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(main, at);
        QTest::mouseClick(main, button, Qt::NoModifier, at);
    }

    // Scrolls the Dashboard's sections so that `item` is in the window.
    static void bringIntoView(QQuickWindow *main, QQuickItem *item)
    {
        QQuickItem *list = shown(main->contentItem(), QStringLiteral("dashboardSections"));
        ASSERT_NE(list, nullptr);
        auto *content = list->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(content, nullptr);
        // Sections still being built above it move the item after a scroll, most of all
        // on a loaded machine: scroll again until it stays inside the window.
        for (int attempt = 0; attempt < 30; ++attempt) {
            const double top = item->mapToItem(content, QPointF(0, 0)).y();
            const double start = list->property("originY").toDouble() - list->property("topMargin").toDouble();
            const double end =
                std::max(start, list->property("originY").toDouble() + list->property("contentHeight").toDouble()
                                    + list->property("bottomMargin").toDouble() - list->height());
            list->setProperty("contentY", std::clamp(top - 40, start, end));
            QTest::qWait(100);
            const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (inScene.top() >= 0 && inScene.bottom() <= main->height())
                return;
        }
        ADD_FAILURE() << "the item did not come into the window";
    }

    static void closeMenu(QObject *menu)
    {
        QMetaObject::invokeMethod(menu, "close");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }, 2000)) << "a menu did not close";
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    AppRun::HeldPortal portal;
    // The engine goes before the objects its QML reads.
    std::unique_ptr<AppObjects> objects;
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(GradeScreensRunTest, DemoGradeScreensLoadWithoutQmlWarnings)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));

    shootScreen(Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard"), QStringLiteral("dashboardPage"));
    EXPECT_EQ(textOf(main, QStringLiteral("greeting")), QStringLiteral("Good afternoon, Maya"));
    scrollToEnd(main);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-dashboard-end"), 600));
    shootScreen(Navigator::Screen::Courses, QStringLiteral("grades-courses"), QStringLiteral("coursesPage"));
    shootScreen(Navigator::Screen::History, QStringLiteral("grades-history"), QStringLiteral("historyPage"));

    // The course page's trend card stands on its own with the course's name.
    std::unique_ptr<QQuickItem> card = trendCard(QStringLiteral("English 9"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("grades-course-trend-card"), 600));
    card.reset();

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// From the smallest window up, every Dashboard tile shows its whole caption
// and figure inside itself: five tiles that cannot share one row take two.
TEST_F(GradeScreensRunTest, DashboardTilesShowWholeCaptionsAndFiguresAtEverySize)
{
    ASSERT_TRUE(openDemo(AppRun::freshProfile()));
    ASSERT_NE(showDashboard(), nullptr);
    for (const QSize size : {QSize(1000, 680), QSize(1100, 700), QSize(1400, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        main->resize(size);
        QTest::qWait(300);
        QList<QQuickItem *> captions, values;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == QLatin1String("statCaption"))
                captions.append(item);
            else if (item->objectName() == QLatin1String("statValue"))
                values.append(item);
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(shown(main->contentItem(), QStringLiteral("dashboardPage")));
        ASSERT_EQ(captions.size(), 5);
        ASSERT_EQ(values.size(), 5);
        for (QQuickItem *caption : captions) {
            const std::string text = caption->property("text").toString().toStdString();
            EXPECT_FALSE(caption->property("truncated").toBool()) << text;
            EXPECT_LE(caption->property("contentWidth").toDouble(), caption->width() + 0.5) << text;
            EXPECT_LE(caption->mapToScene(QPointF(caption->width(), 0)).x(), main->width()) << text;
        }
        for (QQuickItem *value : values)
            EXPECT_FALSE(value->property("truncated").toBool()) << value->property("text").toString().toStdString();
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A goal the student picks makes its status spring into place, and on the
// course's trend card the goal line springs to its new height.
TEST_F(GradeScreensRunTest, APickedGoalSpringsIntoPlace)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));
    QQuickItem *goalsCard = dashboardGoalsCard();
    ASSERT_NE(goalsCard, nullptr);
    auto *goals = goalsCard->findChild<GoalsModel *>();
    ASSERT_NE(goals, nullptr);

    goals->setGoal(QStringLiteral("English 9"), QStringLiteral("A"));
    // English 9's is the only status on the card.
    QQuickItem *statusText = AppRun::shown(goalsCard, QStringLiteral("goalStatusText"));
    ASSERT_NE(statusText, nullptr);
    EXPECT_EQ(statusText->property("text").toString(), QStringLiteral("0.5 to go"));
    QQuickItem *status = statusText->parentItem();
    // Every frame's scale counts, not only those a poll happens to see: a busy
    // machine draws few frames of the spring.
    double smallest = status->scale();
    const QMetaObject::Connection watch = QObject::connect(
        status, &QQuickItem::scaleChanged, status, [&] { smallest = std::min(smallest, status->scale()); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return smallest < 0.95; }, 1500)) << smallest;
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(status->scale(), 1.0); }, 3000)) << status->scale();
    QObject::disconnect(watch);

    std::unique_ptr<QQuickItem> card = trendCard(QStringLiteral("English 9"));
    ASSERT_NE(card, nullptr);
    QQuickItem *cardItem = card.get();
    QQuickItem *chart = AppRun::find(cardItem, QStringLiteral("courseTrendChart"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->property("goalY").toDouble() > 0; }, 1000));
    const double atA = chart->property("goalY").toDouble();

    QMetaObject::invokeMethod(AppRun::find(cardItem, QStringLiteral("goalMenu")), "chosen", Q_ARG(QString, QStringLiteral("B")));
    const double atB = chart->property("trend").value<QObject *>()->property("goalY").toDouble();
    EXPECT_GT(atB, atA);
    EXPECT_LT(chart->property("goalY").toDouble(), atB);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(chart->property("goalY").toDouble() - atB) < 0.5; }, 1500));
    card.reset();

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The settings file cannot be written (a folder stands in its place): a goal picked on
// the Dashboard or on a course page shows at once, but is gone at the next start. Both
// cards with a goal menu say so, until a write lands; another setting the file cannot
// keep is not theirs to report.
TEST_F(GradeScreensRunTest, AGoalTheSettingsFileCannotKeepSaysSoWhereGoalsArePicked)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));
    QQuickItem *goalsCard = dashboardGoalsCard();
    ASSERT_NE(goalsCard, nullptr);
    auto *goals = goalsCard->findChild<GoalsModel *>();
    ASSERT_NE(goals, nullptr);
    std::unique_ptr<QQuickItem> trend = trendCard(QStringLiteral("English 9"));
    ASSERT_NE(trend, nullptr);
    const QString file = blockSettingsFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(says(goalsCard, "goalsUnsaved"), QString());
    EXPECT_EQ(says(trend.get(), "goalUnsaved"), QString());

    goals->setGoal(QStringLiteral("English 9"), QStringLiteral("A"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says(goalsCard, "goalsUnsaved") == GoalMenu::notSavedMessage; }, 3000));
    EXPECT_EQ(says(trend.get(), "goalUnsaved"), GoalMenu::notSavedMessage);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("goal-unsaved"), 600));

    // The same goal picked again on the course page, once the file can be written.
    ASSERT_TRUE(QDir(file).removeRecursively());
    QMetaObject::invokeMethod(AppRun::find(trend.get(), QStringLiteral("goalMenu")), "chosen",
                              Q_ARG(QString, QStringLiteral("A")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return says(goalsCard, "goalsUnsaved").isEmpty(); }, 3000));
    EXPECT_EQ(says(trend.get(), "goalUnsaved"), QString());
    EXPECT_EQ(AppSettingsStore(file).value(QString(AppSettings::Key::goals)).toString(),
              QStringLiteral("{\"English 9\":\"A\"}"));
    trend.reset();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The settings file cannot be written (a folder stands in its place): a section hidden
// in the Dashboard's Customize popover leaves the page at once, but is back at the next
// start. The popover says so under its sections until a write lands; another setting
// the file cannot keep is not its to report.
TEST_F(GradeScreensRunTest, ALayoutTheSettingsFileCannotKeepSaysSoInTheCustomizePopover)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));
    QQuickItem *page = showDashboard();
    ASSERT_NE(page, nullptr);
    QQuickItem *button = shown(page, QStringLiteral("customizeButton"));
    ASSERT_NE(button, nullptr);
    AppRun::click(main, button);
    QObject *popover = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        popover = button->property("popup").value<QObject *>();
        return popover && popover->property("opened").toBool();
    }, 3000));
    auto *editor = popover->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(editor, nullptr);
    auto *layout = editor->findChild<SectionLayoutModel *>();
    ASSERT_NE(layout, nullptr);
    const QString file = blockSettingsFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(says(editor, "sectionsUnsaved"), QString());

    layout->toggle(QStringLiteral("recap"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return says(editor, "sectionsUnsaved") == SectionLayoutModel::notSavedMessage; }, 3000));
    EXPECT_EQ(objects->settings().hiddenSections(), QStringLiteral("dashboard.recap")) << "the page follows at once";
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("sections-unsaved"), 600));

    // A move tried again once the file can be written keeps the whole layout.
    ASSERT_TRUE(QDir(file).removeRecursively());
    layout->move(QStringLiteral("changes"), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return says(editor, "sectionsUnsaved").isEmpty(); }, 3000));
    const AppSettingsStore stored(file);
    EXPECT_EQ(AppSettings::stringValue(stored, AppSettings::Key::hiddenSections), QStringLiteral("dashboard.recap"));
    EXPECT_TRUE(AppSettings::stringValue(stored, AppSettings::Key::sectionOrder).startsWith(QStringLiteral("dashboard:")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A row's context menu and a goal menu are built the first time they open, not with
// the page, and open with the entries they always had; an entry does what it did.
TEST_F(GradeScreensRunTest, RowMenusAreBuiltWhenTheyFirstOpen)
{
    ASSERT_TRUE(openDemo(AppRun::freshProfile()));
    QQuickItem *page = showDashboard();
    ASSERT_NE(page, nullptr);
    QQuickItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = shown(page, QStringLiteral("dashboardCourseRow"))); }, 3000));
    QTest::qWait(600); // the page's entrance has ended
    EXPECT_TRUE(menusUnder(page).isEmpty());
    bringIntoView(main, row);

    QObject *menu = nullptr;
    EXPECT_EQ(openedMenuEntries(page, [&] { click(main, row, Qt::RightButton); }, &menu),
              (QStringList{QStringLiteral("Show Assignments"), QStringLiteral("Copy Average")}));
    ASSERT_NE(menu, nullptr);
    // The first course of the demo heads the card; its first entry opens it.
    const QString course = objects->store().data().courses.first().name;
    QQuickItem *showAssignments = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, showAssignments), Q_ARG(int, 0));
    ASSERT_NE(showAssignments, nullptr);
    QMetaObject::invokeMethod(showAssignments, "triggered");
    EXPECT_EQ(objects->navigator().openCourse(), std::optional<QString>(course));
    closeMenu(menu);
    objects->navigator().setOpenCourse(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = shown(main->contentItem(), QStringLiteral("dashboardPage"))); }, 3000));
    QTest::qWait(600);

    QQuickItem *goalButton = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (goalButton = shown(page, QStringLiteral("goalMenu"))); }, 3000));
    bringIntoView(main, goalButton);
    EXPECT_EQ(openedMenuEntries(page, [&] { click(main, goalButton, Qt::LeftButton); }, &menu),
              (QStringList{QStringLiteral("A (90%+)"), QStringLiteral("B (80%+)"), QStringLiteral("C (70%+)"),
                           QStringLiteral("D (60%+)"), QStringLiteral("No goal")}));
    ASSERT_NE(menu, nullptr);
    closeMenu(menu);
    // The page was built anew when the course closed: of its menus only the one
    // opened is built, and opened again, it is the same menu that shows.
    const qsizetype built = menusUnder(page).size();
    EXPECT_EQ(built, 1);
    openedMenuEntries(page, [&] { click(main, goalButton, Qt::LeftButton); }, &menu);
    closeMenu(menu);
    EXPECT_EQ(menusUnder(page).size(), built);

    objects->navigator().setScreen(Navigator::Screen::Courses);
    QQuickItem *coursesPage = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (coursesPage = shown(main->contentItem(), QStringLiteral("coursesPage"))); }, 3000));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shown(coursesPage, QStringLiteral("courseCard"))); }, 3000));
    QTest::qWait(600);
    EXPECT_TRUE(menusUnder(coursesPage).isEmpty());
    EXPECT_EQ(openedMenuEntries(coursesPage, [&] { click(main, card, Qt::RightButton); }, &menu),
              (QStringList{QStringLiteral("Show Assignments"), QStringLiteral("Simulate This Course"),
                           QStringLiteral("Copy Average")}));
    if (menu)
        closeMenu(menu);

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A course without a grade reads "—" on the Dashboard and "No grade yet" on the
// Courses page, so its Copy Average is off: "0.0%" on the clipboard would be a
// made-up failing grade. A graded course's copies its average as before.
TEST_F(GradeScreensRunTest, CopyAverageIsOffForACourseWithoutAGrade)
{
    std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
    AppRun::skipFirstRun(profile->settings());
    portal.fetched.studentName = QStringLiteral("Leo");
    portal.fetched.courses = {TestData::course(QStringLiteral("Honors Chemistry")).average(0),
                              TestData::course(QStringLiteral("English 10")).average(85)};
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    auto *clipboard = dynamic_cast<RecordingClipboard *>(platform.clipboard.get());
    ASSERT_NE(clipboard, nullptr);
    Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                             QStringLiteral("secret"));
    ASSERT_TRUE(open(std::move(platform), std::move(profile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));

    // Opens the menu of `item` on `page` and clicks its entry "Copy Average";
    // whether that entry was enabled.
    const auto copyAverage = [&](QQuickItem *page, QQuickItem *item) {
        QObject *menu = nullptr;
        const QStringList entries = openedMenuEntries(page, [&] { click(main, item, Qt::RightButton); }, &menu);
        const int index = int(entries.indexOf(QStringLiteral("Copy Average")));
        EXPECT_GE(index, 0) << entries.join(QStringLiteral(", ")).toStdString();
        if (!menu || index < 0)
            return false;
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
        const bool enabled = entry->isEnabled();
        click(main, entry, Qt::LeftButton);
        if (menu->property("visible").toBool())
            closeMenu(menu);
        return enabled;
    };

    QQuickItem *page = showDashboard();
    ASSERT_NE(page, nullptr);
    QList<QQuickItem *> rows;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (rows = allShown(page, QStringLiteral("dashboardCourseRow"))).size() == 2; }, 3000));
    QTest::qWait(600); // the page's entrance has ended
    bringIntoView(main, rows[0]);
    EXPECT_FALSE(copyAverage(page, rows[0])) << "Honors Chemistry has no grade";
    const auto copied = [&] { return clipboard->copied.join(QStringLiteral(" | ")).toStdString(); };
    EXPECT_EQ(copied(), "");
    EXPECT_TRUE(copyAverage(page, rows[1]));
    EXPECT_EQ(copied(), "85.0%");

    objects->navigator().setScreen(Navigator::Screen::Courses);
    QQuickItem *coursesPage = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (coursesPage = shown(main->contentItem(), QStringLiteral("coursesPage"))); }, 3000));
    QList<QQuickItem *> cards;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cards = allShown(coursesPage, QStringLiteral("courseCard"))).size() == 2; }, 3000));
    QTest::qWait(600);
    EXPECT_FALSE(copyAverage(coursesPage, cards[0])) << "Honors Chemistry has no grade";
    EXPECT_TRUE(copyAverage(coursesPage, cards[1]));
    EXPECT_EQ(copied(), "85.0% | 85.0%");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The Courses cards' weighting chips stay on one line. Where they are wider than
// the card, the widest give up width and their names end in an ellipsis: no chip
// runs past the card's edge, and every weight figure shows whole, at the smallest
// window and a large one. Chips that fit keep their whole names.
TEST_F(GradeScreensRunTest, WeightChipsFitTheirCardWithEveryWeightShown)
{
    std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
    AppRun::skipFirstRun(profile->settings());
    portal.fetched.studentName = QStringLiteral("Leo");
    Course shortNames = TestData::course(QStringLiteral("Geometry")).average(91);
    shortNames.categories = {{"Tests", 50}, {"Quizzes", 30}, {"Homework", 20}};
    Course longNames = TestData::course(QStringLiteral("Biology Honors")).average(90);
    longNames.categories = {{"Major Assessments", 60}, {"Minor Assessments", 30}, {"Homework and Classwork", 10}};
    Course many = TestData::course(QStringLiteral("Studio Art")).average(88);
    many.categories = {{"Portfolio Reviews", 30}, {"Sketchbook Assignments", 25}, {"Critiques and Reflections", 25},
                       {"Participation", 20}};
    portal.fetched.courses = {shortNames, longNames, many};
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("leo@example.org"),
                             QStringLiteral("secret"));
    ASSERT_TRUE(open(std::move(platform), std::move(profile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));

    objects->navigator().setScreen(Navigator::Screen::Courses);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = shown(main->contentItem(), QStringLiteral("coursesPage"))); }, 3000));
    for (const QSize size : {QSize(1000, 680), QSize(1400, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        main->resize(size);
        QTest::qWait(400);
        QList<QQuickItem *> lines;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (lines = allShown(page, QStringLiteral("weightLine"))).size() == 3; }, 3000));
        int elided = 0;
        QList<qsizetype> chipCounts;
        for (QQuickItem *line : lines) {
            const QList<QQuickItem *> chips = allShown(line, QStringLiteral("weightChip"));
            chipCounts.append(chips.size());
            // Geometry's chips, the only ones whose first name is Tests.
            QQuickItem *first = chips.isEmpty() ? nullptr : AppRun::find(chips[0], QStringLiteral("weightChipName"));
            const bool shortNames = first && first->property("text").toString() == QLatin1String("Tests");
            for (QQuickItem *chip : chips) {
                QQuickItem *name = AppRun::find(chip, QStringLiteral("weightChipName"));
                QQuickItem *figure = AppRun::find(chip, QStringLiteral("weightChipFigure"));
                ASSERT_NE(name, nullptr);
                ASSERT_NE(figure, nullptr);
                const std::string text = (name->property("text").toString() + figure->property("text").toString()).toStdString();
                EXPECT_LE(chip->mapToItem(line, QPointF(chip->width(), 0)).x(), line->width() + 0.5) << text;
                EXPECT_LE(figure->mapToItem(line, QPointF(figure->width(), 0)).x(), line->width() + 0.5) << text;
                EXPECT_FALSE(figure->property("truncated").toBool()) << text;
                EXPECT_LE(name->property("contentWidth").toDouble(), name->width() + 0.5) << text;
                elided += name->property("truncated").toBool();
                if (shortNames)
                    EXPECT_FALSE(name->property("truncated").toBool()) << "short names fit whole: " << text;
            }
        }
        std::sort(chipCounts.begin(), chipCounts.end());
        EXPECT_EQ(chipCounts, (QList<qsizetype>{3, 3, 4}));
        EXPECT_GT(elided, 0) << "the long names were expected not to fit";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(GradeScreensRunTest, EmptyFeedAndASyncInProgress)
{
    std::unique_ptr<Profile> profile = AppRun::profileOn(wallClock);
    AppRun::skipFirstRun(profile->settings());
    // The saved session's first sync brings a student with nothing recorded yet.
    portal.fetched.studentName = QStringLiteral("Maya");
    portal.fetched.lastSync = QStringLiteral("Today, 11:56 AM");
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    Credentials::saveAccount(profile->settings(), *platform.keyring,
                             QStringLiteral("maya@example.org"), QStringLiteral("secret"));
    ASSERT_TRUE(open(std::move(platform), std::move(profile)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
    ASSERT_TRUE(objects->store().data().courses.isEmpty());
    shootScreen(Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard-empty"),
                QStringLiteral("dashboardPage"));
    shootScreen(Navigator::Screen::Courses, QStringLiteral("grades-courses-empty"), QStringLiteral("coursesPage"));
    shootScreen(Navigator::Screen::History, QStringLiteral("grades-history-empty"), QStringLiteral("historyPage"));

    // While a sync runs every grade page stays drawn, as placeholders.
    portal.hold();
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isSyncing(); }, 3000));
    shootScreen(Navigator::Screen::Dashboard, QStringLiteral("grades-dashboard-syncing"),
                QStringLiteral("dashboardPage"));
    shootScreen(Navigator::Screen::Courses, QStringLiteral("grades-courses-syncing"), QStringLiteral("coursesPage"));
    shootScreen(Navigator::Screen::History, QStringLiteral("grades-history-syncing"), QStringLiteral("historyPage"));
    portal.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects->store().isSyncing(); }, 3000));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The window stays open past midnight with no sync (the laptop slept, the
// portal was out of reach): at the window's next minute check the sidebar's
// line and the Dashboard's Last sync tile stop calling last night's sync
// today, and two days on they date it.
TEST_F(GradeScreensRunTest, LastSyncTurnsFromTodayToYesterdayAtMidnight)
{
    wallClock.set(TestEnvironment::local(2025, 10, 15, 23, 57));
    std::unique_ptr<Profile> profile = AppRun::gradesShownOn(wallClock);
    portal.fetched = SampleData::make(wallClock.now(), {});
    portal.fetched.lastSyncAt = TestEnvironment::local(2025, 10, 15, 23, 56);
    portal.fetched.lastSync = QStringLiteral("Today, 11:56 PM");
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    Credentials::saveAccount(profile->settings(), *platform.keyring, QStringLiteral("maya@example.org"),
                             QStringLiteral("secret"));
    ASSERT_TRUE(open(std::move(platform), std::move(profile)));
    main->resize(1000, 680);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
    QQuickItem *dashboard = showDashboard();
    ASSERT_NE(dashboard, nullptr);

    // What the footer and the tile draw, once their change has rolled in.
    QQuickItem *footer = AppRun::find(main->contentItem(), QStringLiteral("footerStatus"));
    ASSERT_NE(footer, nullptr);
    const auto tileValue = [&]() -> QString {
        for (QQuickItem *value : AppRun::allShown(dashboard, QStringLiteral("statValue"))) {
            QQuickItem *tile = value->parentItem()->parentItem()->parentItem();
            if (tile->property("caption").toString() == QLatin1String("Last sync"))
                return value->property("shownText").toString();
        }
        return {};
    };
    const auto shows = [&](const QString &text) {
        return QTest::qWaitFor([&] { return footer->property("text").toString() == text && tileValue() == text; },
                               3000);
    };
    EXPECT_TRUE(shows(QStringLiteral("Today, 11:56 PM")))
        << footer->property("text").toString().toStdString() << " / " << tileValue().toStdString();

    QObject *watch = AppRun::find(main->contentItem(), QStringLiteral("rootView"))->findChild<QObject *>(QStringLiteral("dayWatch"));
    ASSERT_NE(watch, nullptr);
    wallClock.set(TestEnvironment::local(2025, 10, 16, 0, 1));
    QMetaObject::invokeMethod(watch, "triggered");
    EXPECT_TRUE(shows(QStringLiteral("Yesterday, 11:56 PM")))
        << footer->property("text").toString().toStdString() << " / " << tileValue().toStdString();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("last-sync-yesterday"), 600));

    wallClock.set(TestEnvironment::local(2025, 10, 17, 7, 30));
    QMetaObject::invokeMethod(watch, "triggered");
    EXPECT_TRUE(shows(QStringLiteral("Oct 15, 11:56 PM")))
        << footer->property("text").toString().toStdString() << " / " << tileValue().toStdString();
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("last-sync-dated"), 600));

    // The longest form, a year on, still fits its tile at every window size.
    wallClock.set(TestEnvironment::local(2026, 10, 15, 12, 0));
    QMetaObject::invokeMethod(watch, "triggered");
    EXPECT_TRUE(shows(QStringLiteral("Oct 15, 2025, 11:56 PM")))
        << footer->property("text").toString().toStdString() << " / " << tileValue().toStdString();
    for (const QSize size : {QSize(1000, 680), QSize(1100, 700), QSize(1400, 900)}) {
        main->resize(size);
        QTest::qWait(300);
        for (QQuickItem *value : AppRun::allShown(dashboard, QStringLiteral("statValue")))
            EXPECT_FALSE(value->property("truncated").toBool())
                << value->property("shownText").toString().toStdString() << " at " << size.width();
        EXPECT_FALSE(footer->property("truncated").toBool()) << size.width();
    }
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("last-sync-a-year-on"), 600));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The coming-up card knows its height as it is made (the Dashboard's list
// decides from it how many sections to build), and at a narrow width its
// titles wrap to two lines while every row stays clear of the next and each
// detail line stays below its title.
TEST_F(GradeScreensRunTest, ComingUpRowsWrapWithoutOverlapAndTheCardKnowsItsHeightAtOnce)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));

    for (const double width : {560.0, 260.0}) {
        SCOPED_TRACE(width);
        std::unique_ptr<QQuickItem> card = dashboardCard(QStringLiteral("ComingUpCard.qml"), {{"width", width}});
        ASSERT_NE(card, nullptr);
        const double madeHeight = card->implicitHeight();
        QTest::qWait(200);
        const QList<QQuickItem *> rows = allShown(card.get(), QStringLiteral("comingUpRow"));
        ASSERT_GE(rows.size(), 3);
        EXPECT_EQ(madeHeight, card->implicitHeight());

        bool wrapped = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QQuickItem *title = AppRun::shown(rows.at(i), QStringLiteral("comingUpTitle"));
            QQuickItem *detail = AppRun::shown(rows.at(i), QStringLiteral("comingUpDetail"));
            ASSERT_NE(title, nullptr);
            ASSERT_NE(detail, nullptr);
            wrapped = wrapped || title->property("lineCount").toInt() == 2;
            const double titleBottom = title->mapToItem(card.get(), QPointF(0, title->height())).y();
            const double detailTop = detail->mapToItem(card.get(), QPointF(0, 0)).y();
            const double detailBottom = detail->mapToItem(card.get(), QPointF(0, detail->height())).y();
            const double rowBottom = rows.at(i)->mapToItem(card.get(), QPointF(0, rows.at(i)->height())).y();
            EXPECT_GE(detailTop, titleBottom) << i;
            EXPECT_LE(detailBottom, rowBottom) << i;
            if (i + 1 < rows.size())
                EXPECT_LE(rowBottom, rows.at(i + 1)->mapToItem(card.get(), QPointF(0, 0)).y()) << i;
        }
        EXPECT_EQ(wrapped, width < 300);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The goals hint keeps its gap to the first goal row whether it fits on one
// line or wraps to more, on a card made at its width or narrowed after.
TEST_F(GradeScreensRunTest, GoalsHintKeepsItsGapWhenItWraps)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));

    struct Case {
        double made;
        double shown;
    };
    for (const Case &c : {Case{700, 700}, Case{330, 330}, Case{700, 330}, Case{330, 700}}) {
        SCOPED_TRACE(testing::Message() << c.made << " to " << c.shown);
        std::unique_ptr<QQuickItem> card = dashboardCard(QStringLiteral("GoalsCard.qml"), {{"width", c.made}});
        ASSERT_NE(card, nullptr);
        QTest::qWait(100);
        card->setWidth(c.shown);
        QTest::qWait(100);
        QQuickItem *hint = shown(card.get(), QStringLiteral("goalsHint"));
        const QList<QQuickItem *> rows = allShown(card.get(), QStringLiteral("goalRow"));
        ASSERT_NE(hint, nullptr);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(hint->property("lineCount").toInt() > 1, c.shown < 500);
        const double hintEnd = hint->mapToItem(card.get(), QPointF(0, hint->property("contentHeight").toDouble())).y();
        const double rowTop = rows.first()->mapToItem(card.get(), QPointF(0, 0)).y();
        EXPECT_GE(rowTop - hintEnd, 6);
        EXPECT_LE(hint->mapToItem(card.get(), QPointF(0, hint->height())).y(), rowTop);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The sections below the window's first screenful are built after the page
// opens, and once scrolled to they show the model's figures: here the last
// section, Recent changes, lists every change the model holds.
TEST_F(GradeScreensRunTest, DashboardSectionsPastTheFirstScreenShowWhenScrolledTo)
{
    ASSERT_TRUE(openDemo(AppRun::profileOn(wallClock)));
    QQuickItem *page = showDashboard();
    ASSERT_NE(page, nullptr);
    auto *model = page->findChild<QObject *>(QStringLiteral("dashboardModel"));
    ASSERT_NE(model, nullptr);
    auto *changes = model->property("changes").value<QAbstractItemModel *>();
    ASSERT_NE(changes, nullptr);
    ASSERT_GT(changes->rowCount(), 0);
    QStringList expected;
    const int titleRole = changes->roleNames().key("title");
    for (int i = 0; i < changes->rowCount(); ++i)
        expected.append(changes->index(i, 0).data(titleRole).toString());

    // At open the last section lies past the view and is not built.
    EXPECT_TRUE(allShown(page, QStringLiteral("changeTitle")).isEmpty());
    scrollToEnd(main);
    QStringList titles;
    for (QQuickItem *title : allShown(page, QStringLiteral("changeTitle")))
        titles.append(title->property("text").toString());
    EXPECT_EQ(titles, expected);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
