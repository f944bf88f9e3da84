#include "AppObjects.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "sandbox/GradeSandbox.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/QtPrinting.h"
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

// Where an item draws across the window. A text wider than its box that does
// not elide runs out of it on the side its alignment leaves open.
QRectF drawn(QQuickItem *item)
{
    QRectF box(0, 0, item->width(), item->height());
    if (item->inherits("QQuickText")) {
        const double spill = item->property("contentWidth").toDouble() - box.width();
        const int align = item->property("horizontalAlignment").toInt();
        if (spill > 0 && (align & Qt::AlignRight))
            box.setLeft(-spill);
        else if (spill > 0 && (align & Qt::AlignHCenter))
            box.adjust(-spill / 2, 0, spill / 2, 0);
        else if (spill > 0)
            box.setRight(box.right() + spill);
    }
    return item->mapRectToScene(box);
}

// Fails where one of `items`, given left to right, draws over the next or
// reaches out of `container`.
void expectSideBySideInside(const QList<QQuickItem *> &items, QQuickItem *container)
{
    ASSERT_NE(container, nullptr);
    const QRectF outer = container->mapRectToScene(QRectF(0, 0, container->width(), container->height()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        ASSERT_NE(items[i], nullptr) << "item " << i;
        const QRectF inner = drawn(items[i]);
        const std::string name = items[i]->objectName().toStdString();
        EXPECT_GE(inner.left() + 0.5, outer.left()) << name << " starts before " << container->objectName().toStdString();
        EXPECT_LE(inner.right(), outer.right() + 0.5) << name << " runs past " << container->objectName().toStdString();
        if (i + 1 < items.size() && items[i + 1])
            EXPECT_LE(inner.right(), drawn(items[i + 1]).left() + 0.5)
                << name << " draws over " << items[i + 1]->objectName().toStdString();
    }
}

// Fails where a simulator row's texts, field and action draw over each other or
// out of the row.
void expectRowInPlace(QQuickItem *row)
{
    SCOPED_TRACE(row->objectName().toStdString());
    QQuickItem *field = AppRun::find(row, QStringLiteral("scoreField"));
    QQuickItem *action = AppRun::find(row, QStringLiteral("resetButton"));
    if (!action)
        action = AppRun::find(row, QStringLiteral("deleteButton"));
    QQuickItem *background = AppRun::find(row, QStringLiteral("rowBackground"));
    for (const QString title : {QStringLiteral("rowTitle"), QStringLiteral("rowSubtitle")}) {
        expectSideBySideInside({AppRun::find(row, title), field, AppRun::find(row, QStringLiteral("pointsText")),
                                AppRun::find(row, QStringLiteral("percentText")), action},
                               background);
    }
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


    // Replaces a field's text by typing, then presses Return.
    static void type(QQuickWindow *window, QQuickItem *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        AppRun::keys(window, text);
        QTest::keyClick(window, Qt::Key_Return);
    }

    // The program of a student signed in to `portal`, on the test's clock with
    // the grades shown; not yet loaded.
    std::unique_ptr<AppObjects> signedInTo(AppRun::HeldPortal &portal)
    {
        AppObjects::Platform platform = AppRun::fakePlatform(portal.services());
        std::unique_ptr<Profile> student = AppRun::gradesShownOn(wallClock);
        Credentials::saveAccount(student->settings(), *platform.keyring, QStringLiteral("maya@example.org"),
                                 QStringLiteral("secret"));
        return std::make_unique<AppObjects>(std::move(platform), std::move(student));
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
    AppRun::keys(main, QStringLiteral("Chapter 4 Essay"));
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
    AppRun::keys(main, QStringLiteral("biology"));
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
    std::unique_ptr<AppObjects> signedIn = signedInTo(portal);
    AppObjects &objects = *signedIn;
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

// Scores are not limited, so a student may type 1000000000 or twenty digits. At
// the smallest window, light and dark, the field shows the digits typed, the
// points and percentages beside it grow to show them (ending in "…" only past
// their room) without drawing over each other, and the summary strip and the
// category card keep every figure and "Reset all changes" on their cards.
TEST_F(SimulatorRunTest, AbsurdScoresShowInPlainDigitsAndEveryFigureKeepsItsPlace)
{
    AppObjects objects(AppRun::fakePlatform(noPortal()), AppRun::profileOn(wallClock));
    QQmlApplicationEngine engine;
    QQuickWindow *main = AppRun::openDemoWindow(objects, engine);
    ASSERT_NE(main, nullptr);
    main->resize(main->minimumSize());
    ASSERT_EQ(main->size(), QSize(1000, 680));
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *content = main->contentItem();
    QQuickItem *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (page = shown(content, QStringLiteral("simulatorPage"))); }, 3000));
    auto *simulator = page->findChild<SimulatorModel *>(QStringLiteral("simulatorModel"));
    ASSERT_NE(simulator, nullptr);
    QQuickItem *list = shown(content, QStringLiteral("simulatorRows"));
    ASSERT_NE(list, nullptr);
    const QString unit1 = QStringLiteral("simulatorRow-Unit 1 Test: Reasoning and Proof");
    const QString unit2 = QStringLiteral("simulatorRow-Unit 2 Test: Parallel and Perpendicular Lines");
    QQuickItem *first = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (first = shown(content, unit1)); }, 3000));
    QQuickItem *firstField = shown(first, QStringLiteral("scoreField"));
    type(main, firstField, QStringLiteral("1000000000"));
    EXPECT_EQ(firstField->property("text").toString(), QStringLiteral("1000000000"));
    QQuickItem *secondField = shown(shown(content, unit2), QStringLiteral("scoreField"));
    type(main, secondField, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(secondField->property("text").toString(), QStringLiteral("12345678901234567168"));
    EXPECT_EQ(simulator->sandbox()->modifiedRows().first().overrideEarned, 12345678901234567890.0)
        << "the score goes in as typed";
    // Left, a field too narrow for its score shows the score's first digits.
    EXPECT_FALSE(firstField->hasActiveFocus());
    EXPECT_EQ(firstField->property("cursorPosition").toInt(), 0);
    secondField->setFocus(false);
    EXPECT_EQ(secondField->property("cursorPosition").toInt(), 0);

    const auto setTheme = [&](const QString &theme) {
        AppSettings::setString(objects.profile().settings(), AppSettings::Key::theme, theme);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTest::qWait(600);
    };
    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        setTheme(theme);
        // The course's figures run to twenty digits: the summary strip cuts them
        // before its button, the category card before its edge.
        QQuickItem *strip = shown(content, QStringLiteral("summaryStrip"));
        ASSERT_NE(strip, nullptr);
        QQuickItem *hypothetical = shown(shown(strip, QStringLiteral("hypotheticalGrade")), QStringLiteral("figure"));
        expectSideBySideInside({shown(shown(strip, QStringLiteral("actualGrade")), QStringLiteral("figure")), hypothetical,
                                shown(strip, QStringLiteral("difference")), shown(strip, QStringLiteral("resetAllButton"))},
                               strip);
        EXPECT_TRUE(hypothetical->property("truncated").toBool()) << "the strip has room for the whole figure";
        QQuickItem *stats = shown(content, QStringLiteral("categoryStats"));
        ASSERT_NE(stats, nullptr);
        QList<QQuickItem *> figures = AppRun::allShown(stats, QStringLiteral("figure"));
        figures.append(shown(stats, QStringLiteral("categoryImpact")));
        ASSERT_EQ(figures.size(), 4);
        expectSideBySideInside(figures, shown(content, QStringLiteral("categoryCard")));
        // The card has room for every figure whole.
        for (QQuickItem *figure : figures)
            EXPECT_FALSE(figure->property("truncated").toBool()) << figure->property("text").toString().toStdString();

        // Twenty digits fit whole beside the score.
        for (QQuickItem *row : {shown(content, unit1), shown(content, unit2)}) {
            ASSERT_NE(row, nullptr);
            expectRowInPlace(row);
            QQuickItem *percent = shown(row, QStringLiteral("percentText"));
            EXPECT_FALSE(percent->property("truncated").toBool()) << percent->property("text").toString().toStdString();
        }
        AppRun::shoot(main, QStringLiteral("simulator-absurd-scores-") + theme);
    }

    // An invented test worth a trillion points, added through the sheet.
    simulator->openAdd();
    QQuickItem *possible = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (possible = shown(content, QStringLiteral("newPossibleField"))); }, 3000));
    type(main, possible, QStringLiteral("1000000000000"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simulator->showingAdd(); }, 3000));
    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        setTheme(theme);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(200);
        QQuickItem *invented = shown(content, QStringLiteral("simulatorRow-Hypothetical assignment"));
        ASSERT_NE(invented, nullptr);
        expectRowInPlace(invented);
        QQuickItem *points = shown(invented, QStringLiteral("pointsText"));
        EXPECT_EQ(points->property("text").toString(), QStringLiteral("/ 1000000000000"));
        EXPECT_FALSE(points->property("truncated").toBool());
        AppRun::shoot(main, QStringLiteral("simulator-absurd-points-") + theme);
    }

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A student whose course, teacher, categories and assignments all have long
// names, at the smallest window: the page opens at its top although the course
// note wraps onto three lines, the six categories share the card's width so the
// last is a click away, and the long titles wrap or end in "…" beside their
// scores.
TEST_F(SimulatorRunTest, LongNamesKeepThePageAtItsTopAndEveryCategoryWithinReach)
{
    AppRun::HeldPortal portal;
    portal.fetched.studentName = QStringLiteral("Maya");
    const QString course = QStringLiteral("Advanced Placement Environmental Science and Sustainable Systems "
                                          "Laboratory (Dual Enrollment with the County College)");
    const QStringList categories{
        QStringLiteral("Major Assessments and Unit Examinations"), QStringLiteral("Laboratory Reports and Field Investigations"),
        QStringLiteral("Quizzes and Short Checks for Understanding"), QStringLiteral("Homework and Classwork Practice"),
        QStringLiteral("Projects and Presentations"), QStringLiteral("Participation")};
    const QList<double> weights{35, 25, 15, 10, 10, 5};
    QMap<QString, double> weightMap;
    for (qsizetype i = 0; i < categories.size(); ++i)
        weightMap.insert(categories[i], weights[i]);
    portal.fetched.courses = {TestData::course(course)
                                  .average(88)
                                  .teacher(QStringLiteral("Vanderbilt-Okonkwo, Alexandria Marguerite"))
                                  .period(QStringLiteral("Block 7 and Block 8 on alternating days, Room 214B Annex"))
                                  .weights(weightMap)};
    const QString unbroken = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis_and_other_words_without_a_single_space");
    const QString wordy = QStringLiteral("Unit 3 Examination: Biogeochemical Cycles, Energy Flow Through Ecosystems, "
                                         "Trophic Levels, Keystone Species and Human Impacts on the Nitrogen Cycle");
    for (const QString &title : {unbroken, wordy, QStringLiteral("Lab 1")})
        portal.fetched.assignments.append(
            TestData::assignment(title).course(course).category(categories.first()).graded(8, 10));
    portal.fetched.assignments.append(
        TestData::assignment(QStringLiteral("Seminar 1")).course(course).category(categories.last()).graded(5, 5));
    std::unique_ptr<AppObjects> signedIn = signedInTo(portal);
    AppObjects &objects = *signedIn;
    QQmlApplicationEngine engine;
    QQuickWindow *main = AppRun::openMainWindow(objects, engine, QSize(1000, 680));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *content = main->contentItem();
    QQuickItem *wordyRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (wordyRow = shown(content, QStringLiteral("simulatorRow-") + wordy)); }, 3000));
    QQuickItem *list = shown(content, QStringLiteral("simulatorRows"));
    ASSERT_NE(list, nullptr);
    QQuickItem *note = shown(content, QStringLiteral("courseNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->property("lineCount").toInt(), 3);
    const auto top = [&] { return list->property("originY").toDouble() - list->property("topMargin").toDouble(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toDouble() == top(); }, 1000))
        << list->property("contentY").toDouble() << " from the top at " << top();

    for (const QString theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        AppSettings::setString(objects.profile().settings(), AppSettings::Key::theme, theme);
        QTest::qWait(300);
        expectSideBySideInside({shown(content, QStringLiteral("coursePicker"))}, shown(content, QStringLiteral("courseCard")));
        QQuickItem *picker = shown(content, QStringLiteral("categoryPicker"));
        ASSERT_NE(picker, nullptr);
        QList<QQuickItem *> segments;
        for (int i = 0; i < categories.size(); ++i) {
            QQuickItem *segment = nullptr;
            QMetaObject::invokeMethod(picker, "itemAt", Q_RETURN_ARG(QQuickItem *, segment), Q_ARG(int, i));
            segments.append(segment);
        }
        expectSideBySideInside(segments, picker);
        expectSideBySideInside({picker}, shown(content, QStringLiteral("categoryCard")));
        for (const QString &title : {unbroken, wordy})
            expectRowInPlace(shown(content, QStringLiteral("simulatorRow-") + title));
        AppRun::shoot(main, QStringLiteral("simulator-long-names-") + theme);
    }

    // The last category is on screen: a click chooses it.
    auto *simulator = shown(content, QStringLiteral("simulatorPage"))->findChild<SimulatorModel *>(QStringLiteral("simulatorModel"));
    ASSERT_NE(simulator, nullptr);
    QQuickItem *picker = shown(content, QStringLiteral("categoryPicker"));
    QQuickItem *last = nullptr;
    QMetaObject::invokeMethod(picker, "itemAt", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, int(categories.size() - 1)));
    click(main, last);
    EXPECT_EQ(simulator->category(), categories.last());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(content, QStringLiteral("simulatorRow-Seminar 1")); }, 3000));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A window wider than the page's column (1800 with its margins), reached by
