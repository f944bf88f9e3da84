#include "AppObjects.h"
#include "data/GenesisError.h"
#include "fakes/FakeFeedbackForm.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/WarningCollector.h"
#include "views/search/QuickSearchModel.h"
#include "views/whatsnew/WhatsNew.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using AppRun::shown;


class SheetsRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main = AppRun::openDemoWindow(objects, engine);
        ASSERT_NE(main, nullptr);
    }

    void shoot(const QString &name) { EXPECT_TRUE(AppRun::shoot(main, name)) << name.toStdString(); }

    // Opens Quick Search; true once its field has the keyboard. The field
    // and its list of hits are then in searchField and searchList.
    bool openSearch()
    {
        objects.navigator().setShowingSearch(true);
        return QTest::qWaitFor([&] {
            searchField = item(QStringLiteral("quickSearchField"));
            searchList = item(QStringLiteral("quickSearchList"));
            return searchField && searchList && searchField->hasActiveFocus();
        }, 3000);
    }
    QQuickItem *item(const QString &name) { return AppRun::find(main->contentItem(), name); }

    // Keeps the platform's password checker within reach of the test.
    AppObjects::Platform scripted(AppObjects::Platform platform)
    {
        authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
        return platform;
    }

    WarningCollector warnings;
    // The objects' password checker, which answers when told to.
    ScriptedAuthenticator *authenticator = nullptr;
    AppObjects objects{scripted(AppRun::fakePlatform(AppRun::noPortal())), AppRun::freshProfile()};
    QQmlApplicationEngine engine;
    // The row of the first hit in Quick Search's list, once the list has laid
    // out its rows; null when there is none.
    QQuickItem *firstHit()
    {
        QTest::qWait(300);
        for (QQuickItem *row : AppRun::listRows(searchList, "subtitle")) {
            if (row->property("index").toInt() == 0)
                return row;
        }
        return nullptr;
    }

    QQuickWindow *main = nullptr;
    QQuickItem *searchField = nullptr;
    QQuickItem *searchList = nullptr;
};

// How a student closes what a button opened with a press of its own.
enum class Closing { PressTheButton, PressOutside, Escape };

// A button that opens a sheet or a popover.
struct Opener
{
    const char *name;
    Navigator::Screen screen;
    const char *button;
    // Whether what it opened is open, in the window's content.
    std::function<bool(QQuickItem *content, QQuickItem *button)> isOpen;
    Closing closing;
};

// The page of `screen` in `main`, once its item named `name` shows; null when it never does.
QQuickItem *showOn(AppObjects &objects, QQuickWindow *main, Navigator::Screen screen, const QString &name)
{
    objects.navigator().setScreen(screen);
    QQuickItem *found = nullptr;
    return QTest::qWaitFor([&] { return (found = shown(main->contentItem(), name)) != nullptr; }, 3000) ? found
                                                                                                        : nullptr;
}

// Whether the customize popover of `button` is open.
bool popoverOpen(QQuickItem *button)
{
    auto *popup = button->property("popup").value<QObject *>();
    return popup && popup->property("visible").toBool();
}

// Waits out the double-click that opened something: a press after it is a press of its own.
void pastTheDoubleClick()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}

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

