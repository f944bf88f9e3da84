#include "AppObjects.h"
#include "fakes/FakeUpdateFeed.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::find;

} // namespace

// The menu item reaches the checker, and the dialog shows its answer with
// "Download…" only when there is something to download.
TEST(UpdateDialogTest, MenuCommandOpensTheDialogWithTheResult)
{
    FakeUpdateFeed feed;
    struct Case {
        QString feed;
        const char *shot;
        bool download;
    };
    const Case cases[] = {
        {feed.address("/newer"), "update-available", true},
        {feed.address("/same"), "update-up-to-date", false},
        {QString(), "update-not-configured", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shot);
        WarningCollector warnings;
        BrevantStore::Services services;
        services.sleepContinuous = AppRun::sleepForever;
        AppObjects::Platform platform = AppRun::fakePlatform(services);
        platform.updateFeed = c.feed;
        // The feed's "same" answer names this version.
        platform.version = QStringLiteral("2.1");
        AppObjects objects(std::move(platform), AppRun::freshProfile());
        QQmlApplicationEngine engine;
        ASSERT_TRUE(objects.load(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        QSignalSpy finished(&objects.updates(), &UpdateChecker::checkFinished);
        ASSERT_TRUE(objects.commands().trigger(QStringLiteral("checkForUpdates")));
        ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
        QTest::qWait(300); // the dialog's opening transition

        QObject *dialog = window->findChild<QObject *>(QStringLiteral("updateDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->property("visible").toBool());
        QQuickItem *overlay = window->contentItem();
        QQuickItem *message = find(overlay, QStringLiteral("updateMessage"));
        QQuickItem *download = find(overlay, QStringLiteral("updateDownload"));
        QQuickItem *ok = find(overlay, QStringLiteral("updateOk"));
        ASSERT_TRUE(message && download && ok);
        EXPECT_EQ(message->property("text").toString(), objects.updates().message());
        EXPECT_EQ(download->isVisible(), c.download);
        // The one default button draws prominent: "Download…" when it shows, else "OK".
        EXPECT_EQ(download->property("highlighted").toBool(), c.download);
        EXPECT_EQ(ok->property("highlighted").toBool(), !c.download);
        EXPECT_TRUE(AppRun::shoot(window, QLatin1String(c.shot), 0));

        // "OK" closes it and the checker hears that it is gone.
        QMetaObject::invokeMethod(ok, "clicked");
        QTRY_VERIFY_WITH_TIMEOUT(!objects.updates().presented(), 3000);
        EXPECT_FALSE(objects.updates().presented());
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.text();
    }
}
