#include "AppObjects.h"
#include "ai/GeminiSettings.h"
#include "data/Credentials.h"
#include "data/GenesisError.h"
#include "data/SampleData.h"
#include "fakes/FakeGemini.h"
#include "fakes/ManualClock.h"
#include "fakes/ScriptedAuthenticator.h"
#include "settings/AppSettings.h"
#include "support/AppRun.h"
#include "support/GradeBuilders.h"
#include "support/TestEnvironment.h"
#include "support/WarningCollector.h"
#include "support/ManualWallClock.h"
#include "support/SteppedAnimations.h"
#include "support/TestProfile.h"
#include "support/WriterGate.h"
#include "util/FileIO.h"
#include "views/homework/HomeworkListModel.h"
#include "views/today/DueHomeworkModel.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace {

// The Homework and Calendar pages of the program as main() builds it, on
// Wednesday 15 October 2025 at 11:00 (Block 3, English 9).
class HomeworkRunTest : public ::testing::Test
{
protected:
    void SetUp() override { wallClock.set(TestEnvironment::local(2025, 10, 15, 11)); }
    void TearDown() override
    {
        engine.reset();
        objects.reset();
    }

    enum class Student { demo, sample, live };

    // The demo student, the sample student of a finished onboarding without an
    // account, or a signed-in student whose first sync brings `portal.fetched`.
    void start(Student student)
    {
        std::unique_ptr<Profile> profile =
            profileFolder.isEmpty() ? AppRun::gradesShownOn(wallClock) : TestProfile::make(profileFolder, wallClock);
        if (!profileFolder.isEmpty()) {
            AppRun::skipFirstRun(profile->settings());
            AppSettings::setBool(profile->settings(), AppSettings::Key::hideGrades, false);
        }
        AppObjects::Platform platform =
            AppRun::fakePlatform(student == Student::live ? portal.services() : AppRun::noPortal());
        authenticator = static_cast<ScriptedAuthenticator *>(platform.authenticator.get());
        if (geminiUrl.isValid())
            platform.geminiBaseUrl = geminiUrl;
        if (student == Student::live)
            Credentials::saveAccount(profile->settings(), *platform.keyring,
                                     QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        objects = std::make_unique<AppObjects>(std::move(platform), std::move(profile));
        if (student == Student::demo)
            ASSERT_TRUE(objects->openDemoWithoutAccount());
        engine = std::make_unique<QQmlApplicationEngine>();
        ASSERT_TRUE(objects->load(*engine));
        main = AppRun::window(*engine, QStringLiteral("mainWindow"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    QQuickItem *show(Navigator::Screen screen, const QString &page)
    {
        objects->navigator().setScreen(screen);
        QQuickItem *item = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (item = AppRun::shown(main->contentItem(), page)); }, 3000));
        return item;
    }
    QObject *model(QQuickItem *page, const char *name) { return page->findChild<QObject *>(QString::fromUtf8(name)); }
    void shoot(const QString &name) { EXPECT_TRUE(AppRun::shoot(main, name)) << name.toStdString(); }
    // Types `note` into the note field and presses Ctrl+Return; false when the field does not show.
    bool typeNote(const QString &note)
    {
        QQuickItem *field = AppRun::shown(main->contentItem(), QStringLiteral("noteField"));
        if (!field)
            return false;
        field->forceActiveFocus();
        for (const QChar c : note)
            QTest::keyClick(main, c.toLatin1());
        QTest::keyClick(main, Qt::Key_Return, Qt::ControlModifier);
        return true;
    }
    // The text of a shown item, once it shows (some fade in).
    QString text(const char *name)
    {
        QQuickItem *item = nullptr;
        // An item that never shows reads as no text.
        (void)QTest::qWaitFor([&] { return (item = AppRun::shown(main->contentItem(), QString::fromUtf8(name))); }, 1000);
        return item ? item->property("text").toString() : QString();
    }

    // The profile's folder, to start again on what a run left; none: a fresh one.
    QString profileFolder;
    AppRun::HeldPortal portal;
    // The Gemini service the program asks; none: the platform's default.
    QUrl geminiUrl;
    WarningCollector warnings;
    // The profile's clock, which every "now" of the program reads.
    ManualWallClock wallClock;
    std::unique_ptr<AppObjects> objects;
    // The objects' password checker, which answers when told to.
    ScriptedAuthenticator *authenticator = nullptr;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *main = nullptr;
};

} // namespace

