#include "HomeworkScreenFixture.h"

#include "ai/GeminiSettings.h"

class HomeworkFormTest : public HomeworkScreenFixture
{
};

TEST_F(HomeworkFormTest, OpensOnTheClassUnderWayWithItsClassDays)
{
    store.startDemo();
    openPage();
    EXPECT_EQ(form->course(), QStringLiteral("English 9"));
    EXPECT_EQ(form->given(), day(10, 15));
    EXPECT_TRUE(form->hasDue());
    EXPECT_EQ(form->due(), day(10, 17));
    EXPECT_EQ(form->title(), QStringLiteral("Add homework"));
    EXPECT_EQ(form->buttonText(), QStringLiteral("Add to List"));

    form->pickCourse(QStringLiteral("Spanish 2"));
    EXPECT_EQ(form->given(), day(10, 14));
    EXPECT_EQ(form->due(), day(10, 16));
    EXPECT_EQ(form->givenText(), QStringLiteral("10/14/2025"));

    // Switched off, then a class with a next class day: on again.
    form->setHasDue(false);
    form->pickCourse(QStringLiteral("English 9"));
    EXPECT_TRUE(form->hasDue());
}

TEST_F(HomeworkFormTest, BeforeTheFirstBlockAndAClassWithoutDays)
{
    profile.clock().set(TestEnvironment::local(2025, 10, 15, 7));
    store.startDemo();
    openPage();
    EXPECT_EQ(form->course(), store.data().courses.first().name);

    // A class no known day has: today and tomorrow, the toggle as it was.
    form->setHasDue(false);
    form->pickCourse(QStringLiteral("Robotics Club"));
    EXPECT_EQ(form->given(), day(10, 15));
    EXPECT_EQ(form->due(), day(10, 16));
    EXPECT_FALSE(form->hasDue());
    EXPECT_EQ(form->courseIndex(), -1);
}

TEST_F(HomeworkFormTest, EditingCancellingAndTheHint)
{
    store.startDemo();
    GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
    openPage();
    const HomeworkEntry english = store.homeworkStore().entries().at(1);
    int focusRequests = 0;
    QObject::connect(form.get(), &HomeworkFormModel::focusNote, [&] { ++focusRequests; });
    form->startEdit(english.id);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->title(), QStringLiteral("Edit homework"));
    EXPECT_EQ(form->buttonText(), QStringLiteral("Save Changes"));
    EXPECT_EQ(form->text(), english.raw);
    EXPECT_EQ(focusRequests, 1);
    const QDateTime given = form->given();
    form->pickCourse(QStringLiteral("Spanish 2"));
    EXPECT_EQ(form->given(), given) << "an open note keeps its dates";

    form->cancelEdit();
    EXPECT_FALSE(form->isEditing());
    EXPECT_TRUE(form->text().isEmpty());
    EXPECT_EQ(form->given(), day(10, 14)) << "dates proposed for the class in the form";
    EXPECT_EQ(form->hint(), QStringLiteral("Brevant splits your note into bullet points. Add a Gemini key in Ask "
                                           "Brevant to have it tidied up even better."));

    form->setText(QStringLiteral(" \n "));
    EXPECT_FALSE(form->canSave());
}

TEST_F(HomeworkFormTest, TheHintFollowsAKeySavedWhileThePageIsOpen)
{
    openPage();
    EXPECT_TRUE(form->hint().startsWith(QStringLiteral("Brevant splits your note")));
    GeminiSettings::saveKey(keyring, QStringLiteral("AIza-key"));
    // The AI pane's notice after it saved the key.
    notices.keyChanged();
    EXPECT_EQ(form->hint(),
              QStringLiteral("Ask Brevant turns your note into clear bullet points. It never does the homework."));
}

TEST_F(HomeworkFormTest, FocusRequestsOpenTheNoteAndPickItsStatus)
{
    store.startDemo();
    const QList<HomeworkEntry> notes = store.homeworkStore().entries();
    const HomeworkEntry done = notes.at(3);
    ASSERT_TRUE(done.done);
    // A request made on another page waits for the Homework page.
    navigator.setHomeworkFocus(done.id);
    openPage();
    EXPECT_EQ(navigator.homeworkFocus(), std::nullopt);
    EXPECT_EQ(form->editing(), done.id);
    EXPECT_EQ(list->filter(), HomeworkListModel::Filter::done);

    // While the page shows, a request opens at once; an unknown id stays pending.
    navigator.setHomeworkFocus(notes.at(0).id);
    EXPECT_EQ(form->editing(), notes.at(0).id);
    EXPECT_EQ(list->filter(), HomeworkListModel::Filter::todo);
    const QUuid unknown = QUuid::createUuid();
    navigator.setHomeworkFocus(unknown);
    EXPECT_EQ(navigator.homeworkFocus(), unknown);
    EXPECT_EQ(form->editing(), notes.at(0).id);
}

