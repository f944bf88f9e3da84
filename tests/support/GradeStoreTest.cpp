/*
 * Builds a real store on top of fakes and feeds it through a queue: sync() pushes the data, and
 * the fetch service takes it off again while the store syncs.
 */
#include "GradeStoreTest.h"

#ifdef BREVANT_HAS_QML

#include "data/Credentials.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>

GradeStoreTest::GradeStoreTest()
{
    BrevantStore::Services services;
    // Each fetch uses up one entry, so one must be waiting: front() on an empty deque is
    // undefined.
    services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> {
        AppData next = portal.front();
        portal.pop_front();
        co_return next;
    };
    services.fetchSchedule = [](QString, QString, QString, QList<QDateTime>) -> QCoro::Task<QList<DaySchedule>> {
        co_return QList<DaySchedule>();
    };
    services.sleepContinuous = AppRun::sleepForever;
    store = std::make_unique<BrevantStore>(profile.profile(), keyring, clock, services);
    store->setSettings(&appSettings);
}

// The store is the last member declared and so is destroyed first, while the profile, keyring,
// clock and settings it was given still exist.
GradeStoreTest::~GradeStoreTest() = default;

QDateTime GradeStoreTest::now()
{
    return TestEnvironment::local(2025, 10, 15, 12, 0);
}

void GradeStoreTest::sync(const AppData &data)
{
    Credentials::saveAccount(profile.profile().settings(), keyring,
                             QStringLiteral("student@example.org"), QStringLiteral("secret"));
    store->useGenesis();
    portal.push_back(data);
    // A failed assertion leaves this helper, not the calling test, which runs on with the failure
    // recorded.
    ASSERT_TRUE(QCoro::waitFor(store->syncGenesis()));
}

void GradeStoreTest::check(QAbstractItemModel *list)
{
    new QAbstractItemModelTester(list, QAbstractItemModelTester::FailureReportingMode::Fatal, list);
}

#endif
