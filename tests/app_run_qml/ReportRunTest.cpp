#include "AppObjects.h"
#include "data/GenesisError.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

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

} // namespace

// The demo student's main window, with the sheet opened by its menu command.
class ReportRunTest : public ::testing::Test
{
protected:
    // The sheet's preview once it shows; null when the window or the sheet did not come up.
    QQuickItem *openSheet()
    {
        if (!objects.openDemoWithoutAccount() || !objects.load(engine))
            return nullptr;
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        if (!main || !QTest::qWaitForWindowExposed(main))
            return nullptr;
        objects.commands().trigger(QStringLiteral("report"));
        EXPECT_TRUE(objects.navigator().showingReport());
        QQuickItem *preview = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (preview = AppRun::shown(main->contentItem(), QStringLiteral("reportPreview"))); }, 3000);
        return shown ? preview : nullptr;
    }

    WarningCollector warnings;
    AppObjects objects{AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile()};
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
