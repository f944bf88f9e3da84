#include "AppObjects.h"
#include "data/GenesisError.h"
#include "fakes/FakeFeedbackForm.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"
#include "views/whatsnew/WhatsNew.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using AppRun::shown;


class SheetsRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(objects.openDemoWithoutAccount());
        ASSERT_TRUE(objects.load(engine));
        main = AppRun::window(engine, QStringLiteral("mainWindow"));
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        objects.navigator().setGradesRevealed(true);
    }

    void shoot(const QString &name) { EXPECT_TRUE(AppRun::shoot(main, name)) << name.toStdString(); }
    QQuickItem *item(const QString &name) { return AppRun::find(main->contentItem(), name); }

    WarningCollector warnings;
    AppObjects objects{AppRun::fakePlatform(AppRun::noPortal()), AppRun::freshProfile()};
    QQmlApplicationEngine engine;
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(SheetsRunTest, QuickSearchFindsAndOpens)
{
    objects.navigator().setShowingSearch(true);
    QQuickItem *field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (field = item(QStringLiteral("quickSearchField"))) != nullptr; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 2000)) << "the field takes the focus";
    shoot(QStringLiteral("sheet-quick-search-empty"));

    field->setProperty("text", QStringLiteral("quiz"));
    shoot(QStringLiteral("sheet-quick-search-quiz"));
    field->setProperty("text", QStringLiteral("zzzz"));
    shoot(QStringLiteral("sheet-quick-search-no-match"));
    EXPECT_NE(shown(main->contentItem(), QStringLiteral("quickSearchList")), nullptr) << "no match keeps the sheet";

    // Return on the first hit opens it and closes the sheet.
    field->setProperty("text", QStringLiteral("history"));
    QTest::keyClick(main, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.navigator().showingSearch(); }, 2000));
    EXPECT_EQ(objects.navigator().screen(), Navigator::Screen::History);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(SheetsRunTest, WhatsNewMarksTheReleaseSeenOnEscape)
{
    objects.navigator().setShowingWhatsNew(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("whatsNewContinue")); }, 3000));
    shoot(QStringLiteral("sheet-whats-new"));
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !objects.navigator().showingWhatsNew(); }, 2000));
    EXPECT_TRUE(WhatsNew::hasSeen(objects.settings()));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(SheetsRunTest, FeedbackPageErrorAndThanks)
{
    FakeFeedbackForm form;
    qputenv("BREVANT_FEEDBACK_HOST", form.origin().toUtf8());
    objects.navigator().setScreen(Navigator::Screen::Feedback);
    QObject *model = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *page = item(QStringLiteral("feedbackPage"));
        return page && (model = page->findChild<QObject *>(QStringLiteral("feedbackModel")));
    }, 3000));
    shoot(QStringLiteral("screen-feedback-empty"));

    model->setProperty("message", QString(2001, QLatin1Char('x')));
    QMetaObject::invokeMethod(model, "send");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->property("errorMessage").toString().isEmpty(); }, 3000));
    shoot(QStringLiteral("screen-feedback-error"));

    model->setProperty("message", QStringLiteral("Please add a dark theme to the report."));
    QMetaObject::invokeMethod(model, "send");
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->property("sent").toBool(); }, 5000));
    shoot(QStringLiteral("screen-feedback-thanks"));
    EXPECT_EQ(form.requests().size(), 1u);
    qunsetenv("BREVANT_FEEDBACK_HOST");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
