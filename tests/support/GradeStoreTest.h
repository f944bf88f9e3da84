#pragma once

#include "Navigator.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "models/Models.h"
#include "services/Settings.h"
#include "store/BrevantStore.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// Screen models against a store built as the app builds it, on Wed 2025-10-15
// 12:00 in New York: the sample student until a test syncs other data. The
// fake portal answers each sync with the next data handed to `sync`; schedules
// come back empty and auto-sync never fires.
class GradeStoreTest : public ::testing::Test
{
protected:
    GradeStoreTest();
    ~GradeStoreTest() override;

    static QDateTime now();

    // The store shows `data` as a sync with the portal leaves it.
    void sync(const AppData &data);

    // Hands `model` the store, the navigator and the settings, as its page does.
    template<typename Model>
    void attach(Model &model)
    {
        model.setStore(store.get());
        model.setNavigator(&navigator);
        model.setSettings(&appSettings);
    }

    // Watches every later change of `list` for the rules of item models, for the list's lifetime.
    static void check(QAbstractItemModel *list);

    // One role of every row, in order.
    template<typename T>
    static QList<T> column(const QAbstractItemModel *list, const QByteArray &role)
    {
        const int key = list->roleNames().key(role, -1);
        EXPECT_NE(key, -1) << role.constData();
        QList<T> values;
        for (int row = 0; row < list->rowCount(); ++row)
            values.append(list->data(list->index(row, 0), key).template value<T>());
        return values;
    }

    TestProfile profile{now()};
    Settings appSettings{profile.profile().settings()};
    MemorySecretStore keyring;
    ManualClock clock;
    Navigator navigator;
    std::deque<AppData> portal;
    std::unique_ptr<BrevantStore> store;
};
