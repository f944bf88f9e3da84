#include "AppObjects.h"
#include "data/GenesisError.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {


} // namespace

TEST(ReportRunTest, SheetPreviewsTheDemoReportAndEscapeCloses)
{
    WarningCollector warnings;
    AppObjects objects(AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile());
    ASSERT_TRUE(objects.openDemoWithoutAccount());
    QQmlApplicationEngine engine;
    ASSERT_TRUE(objects.load(engine));
    QQuickWindow *main = AppRun::window(engine, QStringLiteral("mainWindow"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));

    objects.commands().trigger(QStringLiteral("report"));
    EXPECT_TRUE(objects.navigator().showingReport());
    QQuickItem *preview = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (preview = AppRun::shown(main->contentItem(), QStringLiteral("reportPreview"))); }, 3000));
    EXPECT_NEAR(preview->width(), 489.6, 0.01);
    EXPECT_TRUE(AppRun::shoot(main, QStringLiteral("sheet-report-demo")));

    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.navigator().showingReport(); }, 2000));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
