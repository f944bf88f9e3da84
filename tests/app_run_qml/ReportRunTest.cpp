#include "AppObjects.h"
#include "data/GenesisError.h"
#include "fakes/FakeDesktop.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QGuiApplication>
#include <QWindow>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The part of the window's picture the item covers.
QImage pictureOf(QQuickWindow *window, QQuickItem *item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal scale = window->effectiveDevicePixelRatio();
    return window->grabWindow().copy(QRectF(area.topLeft() * scale, area.size() * scale).toRect());
}

// The panel of the sheet or popup that `inside` lies in: its item on the window's overlay.
QQuickItem *panelOf(QQuickItem *inside)
{
    QQuickItem *panel = inside;
    while (panel && panel->parentItem() && !panel->parentItem()->inherits("QQuickOverlay"))
        panel = panel->parentItem();
    return panel;
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

// The demo student's main window, with the sheet opened by its menu command.
class ReportRunTest : public ::testing::Test
{
protected:
    // The sheet's preview once it shows, opened in a window of `size` or of
    // the size it opens at; null when the window or the sheet did not come up.
    QQuickItem *openSheet(std::optional<QSize> size = std::nullopt)
    {
        if (!objects.openDemoWithoutAccount() || !objects.load(engine))
            return nullptr;
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (!main || !QTest::qWaitForWindowExposed(main))
            return nullptr;
        if (size) {
            main->resize(*size);
            if (!QTest::qWaitFor([&] { return main->contentItem()->size() == QSizeF(*size); }, 2000))
                return nullptr;
        }
        objects.commands().trigger(QStringLiteral("report"));
        EXPECT_TRUE(objects.navigator().showingReport());
        QQuickItem *preview = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (preview = AppRun::shown(main->contentItem(), QStringLiteral("reportPreview"))); }, 3000);
        return shown ? preview : nullptr;
    }

    // The platform of the run: its print window sends the report to a PDF file.
    AppObjects::Platform platform()
    {
        AppObjects::Platform platform = AppRun::fakePlatform(AppRun::noPortal());
        platform.printWindow = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printedTo);
            return true;
        };
        return platform;
    }

    const QString printedTo = TestEnvironment::freshFolder(QStringLiteral("report-print")) + QStringLiteral("/report.pdf");
    WarningCollector warnings;
    AppObjects objects{platform(), AppRun::freshProfile()};
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
};