// The list hands the rows of hits that leave to the hits that come: every row
// in sight shows its own hit, and only the first one (each keystroke
// highlights it again) the highlight, whichever row was highlighted before.
TEST_F(SheetsRunTest, QuickSearchRowsShowTheirOwnHitAsTheQueryChanges)
{
    ASSERT_TRUE(openSearch());
    QQuickItem *field = searchField;
    QQuickItem *list = searchList;
    auto *hits = qobject_cast<QuickSearchModel *>(list->property("model").value<QObject *>());
    ASSERT_NE(hits, nullptr);

    const char *const queries[] = {"u", "un", "unit", "un", "u", "", "quiz", "q", "e"};
    for (const char *query : queries) {
        SCOPED_TRACE(query);
        // Down the list first, so a highlighted row may leave or move.
        QTest::keyClick(main, Qt::Key_Down);
        QTest::keyClick(main, Qt::Key_Down);
        field->setProperty("text", QString::fromUtf8(query));
        ASSERT_EQ(hits->highlighted(), 0);
        QTest::qWait(50);
        int checked = 0;
        for (int i = 0; i < hits->count(); ++i) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            if (!row)
                continue;
            // What the row draws: its texts, its symbol, and the return glyph
            // and the tinted fill of the highlight.
            QStringList texts;
            QStringList symbols;
            for (QQuickItem *part : row->findChildren<QQuickItem *>()) {
                if (!part->isVisible())
                    continue;
                if (part->property("name").isValid())
                    symbols.append(part->property("name").toString());
                else if (part->inherits("QQuickText"))
                    texts.append(part->property("text").toString());
            }
            const QuickSearchHit &hit = hits->hits().at(i);
            EXPECT_EQ(texts, (QStringList{hit.title, hit.subtitle})) << i;
            EXPECT_EQ(symbols.value(0), hit.symbol) << i;
            EXPECT_EQ(symbols.contains(QStringLiteral("return")), i == 0) << i;
            EXPECT_EQ(row->property("color").value<QColor>().alpha() > 0, i == 0) << i;
            EXPECT_EQ(row->property("index").toInt(), i);
            ++checked;
        }
        EXPECT_GT(checked, 0) << "no row in sight";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A query that changes at once, as a paste does, drops many hits at a time:
// the first hit, which takes the highlight, still shows at the top of the
// list rather than above its edge.
TEST_F(SheetsRunTest, QuickSearchShowsTheFirstHitAfterAPaste)
{
    ASSERT_TRUE(openSearch());
    const double listTop = searchList->mapToScene(QPointF(0, searchList->property("topMargin").toDouble())).y();
    for (const char *query : {"homework", "quiz", "", "unit", "e"}) {
        SCOPED_TRACE(query);
        searchField->setProperty("text", QString::fromLatin1(query));
        QQuickItem *first = firstHit();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->property("highlighted").toBool());
        EXPECT_NEAR(first->mapToScene(QPointF(0, 0)).y(), listTop, 0.5) << "the first hit is out of its place";
    }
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

// In the smallest window each sheet lies under the menu bar, a margin clear
// of it and of the window's bottom, with its last control inside it.
TEST_F(SheetsRunTest, EverySheetLiesUnderTheMenuBarInTheSmallestWindow)
{
    main->resize(1000, 680);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->contentItem()->height() == 680; }, 2000));
    auto *menuBar = main->property("menuBar").value<QQuickItem *>();
    ASSERT_NE(menuBar, nullptr);
    const qreal menuBottom = menuBar->mapRectToScene(QRectF(0, 0, menuBar->width(), menuBar->height())).bottom();
    ASSERT_GT(menuBottom, 0);
    const qreal margin = 24;
    struct Sheet
    {
        const char *name;
        void (Navigator::*show)(bool);
        bool (Navigator::*showing)() const;
        // The control at the sheet's bottom.
        const char *last;
    };
    const Sheet sheets[] = {
        {"search", &Navigator::setShowingSearch, &Navigator::showingSearch, "quickSearchList"},
        {"report", &Navigator::setShowingReport, &Navigator::showingReport, "saveButton"},
        {"whats-new", &Navigator::setShowingWhatsNew, &Navigator::showingWhatsNew, "whatsNewContinue"},
    };
    for (const Sheet &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        (objects.navigator().*sheet.show)(true);
        QQuickItem *last = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (last = shown(main->contentItem(), QLatin1String(sheet.last))); }, 3000));
        QTest::qWait(400);
        QQuickItem *panel = last;
        while (panel->parentItem() && !panel->parentItem()->inherits("QQuickOverlay"))
            panel = panel->parentItem();
        const QRectF area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        EXPECT_GE(area.top(), menuBottom + margin - 0.5) << "the sheet reaches over the menu bar";
        EXPECT_LE(area.bottom(), 680 - margin + 0.5);
        EXPECT_LE(last->mapRectToScene(QRectF(0, 0, last->width(), last->height())).bottom(), area.bottom());
        shoot(QStringLiteral("sheet-smallest-window-") + QLatin1String(sheet.name));
        QTest::keyClick(main, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(objects.navigator().*sheet.showing)(); }, 2000));
    }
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

    // While the form holds its answer back the button says so, with its wheel turning.
    form.setDelay(std::chrono::milliseconds(1500));
    model->setProperty("message", QStringLiteral("Please add a dark theme to the report."));
    QMetaObject::invokeMethod(model, "send");
    QQuickItem *button = item(QStringLiteral("sendFeedbackButton"));
    ASSERT_NE(button, nullptr);
    QQuickItem *wheel = AppRun::find(button, QStringLiteral("buttonBusy"));
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wheel->isVisible(); }, 1000)) << "no wheel while sending";
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Sending\u2026"));
    shoot(QStringLiteral("screen-feedback-sending"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->property("sent").toBool(); }, 5000));
    EXPECT_FALSE(wheel->isVisible());
    shoot(QStringLiteral("screen-feedback-thanks"));
    EXPECT_EQ(form.requests().size(), 1u);
    qunsetenv("BREVANT_FEEDBACK_HOST");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The whole-window lock closing (Ctrl+Shift+L, or the return after an
// absence) takes the Send Feedback page with it. Once the password opens it,
// the request is as the lock found it, the kind, the message and the contact
// with it; a request sent shows its thank-you card still, one on its way when
// the lock closed its outcome rather than the form again, one refused its
// reason. Another page chosen meanwhile, or another account, starts afresh.
TEST_F(SheetsRunTest, TheFeedbackRequestComesBackWhenTheWholeWindowLockOpens)
{
    FakeFeedbackForm form;
    qputenv("BREVANT_FEEDBACK_HOST", form.origin().toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("BREVANT_FEEDBACK_HOST"); });
    objects.settings().setLockScope(Settings::LockScope::App);
    const auto feedback = [&]() -> QObject * {
        QQuickItem *page = shown(main->contentItem(), QStringLiteral("feedbackPage"));
        return page ? page->findChild<QObject *>(QStringLiteral("feedbackModel")) : nullptr;
    };
    // Writes a bug report with a contact, typed as the student types it.
    const auto write = [&](const QString &message) {
        const QList<QQuickItem *> kinds = AppRun::allShown(main->contentItem(), QStringLiteral("feedbackKind"));
        const auto bug = std::find_if(kinds.begin(), kinds.end(),
                                      [](QQuickItem *kind) { return kind->property("label") == QStringLiteral("Bug"); });
        ASSERT_NE(bug, kinds.end());
        AppRun::click(main, *bug);
        QQuickItem *contact = shown(main->contentItem(), QStringLiteral("feedbackContact"));
        ASSERT_NE(contact, nullptr);
        contact->forceActiveFocus();
        AppRun::keys(main, QStringLiteral("sam@example.org"));
        QQuickItem *editor = shown(main->contentItem(), QStringLiteral("feedbackMessage"));
        ASSERT_NE(editor, nullptr);
        editor->forceActiveFocus();
        AppRun::keys(main, message);
    };
    const auto lockAndUnlock = [&](const std::function<void()> &whileLocked) {
        objects.lock().lockNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(main->contentItem(), QStringLiteral("lockedView")); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects.lock().authenticating(); }, 3000));
        whileLocked();
        objects.lock().submitPassword(QString::fromLatin1(authenticator->correct));
        authenticator->answer();
        ASSERT_FALSE(objects.lock().locked());
    };

    struct Case {
        const char *what;
        // After write(): what the student does before the lock closes.
        std::function<void(QObject *model)> before;
        // Whether the request reaches the form.
        bool posted;
        bool sent;
        QString error;
    };
    const QString tooLong = QStringLiteral("That's over 2000 characters. Try trimming it down.");
    const Case cases[] = {
        {"a request being written", [](QObject *) {}, false, false, QString()},
        {"a request sent",
         [&](QObject *model) {
             QMetaObject::invokeMethod(model, "send");
             ASSERT_TRUE(QTest::qWaitFor([&] { return model->property("sent").toBool(); }, 3000));
         },
         true, true, QString()},
        {"a request on its way",
         [&](QObject *model) {
             form.setDelay(std::chrono::milliseconds(800));
             QMetaObject::invokeMethod(model, "send");
             ASSERT_TRUE(model->property("loading").toBool());
         },
         true, true, QString()},
        {"a request refused",
         [&](QObject *model) {
             model->setProperty("message", model->property("message").toString() + QString(2001, QLatin1Char('x')));
             QMetaObject::invokeMethod(model, "send");
             ASSERT_TRUE(QTest::qWaitFor([&] { return !model->property("errorMessage").toString().isEmpty(); }, 3000));
         },
         false, false, tooLong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each request is the first in a minute, so none waits out the pause after another.
        objects.profile().settings().remove(QStringLiteral("brevant.feedback.lastSent"));
        // A page of its own for each request, built as a visit builds it.
        objects.navigator().setScreen(Navigator::Screen::Today);
        objects.navigator().setScreen(Navigator::Screen::Feedback);
        QObject *model = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (model = feedback()); }, 3000));
        write(QStringLiteral("The report cuts off the last course"));
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t requests = form.requests().size() + (c.posted ? 1 : 0);
        c.before(model);
        ASSERT_FALSE(HasFatalFailure());
        const QString message = model->property("message").toString();
        ASSERT_TRUE(message.startsWith(QStringLiteral("The report cuts off the last course"))) << message.toStdString();

        // The send on its way ends while the lock is closed.
        lockAndUnlock([&] { QTest::qWait(c.what == std::string("a request on its way") ? 1500 : 0); });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (model = feedback()); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->property("loading").toBool(); }, 3000));
        EXPECT_EQ(model->property("kindIndex").toInt(), 0) << "the kind chosen was not Bug";
        EXPECT_EQ(model->property("message").toString(), message);
        EXPECT_EQ(model->property("contact").toString(), QStringLiteral("sam@example.org"));
        EXPECT_EQ(model->property("sent").toBool(), c.sent);
        EXPECT_EQ(model->property("errorMessage").toString(), c.error);
        if (!c.sent) {
            // What the fields show, not only what the page holds.
            QQuickItem *editor = shown(main->contentItem(), QStringLiteral("feedbackMessage"));
            QQuickItem *contact = shown(main->contentItem(), QStringLiteral("feedbackContact"));
            ASSERT_TRUE(editor && contact);
            EXPECT_EQ(editor->property("text").toString(), message);
            EXPECT_EQ(contact->property("text").toString(), QStringLiteral("sam@example.org"));
        } else {
            EXPECT_TRUE(shown(main->contentItem(), QStringLiteral("feedbackThanks")));
        }
        EXPECT_EQ(form.requests().size(), requests) << "the request went again";
        shoot(QStringLiteral("screen-feedback-after-lock"));
    }

    struct Elsewhere {
        const char *what;
        std::function<void()> beforeLock;
        std::function<void()> whileLocked;
    };
    const auto nothing = [] {};
    const Elsewhere elsewhere[] = {
        {"another page chosen", nothing, [&] {
             objects.navigator().setScreen(Navigator::Screen::Today);
             objects.navigator().setScreen(Navigator::Screen::Feedback);
         }},
        // The page left is still fading out as the lock closes.
        {"the page left just before", [&] { objects.navigator().setScreen(Navigator::Screen::Today); }, nothing},
        {"another account", nothing,
         [&] { objects.store().saveAccount(QStringLiteral("jo@example.org"), QStringLiteral("pw")); }},
    };
    for (const Elsewhere &e : elsewhere) {
        SCOPED_TRACE(e.what);
        objects.navigator().setScreen(Navigator::Screen::Today);
        objects.navigator().setScreen(Navigator::Screen::Feedback);
        ASSERT_TRUE(QTest::qWaitFor([&] { return feedback(); }, 3000));
        write(QStringLiteral("Dark theme please"));
        ASSERT_FALSE(HasFatalFailure());
        e.beforeLock();
        lockAndUnlock(e.whileLocked);
        ASSERT_FALSE(HasFatalFailure());
        objects.navigator().setScreen(Navigator::Screen::Feedback);
        QObject *model = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (model = feedback()); }, 3000));
        EXPECT_EQ(model->property("message").toString(), QString());
        EXPECT_EQ(model->property("contact").toString(), QString());
        EXPECT_EQ(model->property("kindIndex").toInt(), 1);
    }
}

