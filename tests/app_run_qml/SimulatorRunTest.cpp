#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "sandbox/GradeSandbox.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "views/assignments/AssignmentsModel.h"
#include "views/simulator/SimulatorModel.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::click;
using AppRun::shown;

BrevantStore::Services noPortal()
{
    BrevantStore::Services services;
    services.fetchAppData = [](QString, QString, QString) -> QCoro::Task<AppData> {
        throw GenesisError::network(QStringLiteral("No portal in this test."));
        co_return AppData();
    };
    services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        throw GenesisError::network(QStringLiteral("No portal in this test."));
        co_return QList<DaySchedule>();
    };
    services.sleepContinuous = AppRun::sleepForever;
    return services;
}

class SimulatorRunTest : public ::testing::Test
{
protected:
    SimulatorRunTest()
    {
        wallClock.set(TestEnvironment::local(2025, 10, 15, 12, 0));
    }
    ~SimulatorRunTest() override {}

    void shoot(QQuickWindow *window, const QString &name)
    {
        EXPECT_TRUE(AppRun::shoot(window, name)) << name.toStdString();
    }


    // Types into the focused item, key by key (QTest has no keyClicks for a QWindow).
    static void keys(QQuickWindow *window, const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    // Replaces a field's text by typing, then presses Return.
    static void type(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        keys(window, text);
        QTest::keyClick(window, Qt::Key_Return);
    }

    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
};

} // namespace