TEST_F(ReportRunTest, SheetPreviewsTheDemoReportAndEscapeCloses)
{
    QQuickItem *preview = openSheet();
    ASSERT_NE(preview, nullptr);
    EXPECT_NEAR(preview->width(), 489.6, 0.01);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("sheet-report-demo")));

    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.navigator().showingReport(); }, 2000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A note that lands while the sheet is open (an AI tidy-up finishing after the
// sheet was opened) shows in the preview at once: the page lists the open notes.
TEST_F(ReportRunTest, PreviewFollowsTheHomeworkNotes)
{
    QQuickItem *preview = openSheet();
    ASSERT_NE(preview, nullptr);
    QTest::qWait(600);
    const QImage before = pictureOf(main, preview);

    HomeworkStore &homework = objects.store().homeworkStore();
    QList<HomeworkEntry> notes = homework.entries();
    const qsizetype open = std::count_if(notes.cbegin(), notes.cend(), [](const HomeworkEntry &e) { return !e.done; });
    ASSERT_LT(open, 6) << "the new note must be among the lines the page lists";
    HomeworkEntry note = notes.first();
    note.id = QUuid::createUuid();
    note.done = false;
    note.bullets = {QStringLiteral("Lab write-up with every graph labelled")};
    notes.append(note);
    homework.save(notes);
    ASSERT_EQ(homework.entries().size(), notes.size());

    EXPECT_TRUE(QTest::qWaitFor([&] { return pictureOf(main, preview) != before; }, 2000))
        << "the preview still shows the notes as they were when it opened";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Print… prints on the application's own printer, through the print window
// the application was given, and leaves that printer at zero margins.
TEST_F(ReportRunTest, PrintPrintsOnTheApplicationsPrinter)
{
    QQuickItem *preview = openSheet();
    ASSERT_NE(preview, nullptr);
    AppRun::click(main, AppRun::shown(main->contentItem(), QStringLiteral("printButton")));
    EXPECT_GT(QFileInfo(printedTo).size(), 0) << "nothing was printed";
    EXPECT_EQ(objects.printSetup().printer().outputFileName(), printedTo);
    EXPECT_EQ(objects.printSetup().printer().pageLayout().margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The save window is a window of its own, and once it has closed the desktop
// may give the keyboard to none of ours. The window that asked gets it back,
// so Escape still closes the sheet after a save, as it does before one.
TEST_F(ReportRunTest, AfterSaveAsPdfTheWindowHasTheKeyboardAndEscapeCloses)
{
    auto &dialogs = static_cast<FakeFileDialogs &>(objects.desktop().dialogs());
    const QString saved = TestEnvironment::freshFolder(QStringLiteral("report-save")) + QStringLiteral("/report.pdf");
    dialogs.saveAnswer = [&](const QString &) {
        // Open, it has the keyboard; closed, it leaves it nowhere.
        QWindow chooser;
        chooser.resize(400, 300);
        chooser.show();
        chooser.requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
        chooser.hide();
        return saved;
    };
    QQuickItem *preview = openSheet();
    ASSERT_NE(preview, nullptr);
    main->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    // Return presses Save as PDF, the sheet's default button.
    QTest::keyClick(main, Qt::Key_Return);
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main; }, 2000))
        << "the keyboard did not come back to the main window";
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.navigator().showingReport(); }, 2000))
        << "Escape did not close the sheet after the save";
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// Save as PDF proposes the documents folder, and the home folder where the home
// has none: a save window proposing a missing folder opens wherever the app was
// started from.
TEST_F(ReportRunTest, SaveAsPdfProposesTheDocumentsFolderOrHome)
{
    auto &dialogs = static_cast<FakeFileDialogs &>(objects.desktop().dialogs());
    dialogs.saveAnswer = [](const QString &) { return QString(); };
    const QDir home = QDir::home();
    QDir documents(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(documents.removeRecursively());
    QQuickItem *preview = openSheet();
    ASSERT_NE(preview, nullptr);
    QQuickItem *save = AppRun::shown(main->contentItem(), QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);

    AppRun::click(main, save);
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.requests.last().proposedPath).absolutePath().toStdString(), QDir::homePath().toStdString());

    ASSERT_TRUE(home.mkdir(QStringLiteral("Documents")));
    AppRun::click(main, save);
    ASSERT_EQ(dialogs.requests.size(), 2);
    EXPECT_EQ(QFileInfo(dialogs.requests.last().proposedPath).absolutePath().toStdString(), documents.path().toStdString());
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The sheet keeps clear of the menu bar and the window's edges at every size,
// opened at it or resized to it while open; in a short window the preview
// gives up height and scrolls, and the title and the buttons stay whole inside
// the sheet.
TEST_F(ReportRunTest, SheetKeepsClearOfTheMenuBarAndTheWindowsEdgesAtEverySize)
{
    QQuickItem *preview = openSheet(QSize(1000, 680));
    ASSERT_NE(preview, nullptr);
    QQuickItem *panel = panelOf(preview);
    QQuickItem *scroll = AppRun::find(main->contentItem(), QStringLiteral("reportScroll"));
    QQuickItem *save = AppRun::find(main->contentItem(), QStringLiteral("saveButton"));
    auto *menuBar = main->property("menuBar").value<QQuickItem *>();
    ASSERT_TRUE(panel && scroll && save && menuBar);
    const qreal margin = 24;
    for (const QSize size : {QSize(1000, 680), QSize(1600, 1000), QSize(1000, 720), QSize(1000, 680)}) {
        SCOPED_TRACE(testing::PrintToString(std::pair(size.width(), size.height())));
        main->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->contentItem()->height() == size.height(); }, 2000));
        QTest::qWait(50);
        const QRectF sheet = sceneRect(panel);
        EXPECT_GT(sceneRect(menuBar).bottom(), 0);
        EXPECT_GE(sheet.top(), sceneRect(menuBar).bottom() + margin - 0.5) << "the sheet reaches over the menu bar";
        EXPECT_LE(sheet.bottom(), size.height() - margin + 0.5);
        EXPECT_GE(sheet.left(), margin);
        EXPECT_LE(sheet.right(), size.width() - margin);
        EXPECT_LE(sceneRect(save).bottom(), sheet.bottom()) << "the buttons run out of the sheet";
        for (QQuickItem *label : AppRun::allShown(panel, QStringLiteral("buttonLabel")))
            EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString();
        EXPECT_GE(sceneRect(scroll).top(), sheet.top());
        EXPECT_LE(scroll->height(), 560.01);
        if (size.height() >= 800)
            EXPECT_NEAR(scroll->height(), 560, 0.5) << "the preview is 560 high where the window has room";
        else
            EXPECT_GT(scroll->height(), 300);
    }
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("sheet-report-smallest-window")));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