// Typing while the request is on its way changes neither the fields nor the
// request: the thank-you card is for the words that were sent, and "Send
// Another" clears nothing that never left.
TEST_F(SheetsRunTest, FeedbackFieldsHoldStillWhileTheRequestIsOnItsWay)
{
    FakeFeedbackForm form;
    form.setDelay(std::chrono::milliseconds(1500));
    qputenv("BREVANT_FEEDBACK_HOST", form.origin().toUtf8());
    objects.navigator().setScreen(Navigator::Screen::Feedback);
    QQuickItem *editor = nullptr;
    QQuickItem *contact = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        editor = item(QStringLiteral("feedbackMessage"));
        contact = item(QStringLiteral("feedbackContact"));
        return editor && contact;
    }, 3000));
    QObject *model = item(QStringLiteral("feedbackPage"))->findChild<QObject *>(QStringLiteral("feedbackModel"));
    ASSERT_NE(model, nullptr);

    editor->forceActiveFocus();
    AppRun::keys(main, QStringLiteral("The calendar skips Fridays."));
    ASSERT_EQ(model->property("message").toString(), QStringLiteral("The calendar skips Fridays."));
    QTest::keyClick(main, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->property("loading").toBool(); }, 1000));

    AppRun::keys(main, QStringLiteral(" Also Mondays."));
    contact->forceActiveFocus();
    AppRun::keys(main, QStringLiteral("maya@example.org"));
    EXPECT_EQ(editor->property("text").toString(), QStringLiteral("The calendar skips Fridays."));
    EXPECT_EQ(model->property("message").toString(), QStringLiteral("The calendar skips Fridays."));
    EXPECT_TRUE(contact->property("text").toString().isEmpty());
    shoot(QStringLiteral("screen-feedback-sending-typed"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->property("sent").toBool(); }, 5000));
    ASSERT_EQ(form.requests().size(), 1u);
    EXPECT_NE(form.requests()[0].body.find("entry.522392607=The%20calendar%20skips%20Fridays.&"), std::string::npos);
    EXPECT_NE(form.requests()[0].body.find("entry.479450373=&"), std::string::npos);
    qunsetenv("BREVANT_FEEDBACK_HOST");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A double-click on a button that opens a sheet or a popover leaves it open,
