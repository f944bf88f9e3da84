#pragma once

#include "Navigator.h"
#include "data/Credentials.h"
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "store/BrevantStore.h"
#include "support/AppRun.h"
#include "support/ScopedSettings.h"
#include "support/TestEnvironment.h"
#include "util/Clock.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

// The course page's models run on a store as the app builds it: the sample
// student as of Wed 2025-10-15 12:00 in New York, or data a fake portal hands
// over in one sync.
class CourseFixture : public ::testing::Test
{
protected:
    CourseFixture()
    {
        Clock::setFixedNow(now());
        BrevantStore::Services services = AppRun::noPortal();
        services.fetchAppData = [this](QString, QString, QString) -> QCoro::Task<AppData> {
            co_return portal;
        };
        store = std::make_unique<BrevantStore>(keyring, clock, services);
    }
    ~CourseFixture() override { Clock::setNowFunction({}); }

    static QDateTime now() { return TestEnvironment::local(2025, 10, 15, 12, 0); }

    // Replaces the store's data with `data`, as a sync with the portal does.
    void load(const AppData &data)
    {
        portal = data;
        Credentials::saveAccount(keyring, QStringLiteral("student@example.org"), QStringLiteral("secret"));
        store->useGenesis();
        ASSERT_TRUE(QCoro::waitFor(store->syncGenesis()));
    }

    static Course course(const QString &name, QMap<QString, double> categories = {})
    {
        Course c;
        c.name = name;
        c.average = 90;
        c.categories = std::move(categories);
        return c;
    }

    static Assignment assignment(const QString &course, const QString &title, AssignmentStatus status,
                                 std::optional<double> earned, std::optional<double> possible,
                                 std::optional<QString> due = std::nullopt, const QString &category = {})
    {
        Assignment a;
        a.id = QUuid::createUuid();
        a.course = course;
        a.title = title;
        a.status = status;
        a.pointsEarned = earned;
        a.pointsPossible = possible;
        a.due = std::move(due);
        a.category = category;
        return a;
    }

    ScopedSettings settings;
    AppData portal;
    MemorySecretStore keyring;
    ManualClock clock;
    std::unique_ptr<BrevantStore> store;
    Navigator navigator;
};