TEST_F(SimulatorRunTest, SimulatorAfterARequestWithEditedAndInventedRowsThenAssignmentsSearch)
{
    AppObjects objects(AppRun::fakePlatform(noPortal()), AppRun::gradesShownOn(wallClock));
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QQuickItem *content = main->contentItem();

    // What the "What do I need?" card does: the request, then the screen.
    objects.navigator().setSimulatorRequest(Navigator::SimulatorRequest{
        QStringLiteral("English 9"), QStringLiteral("Literary Analysis Paragraph"), QStringLiteral("Writing"), 50, 45.5});
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = shown(content, QStringLiteral("simulatorPage"))); }, 3000));
    auto *simulator = page->findChild<SimulatorModel *>(QStringLiteral("simulatorModel"));
    ASSERT_NE(simulator, nullptr);
    EXPECT_FALSE(objects.navigator().simulatorRequest().has_value());
    EXPECT_EQ(simulator->courseName(), QStringLiteral("English 9"));
    EXPECT_EQ(simulator->hypotheticalText(), QStringLiteral("90.1%"));
    shoot(main, QStringLiteral("simulator-request"));

    // The category picker follows the model both ways: the request chose
    // Writing, and a click on another segment chooses that one.
    QQuickItem *picker = shown(content, QStringLiteral("categoryPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentIndex").toInt(), simulator->categoryIndex());
    EXPECT_EQ(simulator->category(), QStringLiteral("Writing"));
    const int other = simulator->categoryIndex() == 0 ? 1 : 0;
    QQuickItem *segment = nullptr;
    QMetaObject::invokeMethod(picker, "itemAt", Q_RETURN_ARG(QQuickItem *, segment), Q_ARG(int, other));
    click(main, segment);
    EXPECT_EQ(simulator->categoryIndex(), other);
    EXPECT_NE(simulator->category(), QStringLiteral("Writing"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->property("currentIndex").toInt() == other; }, 3000));
    simulator->setCategory(QStringLiteral("Writing"));
    EXPECT_EQ(picker->property("currentIndex").toInt(), simulator->categoryIndex());

    // A score typed into the other Writing row, then one that is not a number.
    QQuickItem *narrative = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (narrative = shown(content, QStringLiteral("simulatorRow-Personal Narrative Final Draft"))); },
        3000));
    QQuickItem *field = shown(narrative, QStringLiteral("scoreField"));
    type(main, field, QStringLiteral("92"));
    EXPECT_EQ(simulator->sandbox()->modifiedRows().size(), 2);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("92"));
    type(main, field, QStringLiteral("9,5"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("92")) << "rejected text shows the value again";

    // The add sheet, with its default scores.
    click(main, shown(content, QStringLiteral("addHypotheticalButton")));
    QQuickItem *nameField = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (nameField = shown(content, QStringLiteral("newNameField"))); }, 3000));
    EXPECT_TRUE(simulator->showingAdd());
    // The sheet hands its field the focus once it is open; a loaded machine can lag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nameField->hasActiveFocus(); }, 3000));
    keys(main, QStringLiteral("Chapter 4 Essay"));
    shoot(main, QStringLiteral("simulator-add-sheet"));
    // Add is the sheet's default button: prominent, and Return in a field presses it.
    EXPECT_TRUE(shown(content, QStringLiteral("addButton"))->property("highlighted").toBool());
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simulator->showingAdd(); }, 3000));
    EXPECT_EQ(simulator->sandbox()->hypotheticalRows().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("simulatorRow-Chapter 4 Essay")); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(content, QStringLiteral("newNameField")); }, 3000));
    shoot(main, QStringLiteral("simulator-modified-and-hypothetical"));

    // Search Assignments from the Dashboard: the page opens with its field focused.
    objects.navigator().setScreen(Navigator::Screen::Dashboard);
    ASSERT_TRUE(objects.commands().trigger(QStringLiteral("searchAssignments")));
    QQuickItem *search = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (search = shown(content, QStringLiteral("searchField"))); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasActiveFocus(); }, 3000));
    EXPECT_FALSE(objects.navigator().searchFocused());
    keys(main, QStringLiteral("biology"));
    auto *assignments = shown(content, QStringLiteral("assignmentsPage"))
                            ->findChild<AssignmentsModel *>(QStringLiteral("assignmentsModel"));
    ASSERT_NE(assignments, nullptr);
    EXPECT_EQ(assignments->countText(), QStringLiteral("6 of 38"));
    shoot(main, QStringLiteral("assignments-filtered"));

    // Ctrl+F again on the page focuses the field again.
    search->setFocus(false);
    ASSERT_TRUE(objects.commands().trigger(QStringLiteral("searchAssignments")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasActiveFocus(); }, 3000));

    assignments->setStatusFilter(AssignmentsModel::StatusFilter::Missing);
    assignments->setSearch(QString());
    shoot(main, QStringLiteral("assignments-missing"));
    assignments->setSearch(QStringLiteral("no such work"));
    shoot(main, QStringLiteral("assignments-nothing-matches"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(SimulatorRunTest, ALongCategoryMakesOnlyTheRowsOnScreenWhichScrollWithTheCardsAndNeverOverlap)
{
    // A signed-in student whose one course has 150 labs, one of them with a title of two lines.
    AppRun::HeldPortal portal;
    portal.fetched.studentName = QStringLiteral("Maya");
    portal.fetched.courses = {TestData::course(QStringLiteral("Biology Honors")).average(88).weights({{"Labs", 100}})};
    const QString longTitle = QStringLiteral("Lab 3: a write-up whose title runs on and on about enzymes, "
                                             "temperature, pH and what the class measured over two weeks");
    for (int i = 0; i < 150; ++i) {
        const QString title = i == 3 ? longTitle : QStringLiteral("Lab %1").arg(i);
        portal.fetched.assignments.append(
            TestData::assignment(title).course(QStringLiteral("Biology Honors")).category(QStringLiteral("Labs")).graded(8, 10));
    }
    AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
    std::unique_ptr<Profile> student = AppRun::gradesShownOn(wallClock);
    Credentials::saveAccount(student->settings(), *platform.keyring,
                             QStringLiteral("maya@example.org"), QStringLiteral("secret"));
    AppObjects objects(std::move(platform), std::move(student));
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *content = main->contentItem();
    QQuickItem *list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = shown(content, QStringLiteral("simulatorRows"));
        return list && list->property("count").toInt() == 150;
    }, 3000));

    // Only the rows near the window exist.
    auto rowsMade = [&] {
        QList<QQuickItem *> rows;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (child->isVisible() && child->objectName().startsWith(QStringLiteral("simulatorRow-")))
                rows.append(child);
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return rows;
    };
    EXPECT_LT(rowsMade().size(), 40);

    // The long title takes two lines and pushes the rows under it down.
    QQuickItem *longRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (longRow = shown(content, QStringLiteral("simulatorRow-") + longTitle));
    }, 3000));
    QQuickItem *shortRow = shown(content, QStringLiteral("simulatorRow-Lab 2"));
    ASSERT_NE(shortRow, nullptr);
    EXPECT_GT(longRow->height(), shortRow->height() + 10);
    // Once the list has placed its rows (a busy machine may show a frame in
    // between), each begins where the one above it ends.
    const auto firstOverlap = [&]() -> QString {
        const QList<QQuickItem *> rows = rowsMade();
        for (qsizetype i = 1; i < rows.size(); ++i) {
            if (rows[i]->y() < rows[i - 1]->y() + rows[i - 1]->height() - 0.5)
                return rows[i]->objectName();
        }
        return {};
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstOverlap().isEmpty(); }, 2000)) << firstOverlap().toStdString();
    shoot(main, QStringLiteral("simulator-long-category"));

    // The cards scroll away with the rows, and the scenario card closes the page.
    QQuickItem *course = shown(content, QStringLiteral("coursePicker"));
    ASSERT_NE(course, nullptr);
    const double courseTop = course->mapToScene({0, 0}).y();
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QTest::qWait(200);
    EXPECT_LT(course->mapToScene({0, 0}).y(), courseTop - 1000) << "the course card moves with the list";
    QQuickItem *scenario = shown(content, QStringLiteral("scenarioText"));
    ASSERT_NE(scenario, nullptr);
    EXPECT_LT(scenario->mapToScene({0, scenario->height()}).y(), main->height());
    EXPECT_LT(rowsMade().size(), 40);
    EXPECT_NE(shown(content, QStringLiteral("simulatorRow-Lab 149")), nullptr);
    shoot(main, QStringLiteral("simulator-long-category-end"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
