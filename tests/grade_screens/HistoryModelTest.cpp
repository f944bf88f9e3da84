#include "support/GradeStoreTest.h"

#include "views/history/HistoryModel.h"
#include "design/ViewTint.h"

namespace {

class HistoryModelTest : public GradeStoreTest
{
protected:
    static ChangeEvent event(const QString &title)
    {
        return {QUuid::createUuid(), title, QStringLiteral("Today, 9:00 AM"), QStringLiteral("star.fill"), Tint::green};
    }

    HistoryModel model;
};

} // namespace

TEST_F(HistoryModelTest, EveryEntryOfTheFeedInOrder)
{
    check(model.entries());
    attach(model);
    EXPECT_FALSE(model.empty());
    EXPECT_EQ(model.entries()->rowCount(), 4);
    EXPECT_EQ(column<bool>(model.entries(), "divider"), (QList<bool>{true, true, true, false}));
    EXPECT_TRUE(model.intro().endsWith(QStringLiteral("stored on this computer.")));

    AppData data;
    data.changes = {event(QStringLiteral("Newest")), event(QStringLiteral("Middle")), event(QStringLiteral("Oldest"))};
    sync(data);
    EXPECT_EQ(column<QString>(model.entries(), "title"), (QList<QString>{"Newest", "Middle", "Oldest"}));
    EXPECT_EQ(column<bool>(model.entries(), "divider"), (QList<bool>{true, true, false}));
    const ChangeEventRow first = model.entries()->rows().first();
    EXPECT_EQ(first.timestamp + "|" + first.symbol, QStringLiteral("Today, 9:00 AM|star.fill"));
    EXPECT_EQ(first.tint, ViewTint::Green);
    // QML reads the tint as the enum it compares with Tint.Green, not as a name.
    const QVariant tint = model.entries()->data(model.entries()->index(0), ChangeEventList::TintRole);
    EXPECT_EQ(tint.metaType(), QMetaType::fromType<ViewTint::Value>());
    EXPECT_EQ(tint.value<ViewTint::Value>(), ViewTint::Green);

    data.changes = {event(QStringLiteral("Only"))};
    sync(data);
    EXPECT_EQ(column<bool>(model.entries(), "divider"), (QList<bool>{false}));

    sync(AppData());
    EXPECT_TRUE(model.empty());
    EXPECT_EQ(model.entries()->rowCount(), 0);
}

// The page draws its data as placeholders while the store syncs, following
// the model: it must hear the sync start and end, and a store set mid-sync.
TEST_F(HistoryModelTest, IsSyncingFollowsTheStoresSync)
{
    QList<bool> heard;
    QObject::connect(&model, &ViewModel::isSyncingChanged, [&] { heard.append(model.isSyncing()); });
    EXPECT_FALSE(model.isSyncing()) << "no store yet";
    attach(model);
    EXPECT_TRUE(heard.isEmpty()) << "a store that is not syncing changes nothing";

    sync(AppData());
    EXPECT_EQ(heard, (QList<bool>{true, false}));

    // A model handed a store already syncing shows it at once.
    HistoryModel late;
    QList<bool> lateHeard;
    QObject::connect(&late, &ViewModel::isSyncingChanged, [&] { lateHeard.append(late.isSyncing()); });
    QObject::connect(store.get(), &BrevantStore::isSyncingChanged, &late, [&] {
        if (store->isSyncing() && !late.store())
            late.setStore(store.get());
    });
    sync(AppData());
    EXPECT_EQ(lateHeard, (QList<bool>{true, false}));
}

// A sync whose history could not be written says so above the feed, and the next one
// that could clears it, even when it brings the very same feed.
TEST_F(HistoryModelTest, ASyncTheHistoryCouldNotKeepSaysSo)
{
    attach(model);
    EXPECT_EQ(model.unsavedMessage(), QString());
    int heard = 0;
    QObject::connect(&model, &HistoryModel::unsavedMessageChanged, [&] { ++heard; });

    AppData data;
    data.changes = {event(QStringLiteral("First Genesis sync — baseline recorded"))};
    data.historyUnsaved = true;
    sync(data);
    EXPECT_EQ(model.unsavedMessage(), ChangeEventList::unsavedMessage);
    EXPECT_TRUE(model.unsavedMessage().startsWith(QStringLiteral("Couldn't save this sync in your grade history")));
    EXPECT_EQ(heard, 1);

    data.historyUnsaved = false;
    sync(data);
    EXPECT_EQ(model.unsavedMessage(), QString());
    EXPECT_EQ(heard, 2);
}
