#include "PortalTestSupport.h"

#include "ai/AccountKey.h"
#include "data/GenesisClient.h"
#include "data/History.h"
#include "data/ScheduleCache.h"
#include "support/TestEnvironment.h"
#include "util/FileIO.h"

#include <QFile>
#include <QMap>

// A whole sync against a portal that stalls, trickles or floods. These live with
// the portal tests so that the sanitizer build of scripts/test runs them: a reply
// deleted inside its own signal shows up there as a use after free.
namespace {

class SyncLimitsTest : public FakePortalSyncTest
{
};

// Short limits, so that a stalled page costs a fraction of a second.
GenesisLimits quickLimits()
{
    GenesisLimits limits;
    limits.requestDelay = std::chrono::milliseconds(0);
    limits.idle = std::chrono::milliseconds(300);
    limits.signInIdle = std::chrono::milliseconds(300);
    limits.deadline = std::chrono::seconds(3);
    limits.maxResponseBytes = 256 * 1024;
    return limits;
}

} // namespace

TEST_F(SyncLimitsTest, StalledPageEndsTheSyncWithoutACrash)
{
    sync();
    portal.setScenario({.gradeSet = 2});
    const auto before = storedFiles();
    const GenesisError timedOut = GenesisError::network("Request failed: The request timed out.");
    struct Case {
        std::string page;
        std::optional<GenesisError> expected; // nothing: the page is skipped and the sync goes on
    };
    const QList<Case> cases = {
        {"home", timedOut},
        {"signin", GenesisError::network("Could not reach Genesis: The request timed out.")},
        {"grading", timedOut},
        {"assignments", timedOut},
        {"weeklysummary", std::nullopt},
        {"coursesummary", std::nullopt},
        {"bell", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        FakeGenesis::Scenario scenario{.gradeSet = 2};
        scenario.stallOn = c.page;
        portal.setScenario(scenario);
        auto fetch = Genesis::fetchAppData(student.profile(), portal.host(), username(), password(), {}, quickLimits());
        if (c.expected) {
            EXPECT_EQ(errorOf(std::move(fetch)), *c.expected);
            EXPECT_EQ(storedFiles(), before);
        } else {
            const AppData data = AwaitTask::run(std::move(fetch));
            EXPECT_FALSE(data.courses.isEmpty());
        }
    }
}

TEST_F(SyncLimitsTest, LimitsEndTheSyncAndLeaveTheFilesAlone)
{
    sync();
    const auto before = storedFiles();
    struct Case {
        const char *name;
        FakeGenesis::Scenario scenario;
        GenesisError expected;
    };
    const GenesisError tooLarge = GenesisError::network("Genesis sent a page larger than 256 KB: the sync was stopped.");
    const QList<Case> cases = {
        // One byte every 100 ms never trips the idle time-out; the deadline ends it.
        {"trickling bell page", {.gradeSet = 2, .trickleOn = "bell"},
         GenesisError::network("Genesis took too long to answer: the sync was stopped after 3 seconds.")},
        {"huge grading page", {.gradeSet = 2, .hugeOn = "grading", .hugeBytes = 1 << 20}, tooLarge},
        {"huge chunked course page", {.gradeSet = 2, .hugeOn = "coursesummary", .hugeBytes = 1 << 20, .hugeChunked = true},
         tooLarge},
        {"gzip page cut short", {.gradeSet = 2, .gzipCutOn = "assignments"},
         GenesisError::network("Request failed: The page arrived in an encoding that was not asked for.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        portal.setScenario(c.scenario);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(errorOf(Genesis::fetchAppData(student.profile(), portal.host(), username(), password(), {},
                                                quickLimits())),
                  c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
        EXPECT_EQ(storedFiles(), before);
    }
}