TEST_F(HomeworkRunTest, HomeworkFormAndList)
{
    start(Student::demo);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    QObject *list = model(page, "homeworkList");
    ASSERT_TRUE(form && list);
    EXPECT_EQ(form->property("course").toString(), QStringLiteral("English 9"));
    shoot(QStringLiteral("homework-adding"));

    ASSERT_TRUE(typeNote(QStringLiteral("Finish lab. Read ch 5!")));
    EXPECT_EQ(text("noticeText"), QStringLiteral("Added. Check it off when you're done."));
    EXPECT_TRUE(form->property("text").toString().isEmpty());
    shoot(QStringLiteral("homework-notice"));

    // A note opened from another page.
    const HomeworkEntry english = objects->store().homeworkStore().entries().at(1);
    objects->navigator().setScreen(Navigator::Screen::Calendar);
    objects->navigator().setHomeworkFocus(english.id);
    page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    form = model(page, "homeworkForm");
    EXPECT_TRUE(form->property("editing").toBool());
    EXPECT_EQ(form->property("text").toString(), english.raw);
    // The keyboard waits in the note, after its last word.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *focused = main->activeFocusItem();
        return focused && focused->objectName() == QStringLiteral("noteField");
    }, 3000));
    QTest::keyClick(main, '!');
    EXPECT_EQ(form->property("text").toString(), english.raw + QLatin1Char('!'));
    shoot(QStringLiteral("homework-editing"));

    list = model(page, "homeworkList");
    list->setProperty("courseFilter", QStringLiteral("English 9"));
    shoot(QStringLiteral("homework-filtered"));
    list->setProperty("courseFilter", QStringLiteral("Spanish 2"));
    EXPECT_EQ(text("listEmptyText"), QStringLiteral("Nothing here."));
    objects->store().homeworkStore().setEntries({});
    EXPECT_EQ(text("listEmptyText"), QStringLiteral("No homework yet. Add what you got in class above."));
    shoot(QStringLiteral("homework-empty"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The line under the form comes with a save and goes with the next: the notes
// below move with it, through the fade, never a whole line in one frame.
TEST_F(HomeworkRunTest, TheNotesGlideWhenTheSavedLineComesAndGoes)
{
    start(Student::demo);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    QQuickItem *notes = AppRun::shown(main->contentItem(), QStringLiteral("homeworkListCard"));
    ASSERT_TRUE(form && notes);
    // Where the notes' card stands, frame by frame, until it has been still a while.
    const auto track = [&](const std::function<void()> &act) {
        QList<qreal> tops{notes->y()};
        act();
        for (int still = 0; still < 40; ++still) {
            QTest::qWait(10);
            if (notes->y() != tops.last()) {
                tops.append(notes->y());
                still = 0;
            }
        }
        return tops;
    };
    // Seen on the way at least once, strictly between where it was and where it
    // ends. The motion's clock steps by frames, so a loaded machine sees it too.
    const SteppedAnimations clock;
    const auto glides = [](const QList<qreal> &tops) {
        const qreal low = std::min(tops.first(), tops.last());
        const qreal high = std::max(tops.first(), tops.last());
        return std::any_of(tops.cbegin(), tops.cend(), [&](qreal top) { return top > low && top < high; });
    };

    form->setProperty("text", QStringLiteral("Finish lab"));
    const QList<qreal> coming = track([&] { QMetaObject::invokeMethod(form, "save"); });
    ASSERT_EQ(text("noticeText"), QStringLiteral("Added. Check it off when you're done."));
    EXPECT_GT(coming.last(), coming.first() + 20) << "the line made no room";
    EXPECT_TRUE(glides(coming)) << QDebug::toString(coming).toStdString();

    const HomeworkEntry entry = objects->store().homeworkStore().entries().first();
    QMetaObject::invokeMethod(form, "startEdit", Q_ARG(QUuid, entry.id));
    form->setProperty("text", entry.raw + QStringLiteral(" and the questions"));
    const QList<qreal> going = track([&] { QMetaObject::invokeMethod(form, "save"); });
    EXPECT_EQ(going.last(), coming.first()) << "the line's room stayed";
    EXPECT_TRUE(glides(going)) << QDebug::toString(going).toStdString();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The line under the form comes after a save and grows the page's header at
// its bottom: a page at its top still shows the form's top, and one scrolled
// part way into the form keeps it where it was, however long the list.
TEST_F(HomeworkRunTest, TheSavedLineGrowsTheFormDownward)
{
    start(Student::demo);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 20; ++i) {
        form->setProperty("text", QStringLiteral("Read chapter %1").arg(i + 1));
        QMetaObject::invokeMethod(form, "save");
    }
    auto *header = page->property("headerItem").value<QQuickItem *>();
    ASSERT_NE(header, nullptr);
    QTest::qWait(1000);
    const auto top = [&] { return page->property("originY").toReal() - page->property("topMargin").toReal(); };
    const auto headerAt = [&] { return header->mapToItem(page, QPointF(0, 0)).y(); };
    for (const qreal into : {0.0, 30.0}) {
        SCOPED_TRACE(into);
        // An edit saved takes the line away.
        const HomeworkEntry entry = objects->store().homeworkStore().entries().first();
        const qreal withLine = header->height();
        QMetaObject::invokeMethod(form, "startEdit", Q_ARG(QUuid, entry.id));
        form->setProperty("text", entry.raw + QStringLiteral(" again"));
        QMetaObject::invokeMethod(form, "save");
        ASSERT_TRUE(QTest::qWaitFor([&] { return header->height() < withLine - 20; }, 3000));
        QTest::qWait(500);
        page->setProperty("contentY", top() + into);
        const qreal shown = headerAt();
        const qreal without = header->height();
        form->setProperty("text", QStringLiteral("Finish the lab report"));
        QMetaObject::invokeMethod(form, "save");
        ASSERT_TRUE(QTest::qWaitFor([&] { return header->height() > without + 20; }, 3000));
        QTest::qWait(500);
        EXPECT_NEAR(headerAt(), shown, 0.5) << "the form moved with the line";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The window leaves writing the notes to the writer's thread. A note saved while the
// disk keeps that thread waiting is on disk once the program has quit, and the next
// start lists it.
TEST_F(HomeworkRunTest, ANoteSavedJustBeforeQuittingIsThereOnTheNextStart)
{
    profileFolder = TestEnvironment::freshFolder(QStringLiteral("profile"));
    start(Student::sample);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    ASSERT_NE(form, nullptr);
    const QString file = objects->store().homeworkStore().files().file();
    const auto listed = [](const QList<HomeworkEntry> &entries) {
        return std::any_of(entries.begin(), entries.end(),
                           [](const HomeworkEntry &e) { return e.raw == QStringLiteral("Read chapter 5"); });
    };

    WriterGate gate;
    form->setProperty("text", QStringLiteral("Read chapter 5"));
    QMetaObject::invokeMethod(form, "save");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(objects->store().homeworkStore().entries()); }, 3000));
    EXPECT_TRUE(FileIO::pendingWrite(file).has_value()) << "written on the window's thread";
    gate.releaseAfter(std::chrono::milliseconds(300));
    // Quit, in the order main() ends.
    engine.reset();
    objects.reset();
    EXPECT_EQ(FileIO::pendingWrite(file), std::nullopt) << "quitting left the note on its way";

    start(Student::sample);
    EXPECT_EQ(objects->store().homeworkStore().files().file(), file);
    EXPECT_TRUE(listed(objects->store().homeworkStore().entries()));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The notes' file cannot be written (a folder stands in its place): the page says
// the note is not saved, where "Added" would have said it was.
TEST_F(HomeworkRunTest, ANoteThatCannotBeSavedSaysSoOnThePage)
{
    profileFolder = TestEnvironment::freshFolder(QStringLiteral("profile"));
    start(Student::sample);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QDir().mkpath(objects->store().homeworkStore().files().file()));
    ASSERT_TRUE(typeNote(QStringLiteral("Read chapter 5")));
    FileIO::waitForWrites();
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("dateError") == HomeworkStore::unsavedMessage; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AppRun::shown(main->contentItem(), QStringLiteral("noticeText")); }, 3000))
        << "no \"Added\" for a note that is not on disk";
    shoot(QStringLiteral("homework-unsaved"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(HomeworkRunTest, HomeworkBusyWhileGeminiThinks)
{
    FakeGemini fake;
    ASSERT_TRUE(fake.start());
    fake.setApiKey("AIza-key");
    fake.script("gemini-3.8-flash", FakeGemini::Reply::raw({}).then(FakeGemini::Reply::End::stall));
    geminiUrl = QUrl(fake.baseUrl());
    start(Student::sample);
    GeminiSettings::saveKey(objects->keyring(), QStringLiteral("AIza-key"));
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    EXPECT_EQ(text("formHint"), QStringLiteral("Ask Brevant turns your note into clear bullet points. It never does "
                                               "the homework."));
    form->setProperty("text", QStringLiteral("pg 112 #1-15 odd"));
    QMetaObject::invokeMethod(form, "save");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requests().size() == 1; }, 5000));
    EXPECT_TRUE(form->property("loading").toBool());
    shoot(QStringLiteral("homework-busy"));

    static_cast<ManualClock &>(objects->store().clock()).advance(12s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->property("loading").toBool(); }, 5000));
    EXPECT_EQ(text("noticeText"), QStringLiteral("Couldn't reach Gemini, so Brevant made the list itself."));
    shoot(QStringLiteral("homework-gemini-failed"));
    fake.stop();
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

