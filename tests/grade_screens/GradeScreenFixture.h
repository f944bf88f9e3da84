#pragma once

#include "Navigator.h"
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/AwaitTask.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "util/Clock.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

// The grade screens' models against a store at Wed 2025-10-15 12:00 in New York:
// the sample student by default, the demo with `startDemo()`, or any data as if a
// sync had brought it with `show()`.
class GradeScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setFixedNow(now());
        BrevantStore::Services services;
        services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> { co_return next; };
        store = std::make_unique<BrevantStore>(keyring, clock, services);
    }
    void TearDown() override { Clock::setNowFunction({}); }

    static QDateTime now() { return TestEnvironment::local(2025, 10, 15, 12, 0); }

    template<typename Model>
    void attach(Model &model)
    {
        model.setStore(store.get());
        model.setNavigator(&navigator);
    }

    // The store shows `data` as a sync with the portal would leave it.
    void show(const AppData &data)
    {
        Credentials::saveAccount(keyring, QStringLiteral("maya@example.org"), QStringLiteral("secret"));
        store->useGenesis();
        next = data;
        ASSERT_TRUE(AwaitTask::run(store->syncGenesis()));
    }

    // Watches every later change of `list` for the rules of item models, for the list's lifetime.
    static void check(QAbstractItemModel *list)
    {
        new QAbstractItemModelTester(list, QAbstractItemModelTester::FailureReportingMode::Fatal, list);
    }

    // One role of every row, in order.
    template<typename T>
    static QList<T> column(QAbstractItemModel *list, const QByteArray &role)
    {
        const int key = list->roleNames().key(role, -1);
        EXPECT_NE(key, -1) << role.constData();
        QList<T> values;
        for (int row = 0; row < list->rowCount(); ++row)
            values.append(list->data(list->index(row, 0), key).template value<T>());
        return values;
    }

    static Course course(const QString &name, double average)
    {
        Course c;
        c.name = name;
        c.average = average;
        return c;
    }

    static Assignment assignment(const QString &title, const QString &courseName,
                                 AssignmentStatus status = AssignmentStatus::graded)
    {
        Assignment a;
        a.id = QUuid::createUuid();
        a.title = title;
        a.course = courseName;
        a.status = status;
        return a;
    }

    ScopedSettings settings;
    MemorySecretStore keyring;
    ManualClock clock;
    Navigator navigator;
    AppData next;
    std::unique_ptr<BrevantStore> store;
};