TEST_F(HomeworkFormTest, ADayTypedWithoutAYearOverWinterBreak)
{
    // Homework noted before break, due the first week back in January.
    profile.clock().set(TestEnvironment::local(2025, 12, 18, 15));
    store.startDemo();
    openPage();
    EXPECT_TRUE(form->enterGiven(QStringLiteral("12/17")));
    EXPECT_EQ(form->given(), day(12, 17));
    EXPECT_TRUE(form->enterDue(QStringLiteral("1/6")));
    EXPECT_EQ(form->due(), day(1, 6, 2026));
    EXPECT_EQ(form->dueText(), QStringLiteral("1/6/2026"));
}

TEST_F(HomeworkFormTest, TypedDaysSetTheFieldsAndBadOnesSayWhy)
{
    store.startDemo();
    openPage();
    int changes = 0;
    QObject::connect(form.get(), &HomeworkFormModel::formChanged, [&] { ++changes; });

    EXPECT_TRUE(form->enterGiven(QStringLiteral("10/13/2025")));
    EXPECT_EQ(form->given(), day(10, 13));
    EXPECT_TRUE(form->enterDue(QStringLiteral("10/21")));
    EXPECT_EQ(form->due(), day(10, 21));
    EXPECT_EQ(form->dueText(), QStringLiteral("10/21/2025"));
    EXPECT_TRUE(form->errorMessage().isEmpty());

    // A bad text leaves the day as it was, says why, and still tells the field
    // to show the day it holds.
    changes = 0;
    EXPECT_FALSE(form->enterDue(QStringLiteral("13/45")));
    EXPECT_EQ(form->due(), day(10, 21));
    EXPECT_EQ(form->errorMessage(),
              QStringLiteral("\u201C13/45\u201D is not a date. Type it as month/day/year, like 10/15/2025."));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(form->enterGiven(QStringLiteral(" ")));
    EXPECT_EQ(form->errorMessage(), QStringLiteral("Type a date as month/day/year, like 10/15/2025."));
    EXPECT_EQ(form->given(), day(10, 13));

    // A long paste is quoted by its start, cut between characters, so the
    // message stays a line or two under the fields.
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        QString typed;
        QString quoted;
    } pastes[] = {
        {QStringLiteral("12/") + QString(20000, QLatin1Char('1')),
         QStringLiteral("12/") + QString(21, QLatin1Char('1')) + QChar(0x2026)},
        {emoji.repeated(30), emoji.repeated(24) + QChar(0x2026)},
        {QString(24, QLatin1Char('9')), QString(24, QLatin1Char('9'))},
    };
    for (const auto &paste : pastes) {
        EXPECT_FALSE(form->enterGiven(paste.typed));
        EXPECT_EQ(form->errorMessage(), QStringLiteral("\u201C") + paste.quoted
                                            + QStringLiteral("\u201D is not a date. Type it as month/day/year, like 10/15/2025."));
    }
    EXPECT_EQ(form->given(), day(10, 13));

    // A good day, a step or leaving the note clears the message.
    EXPECT_TRUE(form->enterGiven(QStringLiteral("10/14/2025")));
    EXPECT_TRUE(form->errorMessage().isEmpty());
    form->enterGiven(QStringLiteral("soon"));
    form->stepGiven(1);
    EXPECT_TRUE(form->errorMessage().isEmpty());
    EXPECT_EQ(form->given(), day(10, 15));

    // Without a due day the Due field takes nothing.
    form->setHasDue(false);
    EXPECT_FALSE(form->enterDue(QStringLiteral("10/30/2025")));
    EXPECT_EQ(form->due(), day(10, 21));
    EXPECT_TRUE(form->errorMessage().isEmpty());

    // The typed days are what a save stores.
    form->setHasDue(true);
    form->enterDue(QStringLiteral("2025-10-30"));
    EXPECT_EQ(form->form().due, day(10, 30));
    EXPECT_EQ(form->form().given, day(10, 15));
}

// A day typed that is no date leaves its message until the fields change. A
// save and a class picked while adding propose both days anew, and take the
// message about the typed day with them; a class picked for an open note keeps
// its days and the message.
TEST_F(HomeworkFormTest, DaysProposedAnewTakeAStaleDateMessageAway)
{
    store.startDemo();
    openPage();
    const QStringList names = form->courseNames();
    ASSERT_GE(names.size(), 2);

    EXPECT_FALSE(form->enterDue(QStringLiteral("13/45")));
    ASSERT_FALSE(form->errorMessage().isEmpty());
    form->setText(QStringLiteral("read ch 4"));
    form->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->text().isEmpty(); }, 3000));
    EXPECT_TRUE(form->errorMessage().isEmpty()) << "after a save";

    EXPECT_FALSE(form->enterGiven(QStringLiteral("soon")));
    form->pickCourse(names.at(names.indexOf(form->course()) == 0 ? 1 : 0));
    EXPECT_TRUE(form->errorMessage().isEmpty()) << "after a class picked while adding";

    form->startEdit(store.homeworkStore().entries().first().id);
    EXPECT_FALSE(form->enterGiven(QStringLiteral("soon")));
    form->pickCourse(names.at(names.indexOf(form->course()) == 0 ? 1 : 0));
    EXPECT_FALSE(form->errorMessage().isEmpty()) << "an open note keeps its days";
}