TEST_F(HomeworkRunTest, SyncFirstWithoutClasses)
{
    portal.fetched.studentName = QStringLiteral("Maya");
    start(Student::live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
    ASSERT_TRUE(objects->store().data().courses.isEmpty());
    ASSERT_NE(show(Navigator::Screen::Homework, QStringLiteral("homeworkPage")), nullptr);
    EXPECT_NE(AppRun::shown(main->contentItem(), QStringLiteral("syncFirst")), nullptr);
    EXPECT_EQ(AppRun::shown(main->contentItem(), QStringLiteral("homeworkFormCard")), nullptr);
    shoot(QStringLiteral("homework-sync-first"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The form that comes with the first classes while the page shows opens on one
// of them, as it does on a page opened after the sync: a note never goes into
// the list under no class.
TEST_F(HomeworkRunTest, ClassesThatComeWhileThePageShowsGiveTheFormItsClass)
{
    start(Student::live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().isLive() && !objects->store().isSyncing(); }, 3000));
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(AppRun::shown(main->contentItem(), QStringLiteral("syncFirst")), nullptr);

    portal.fetched.courses = {TestData::course(QStringLiteral("Biology")), TestData::course(QStringLiteral("Algebra II"))};
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().data().courses.size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("homeworkFormCard")); }, 3000));
    QQuickItem *picker = AppRun::shown(main->contentItem(), QStringLiteral("classPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("displayText").toString().toStdString(), "Biology");
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    shoot(QStringLiteral("homework-classes-came"));

    QObject *form = model(page, "homeworkForm");
    form->setProperty("text", QStringLiteral("read ch 4"));
    QMetaObject::invokeMethod(form, "save");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().homeworkStore().entries().size() == 1; }, 5000));
    EXPECT_EQ(objects->store().homeworkStore().entries().constFirst().course.toStdString(), "Biology");
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The class the list is filtered on leaves the courses with a sync (dropped or
// renamed by the portal): the filter stays in force, so its picker keeps naming
// it instead of reading blank over a list that still holds only that class.
TEST_F(HomeworkRunTest, AClassFilterASyncTakesOutOfTheCoursesStillNamesItsClass)
{
    portal.fetched.courses = {TestData::course(QStringLiteral("Biology")), TestData::course(QStringLiteral("Algebra II"))};
    start(Student::live);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().data().courses.size() == 2 && !objects->store().isSyncing(); }, 5000));
    const QDateTime today = TestEnvironment::local(2025, 10, 15);
    const auto note = [&today](const QString &course) {
        return HomeworkEntry{QUuid::createUuid(), course, today, today.addDays(1), QStringLiteral("Read ch 5"),
                             {QStringLiteral("Read ch 5")}, false, today};
    };
    objects->store().homeworkStore().save({note(QStringLiteral("Biology")), note(QStringLiteral("Algebra II"))});
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    auto *list = qobject_cast<HomeworkListModel *>(model(page, "homeworkList"));
    ASSERT_NE(list, nullptr);
    QQuickItem *picker = AppRun::shown(main->contentItem(), QStringLiteral("classFilter"));
    ASSERT_NE(picker, nullptr);
    list->pickClass(1);
    ASSERT_EQ(list->courseFilter().toStdString(), "Biology");
    EXPECT_EQ(picker->property("displayText").toString().toStdString(), "Biology");

    portal.fetched.courses = {TestData::course(QStringLiteral("Algebra II"))};
    QMetaObject::invokeMethod(&objects->store(), "syncNow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().data().courses.size() == 1 && !objects->store().isSyncing(); }, 5000));
    EXPECT_EQ(list->courseFilter().toStdString(), "Biology");
    EXPECT_EQ(list->rows()->count(), 1);
    EXPECT_EQ(picker->property("currentIndex").toInt(), -1);
    EXPECT_EQ(picker->property("displayText").toString().toStdString(), "Biology");
    shoot(QStringLiteral("homework-filter-class-gone"));

    list->pickClass(0);
    EXPECT_EQ(picker->property("displayText").toString().toStdString(), "All classes");
    EXPECT_EQ(list->rows()->count(), 2);
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

namespace {

// Turns the wheel (or, with `pixels`, slides two fingers on a touchpad) over
// `at` in `window`, `steps` times a notch downwards.
void scrollDown(QQuickWindow *window, QPointF at, int steps, bool pixels)
{
    const QPointF global = window->mapToGlobal(at);
    for (int step = 0; step < steps; ++step) {
        const Qt::ScrollPhase phase = !pixels ? Qt::NoScrollPhase : step == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate;
        QWheelEvent event(at, global, pixels ? QPoint(0, -30) : QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, phase, false,
                          pixels ? Qt::MouseEventSynthesizedBySystem : Qt::MouseEventNotSynthesized);
        QCoreApplication::sendEvent(window, &event);
        QTest::qWait(20);
    }
    if (pixels) {
        QWheelEvent end(at, global, QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier, Qt::ScrollEnd, false);
        QCoreApplication::sendEvent(window, &end);
    }
}

} // namespace

// The note field sits in the page that scrolls: the wheel or a touchpad's
// slide over the field (a few lines, nothing of its own to scroll) scrolls
// the page on, as it does over the rest of the form.
TEST_F(HomeworkRunTest, WheelAndTouchpadOverTheNoteFieldScrollThePage)
{
    start(Student::demo);
    ASSERT_FALSE(HasFatalFailure());
    main->resize(1000, 680);
    // Enough notes that the page is taller than the window.
    QList<HomeworkEntry> entries = objects->store().homeworkStore().entries();
    for (int copy = 0; copy < 4; ++copy) {
        HomeworkEntry more = entries.first();
        more.id = QUuid::createUuid();
        entries.append(more);
    }
    objects->store().homeworkStore().save(entries);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_TRUE(page);
    QQuickItem *note = AppRun::shown(page, QStringLiteral("noteField"));
    ASSERT_TRUE(note);
    const qreal top = page->property("contentY").toReal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->property("contentHeight").toReal() > page->height() + 150; }, 3000))
        << "the page does not scroll";
    for (bool touchpad : {false, true}) {
        SCOPED_TRACE(touchpad ? "touchpad" : "wheel");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("moving").toBool(); }, 3000));
        page->setProperty("contentY", top);
        const QPointF over = note->mapToScene(QPointF(note->width() / 2, note->height() / 2));
        scrollDown(main, over, 3, touchpad);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->property("contentY").toReal() > top + 20; }, 2000))
            << "the page stopped at the note";
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The notes' file cannot be written (a folder stands in its place): a note ticked
// off on the Today page leaves its list as done, though it comes back at the next
// start. Every page that ticks notes off says they are not saved.
TEST_F(HomeworkRunTest, ATickThatCannotBeSavedSaysSoWhereverNotesAreTicked)
{
    profileFolder = TestEnvironment::freshFolder(QStringLiteral("profile"));
    start(Student::sample);
    HomeworkStore &homework = objects->store().homeworkStore();
    const QDateTime today = TestEnvironment::local(2025, 10, 15);
    homework.save({HomeworkEntry{QUuid::createUuid(), QStringLiteral("English 9"), today.addDays(-1), today,
                                 QStringLiteral("Read ch 5"), {QStringLiteral("Read ch 5")}, false, today.addDays(-1)}});
    FileIO::waitForWrites();
    ASSERT_TRUE(QFile::remove(homework.files().file()));
    ASSERT_TRUE(QDir().mkpath(homework.files().file()));

    ASSERT_NE(show(Navigator::Screen::Today, QStringLiteral("todayPage")), nullptr);
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = AppRun::find(main->contentItem(), QStringLiteral("dueHomeworkCard"))); }, 3000));
    auto *due = card->findChild<DueHomeworkModel *>();
    ASSERT_NE(due, nullptr);
    ASSERT_EQ(due->rows()->count(), 1);
    due->rows()->toggle(0);
    FileIO::waitForWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return homework.unsaved(); }, 3000));
    EXPECT_EQ(due->rows()->count(), 0) << "the note left the list as done";

    // The card's message, once it shows.
    const auto saysUnsaved = [&](const char *cardName) {
        return QTest::qWaitFor([&] {
            QQuickItem *shownCard = AppRun::find(main->contentItem(), QString::fromUtf8(cardName));
            QQuickItem *message = shownCard ? AppRun::find(shownCard, QStringLiteral("homeworkUnsaved")) : nullptr;
            return message && message->isVisible() && message->property("text").toString() == HomeworkStore::unsavedMessage;
        }, 3000);
    };
    EXPECT_TRUE(saysUnsaved("dueHomeworkCard"));
    shoot(QStringLiteral("today-homework-unsaved"));
    ASSERT_NE(show(Navigator::Screen::Calendar, QStringLiteral("calendarPage")), nullptr);
    EXPECT_TRUE(saysUnsaved("calendarDayCard"));
    shoot(QStringLiteral("calendar-homework-unsaved"));
    objects->navigator().setOpenCourse(QStringLiteral("English 9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("coursePage")); }, 3000));
    EXPECT_TRUE(saysUnsaved("courseHomeworkCard"));
    shoot(QStringLiteral("course-homework-unsaved"));
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}

// The whole-window lock closing while a note is being written (Ctrl+Shift+L,
// or the return after an absence) takes the page with it. Once the password
// opens it again, the form is as it was, with the keyboard in the note: a new
// note keeps its class and text, an open note stays open, so saving it edits
// that note instead of adding a copy.
TEST_F(HomeworkRunTest, ANoteBeingWrittenComesBackWhenTheWholeWindowLockOpens)
{
    start(Student::demo);
    QQuickItem *page = show(Navigator::Screen::Homework, QStringLiteral("homeworkPage"));
    ASSERT_NE(page, nullptr);
    QObject *form = model(page, "homeworkForm");
    ASSERT_NE(form, nullptr);
    const int before = objects->store().homeworkStore().count();
    form->setProperty("text", QStringLiteral("Read chapter 2"));
    QMetaObject::invokeMethod(form, "save");
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects->store().homeworkStore().count() == before + 1; }, 3000));
    const QList<HomeworkEntry> &all = objects->store().homeworkStore().entries();
    const auto first = std::find_if(all.begin(), all.end(),
                                    [](const HomeworkEntry &e) { return e.raw == QStringLiteral("Read chapter 2"); });
    ASSERT_NE(first, all.end());
    const HomeworkEntry saved = *first;
    objects->settings().setLockScope(Settings::LockScope::App);

    struct Case {
        const char *what;
        std::function<void(QObject *form)> write;
        bool editing;
    };
    const Case cases[] = {
        {"a new note in another class", [](QObject *form) {
             const QStringList classes = form->property("courseNames").toStringList();
             QMetaObject::invokeMethod(form, "pickCourse", Q_ARG(QString, classes.last()));
             form->setProperty("text", QStringLiteral("Finish the lab"));
         }, false},
        {"an open note", [&](QObject *form) { QMetaObject::invokeMethod(form, "startEdit", Q_ARG(QUuid, saved.id)); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.write(form);
        QQuickItem *field = AppRun::shown(main->contentItem(), QStringLiteral("noteField"));
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        QTest::keyClick(main, Qt::Key_End, Qt::ControlModifier);
        for (const char key : QByteArrayLiteral(" and take notes"))
            if (key)
                QTest::keyClick(main, key);
        const QString typed = form->property("text").toString();
        const QString course = form->property("course").toString();
        const QDateTime given = form->property("given").toDateTime();
        ASSERT_TRUE(typed.endsWith(QStringLiteral(" and take notes"))) << typed.toStdString();

        objects->lock().lockNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return AppRun::shown(main->contentItem(), QStringLiteral("lockedView")); }, 3000));
        ASSERT_TRUE(objects->lock().authenticating());
        objects->lock().submitPassword(QString::fromLatin1(authenticator->correct));
        authenticator->answer();
        ASSERT_FALSE(objects->lock().locked());

        ASSERT_TRUE(QTest::qWaitFor([&] { return (page = AppRun::shown(main->contentItem(), QStringLiteral("homeworkPage"))); }, 3000));
        form = model(page, "homeworkForm");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->property("text").toString(), typed);
        EXPECT_EQ(form->property("course").toString(), course);
        EXPECT_EQ(form->property("given").toDateTime(), given);
        EXPECT_EQ(form->property("editing").toBool(), c.editing);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem *focused = main->activeFocusItem();
            return focused && focused->objectName() == QStringLiteral("noteField");
        }, 3000)) << "the keyboard is not back in the note";
        shoot(QStringLiteral("homework-after-lock"));

        QMetaObject::invokeMethod(form, "save");
        const QList<HomeworkEntry> &notes = objects->store().homeworkStore().entries();
        const auto stored = [&] {
            return std::find_if(notes.begin(), notes.end(), [&](const HomeworkEntry &e) { return e.raw == typed; });
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored() != notes.end(); }, 3000));
        // The first case adds the second note; the open note is saved in its own place.
        EXPECT_EQ(notes.size(), before + 2);
        EXPECT_EQ(stored()->course, course);
        EXPECT_EQ(stored()->id == saved.id, c.editing);
    }
    EXPECT_TRUE(warnings.qmlWarnings().isEmpty()) << warnings.qmlText();
}