// resizing from the smallest and back: every assignment row stays on the
// assignments card, edge for edge with the cards above it, at each width.
TEST_F(SimulatorRunTest, RowsKeepToTheirCardInAWideWindowAndThroughAResize)
{
    AppObjects objects(AppRun::fakePlatform(noPortal()), AppRun::profileOn(wallClock));
    QQmlApplicationEngine engine;
    QQuickWindow *main = AppRun::openDemoWindow(objects, engine);
    ASSERT_NE(main, nullptr);
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *content = main->contentItem();
    const QString unit1 = QStringLiteral("simulatorRow-Unit 1 Test: Reasoning and Proof");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(content, unit1); }, 3000));

    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    for (const QSize size : {QSize(1000, 680), QSize(1440, 900), QSize(2560, 1400), QSize(1920, 1200), QSize(1000, 680)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        main->resize(size);
        QTest::qWait(100);
        QQuickItem *card = shown(content, QStringLiteral("categoryCard"));
        ASSERT_NE(card, nullptr);
        const QRectF cardBox = sceneRect(card);
        const QList<QQuickItem *> rows = AppRun::listRows(shown(content, QStringLiteral("simulatorRows")), "rowId");
        ASSERT_EQ(rows.size(), 2);
        for (QQuickItem *row : rows) {
            SCOPED_TRACE(row->objectName().toStdString());
            const QRectF background = sceneRect(AppRun::find(row, QStringLiteral("rowBackground")));
            EXPECT_GT(background.left(), cardBox.left());
            EXPECT_LT(background.right(), cardBox.right()) << "the row runs past the card's edge at " << cardBox.right();
            EXPECT_NEAR(cardBox.right() - background.right(), background.left() - cardBox.left(), 0.5)
                << "the row is not centred on the card";
            expectRowInPlace(row);
        }
    }
    AppRun::shoot(main, QStringLiteral("simulator-after-wide-window"));

    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Sync clicked while a what-if score is being typed runs the sync and leaves
// the keyboard in the score. The button turns itself off while the sync runs;
// had the click given it the keyboard, it would have handed it on, outlined,
// to the Search button beside it, and the next key would have gone there.
TEST_F(SimulatorRunTest, ClickingSyncLeavesTheKeyboardInTheScoreBeingTyped)
{
    AppRun::HeldPortal portal;
    portal.fetched.studentName = QStringLiteral("Maya");
    portal.fetched.courses = {TestData::course(QStringLiteral("Biology Honors")).average(88).weights({{"Labs", 100}})};
    portal.fetched.assignments = {
        TestData::assignment(QStringLiteral("Lab 1")).course(QStringLiteral("Biology Honors")).category(QStringLiteral("Labs")).graded(8, 10)};
    std::unique_ptr<AppObjects> signedIn = signedInTo(portal);
    AppObjects &objects = *signedIn;
    QQmlApplicationEngine engine;
    QQuickWindow *main = AppRun::openMainWindow(objects, engine);
    ASSERT_NE(main, nullptr);
    main->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isLive() && !objects.store().isSyncing(); }, 3000));
    objects.navigator().setScreen(Navigator::Screen::Simulator);
    QQuickItem *content = main->contentItem();
    QQuickItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = shown(content, QStringLiteral("simulatorRow-Lab 1"))); }, 3000));
    QQuickItem *field = shown(row, QStringLiteral("scoreField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    AppRun::keys(main, QStringLiteral("6"));

    QQuickItem *sync = shown(content, QStringLiteral("syncButton"));
    QQuickItem *search = shown(content, QStringLiteral("searchButton"));
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(search, nullptr);
    portal.hold();
    click(main, sync);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects.store().isSyncing() && !sync->isEnabled(); }, 3000))
        << "the click started no sync";
    QTest::qWait(100);
    EXPECT_EQ(main->activeFocusItem(), field) << "the keyboard went to "
        << (main->activeFocusItem() ? main->activeFocusItem()->objectName().toStdString() : std::string("nothing"));
    QQuickItem *ring = AppRun::find(search, QStringLiteral("focusRing"));
    EXPECT_FALSE(ring && ring->isVisible()) << "Search is outlined as if it had the keyboard";
    AppRun::keys(main, QStringLiteral("7"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("67"));
    portal.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !objects.store().isSyncing(); }, 3000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