// and it stays open; a press after the double-click, or Escape, closes it as before.
TEST_F(SheetsRunTest, ADoubleClickOpensWhatASingleClickOpens)
{
    // A sheet is open while an item of its own shows.
    const auto sheetShown = [](const char *part) {
        return [part](QQuickItem *content, QQuickItem *) { return shown(content, QString::fromUtf8(part)) != nullptr; };
    };
    const auto popover = [](QQuickItem *, QQuickItem *button) { return popoverOpen(button); };
    const Opener openers[] = {
        {"quick search", Navigator::Screen::Today, "searchButton", sheetShown("quickSearchField"),
         Closing::PressOutside},
        {"today's sections", Navigator::Screen::Today, "customizeButton", popover, Closing::Escape},
        {"dashboard's sections", Navigator::Screen::Dashboard, "customizeButton", popover, Closing::PressTheButton},
        {"report", Navigator::Screen::Dashboard, "reportButton", sheetShown("printButton"), Closing::Escape},
        {"hypothetical assignment", Navigator::Screen::Simulator, "addHypotheticalButton",
         sheetShown("newNameField"), Closing::PressOutside},
    };
    // Far from every sheet, which lie in the middle of the window.
    const QPoint outside(5, main->height() - 5);
    for (const Opener &opener : openers) {
        SCOPED_TRACE(opener.name);
        QQuickItem *button = showOn(objects, main, opener.screen, QString::fromUtf8(opener.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseDClick(main, Qt::LeftButton, Qt::NoModifier, AppRun::centre(button));
        EXPECT_TRUE(opener.isOpen(main->contentItem(), button)) << "the second click closed it";
        pastTheDoubleClick();
        EXPECT_TRUE(opener.isOpen(main->contentItem(), button));

        // A press of its own still closes it.
        switch (opener.closing) {
        case Closing::PressTheButton:
            QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, AppRun::centre(button));
            break;
        case Closing::PressOutside:
            QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, outside);
            break;
        case Closing::Escape:
            QTest::keyClick(main, Qt::Key_Escape);
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opener.isOpen(main->contentItem(), button); }, 2000)) << "it stays open";
        pastTheDoubleClick();
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The wheel turned over the page while its Customize popover is open scrolls
// the page, and the popover closes rather than follow the button up out of the
// page, over the toolbar, pointing at nothing.
TEST_F(SheetsRunTest, TheWheelOverThePageClosesTheCustomizePopover)
{
    const struct {
        Navigator::Screen screen;
        const char *stack;
    } pages[] = {{Navigator::Screen::Today, "todaySections"}, {Navigator::Screen::Dashboard, "dashboardSections"}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.stack);
        QQuickItem *stack = showOn(objects, main, page.screen, QString::fromUtf8(page.stack));
        ASSERT_NE(stack, nullptr);
        QQuickItem *button = shown(stack, QStringLiteral("customizeButton"));
        ASSERT_NE(button, nullptr);
        const qreal top = stack->property("contentY").toReal();
        AppRun::click(main, button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popoverOpen(button); }, 3000));
        // Over the page's left half, away from the popover at the right.
        const QPointF over = stack->mapToScene(QPointF(stack->width() / 4, stack->height() * 2 / 3));
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(over, main->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(main, &wheel);
            QTest::qWait(20);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return stack->property("contentY").toReal() > top + 20; }, 2000))
            << "the page did not scroll";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popoverOpen(button); }, 2000)) << "the popover left its button";
        pastTheDoubleClick();
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// A Quick Search hit double-clicked out of habit opens what it found; the
// second click, which lands where the sheet was, goes nowhere: here it lands
// on the Homework page's class picker, and its list does not open. A click of
// its own after the double-click reaches the page as before.
TEST_F(SheetsRunTest, TheSecondClickOfADoubleClickOnAQuickSearchHitGoesNowhere)
{
    // At the smallest window the first hit lies over the class picker.
    main->resize(1000, 680);
    QQuickItem *picker = showOn(objects, main, Navigator::Screen::Homework, QStringLiteral("classPicker"));
    ASSERT_NE(picker, nullptr);
    QTest::qWait(500); // the page's rise into place
    const QRectF pickerArea = picker->mapRectToScene(picker->boundingRect());

    ASSERT_NE(showOn(objects, main, Navigator::Screen::Today, QStringLiteral("todayPage")), nullptr);
    ASSERT_TRUE(openSearch());
    searchField->setProperty("text", QStringLiteral("homework"));
    QQuickItem *first = firstHit();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->property("subtitle").toString(), QStringLiteral("Page"));
    const QRectF both = first->mapRectToScene(first->boundingRect()).intersected(pickerArea);
    ASSERT_FALSE(both.isEmpty()) << "the first hit does not lie over the class picker";
    const QPoint at = both.center().toPoint();

    // The second click comes once the sheet has gone and the page has come,
    // as in a double-click's time they have.
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        picker = shown(main->contentItem(), QStringLiteral("classPicker"));
        return !objects.navigator().showingSearch() && picker && picker->contains(picker->mapFromScene(at));
    }, 2000));
    EXPECT_EQ(objects.navigator().screen(), Navigator::Screen::Homework);
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(popoverOpen(picker)) << "the second click opened the class picker";

    pastTheDoubleClick();
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popoverOpen(picker); }, 2000)) << "a click of its own went nowhere";
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
