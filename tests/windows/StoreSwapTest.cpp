/*
 * Runs one check over a table of screen models: after a second store is handed in, signals of the
 * first must not make the model emit, and signals of the second must. The stores are made to
 * announce themselves through Qt's meta-object data, and a recorder listens to the model in the
 * same way, so neither side names a particular signal. Each table entry carries a factory, which
 * gives each case a model of its own.
 */
#include "fakes/ManualClock.h"
#include "fakes/MemorySecretStore.h"
#include "support/AppRun.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "views/assignments/AssignmentsModel.h"
#include "views/assistant/AssistantModel.h"
#include "views/calendar/CalendarModel.h"
#include "views/course/CourseAssignmentsModel.h"
#include "views/course/CourseDetailModel.h"
#include "views/course/CourseHomeworkModel.h"
#include "views/course/WhatDoINeedModel.h"
#include "views/courses/CoursesModel.h"
#include "views/dashboard/ComingUpModel.h"
#include "views/dashboard/CourseTrendModel.h"
#include "views/dashboard/DashboardModel.h"
#include "views/dashboard/GoalsModel.h"
#include "views/dashboard/WeeklyRecapModel.h"
#include "views/feedback/FeedbackModel.h"
#include "views/history/HistoryModel.h"
#include "views/homework/HomeworkFormModel.h"
#include "views/homework/HomeworkListModel.h"
#include "views/report/ReportModel.h"
#include "views/settings/AboutPaneModel.h"
#include "views/settings/AccountPaneModel.h"
#include "views/settings/AiPaneModel.h"
#include "views/settings/AppearancePaneModel.h"
#include "views/settings/ChatsPaneModel.h"
#include "views/settings/EraseModel.h"
#include "views/settings/GradesPaneModel.h"
#include "views/settings/NotificationsPaneModel.h"
#include "views/settings/PrivacyPaneModel.h"
#include "views/settings/SyncPaneModel.h"
#include "views/settings/TodayPaneModel.h"
#include "views/simulator/SimulatorModel.h"
#include "views/today/DueHomeworkModel.h"
#include "views/today/TodayModel.h"
#include "views/welcome/WelcomeModel.h"
#include "views/window/WindowModel.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Emits every signal without arguments of `object`: whatever it can announce.
void announceEverything(QObject &object)
{
    const QMetaObject *meta = object.metaObject();
    // Method indexes continue from the base class, so starting at QObject's own count skips the
    // signals each object inherits from it, such as destroyed().
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals with parameters are left out because there are no values to send with them. The
        // direct connection emits the signal before invoke() returns, so the caller can read the
        // outcome at once.
        if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0)
            method.invoke(&object, Qt::DirectConnection);
    }
}

// Records every signal `object` emits of its own (not QObject's).
class EverySignal
{
public:
    // Attaches one spy to each signal, with or without parameters. Emissions from before this
    // point are not recorded, so create it after the set-up calls whose signals should not count.
    explicit EverySignal(QObject &object)
    {
        const QMetaObject *meta = object.metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.push_back(std::make_unique<QSignalSpy>(&object, method));
        }
    }
    // The names of the signals emitted since the last call.
    QStringList takeEmitted()
    {
        QStringList names;
        for (const auto &spy : m_spies) {
            // A signal gives one name however often it fired, in the order the spies were attached
            // and not the order of emission.
            if (!spy->isEmpty())
                names << QString::fromLatin1(spy->signal());
            // Clearing here lets the next call report only what came after this one.
            spy->clear();
        }
        return names;
    }

private:
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The test parameter is a name and a way to make the model, not the model itself: gtest copies
// parameters, and a QObject cannot be copied.
struct ScreenModel {
    const char *name;
    std::function<std::unique_ptr<ViewModel>()> make;
};

// gtest names the case by the model's name; this keeps its listing readable too.
void PrintTo(const ScreenModel &model, std::ostream *out)
{
    *out << model.name;
}

template <typename Model>
ScreenModel screen(const char *name)
{
    // The model is made when a test calls the lambda, not while the table is being initialised,
    // which happens before the tests run.
    return {name, [] { return std::make_unique<Model>(); }};
}

// Filled in by hand: a new screen model is tested once it has a line here. The names become part
// of the test names, so they have to be unique and consist of characters gtest accepts there.
const ScreenModel screenModels[] = {
    screen<AssignmentsModel>("AssignmentsModel"),
    screen<AssistantModel>("AssistantModel"),
    screen<CalendarModel>("CalendarModel"),
    screen<CourseAssignmentsModel>("CourseAssignmentsModel"),
    screen<CourseDetailModel>("CourseDetailModel"),
    screen<CourseHomeworkModel>("CourseHomeworkModel"),
    screen<WhatDoINeedModel>("WhatDoINeedModel"),
    screen<CoursesModel>("CoursesModel"),
    screen<ComingUpModel>("ComingUpModel"),
    screen<CourseTrendModel>("CourseTrendModel"),
    screen<DashboardModel>("DashboardModel"),
    screen<GoalsModel>("GoalsModel"),
    screen<WeeklyRecapModel>("WeeklyRecapModel"),
    screen<FeedbackModel>("FeedbackModel"),
    screen<HistoryModel>("HistoryModel"),
    screen<HomeworkFormModel>("HomeworkFormModel"),
    screen<HomeworkListModel>("HomeworkListModel"),
    screen<ReportModel>("ReportModel"),
    screen<AboutPaneModel>("AboutPaneModel"),
    screen<AccountPaneModel>("AccountPaneModel"),
    screen<AiPaneModel>("AiPaneModel"),
    screen<AppearancePaneModel>("AppearancePaneModel"),
    screen<ChatsPaneModel>("ChatsPaneModel"),
    screen<EraseModel>("EraseModel"),
    screen<GradesPaneModel>("GradesPaneModel"),
    screen<NotificationsPaneModel>("NotificationsPaneModel"),
    screen<PrivacyPaneModel>("PrivacyPaneModel"),
    screen<SyncPaneModel>("SyncPaneModel"),
    screen<TodayPaneModel>("TodayPaneModel"),
    screen<SimulatorModel>("SimulatorModel"),
    screen<DueHomeworkModel>("DueHomeworkModel"),
    screen<TodayModel>("TodayModel"),
    screen<WelcomeModel>("WelcomeModel"),
    screen<WindowModel>("WindowModel"),
};

class StoreSwapTest : public ::testing::TestWithParam<ScreenModel>
{
protected:
    // Pins the first profile's clock, so that what reads the date from it does not depend on the
    // day of the run.
    StoreSwapTest() { profile.clock().set(TestEnvironment::local(2026, 10, 14, 10, 0)); }

    // The store itself and the objects of its own that screens follow.
    static void announceEverythingOf(BrevantStore &store)
    {
        // The homework list and the schedule browser are objects with signals of their own, which
        // the store's meta-object does not list, so they are announced one by one.
        announceEverything(store);
        announceEverything(store.homeworkStore());
        announceEverything(store.scheduleBrowser());
    }

    TestProfile profile;
    TestProfile otherProfile;
    Settings settings{profile.profile().settings()};
    MemorySecretStore keyring;
    ManualClock clock;
    // The stores differ in their profile and share the keyring and the clock. They take references
    // to members declared above, so keep them below those.
    BrevantStore first{profile.profile(), keyring, clock, AppRun::noPortal()};
    BrevantStore second{otherProfile.profile(), keyring, clock, AppRun::noPortal()};
    Navigator navigator;
};

} // namespace

// A screen's model follows the store it was handed last and no other: once
// another takes its place, nothing the old one announces (nor its homework
// list or schedule browser) reaches the model, while the new one's does.
TEST_P(StoreSwapTest, SwappedOutStoreNoLongerReachesTheModel)
{
    // Local to the test, so the model goes away before the stores, settings and navigator of the
    // fixture that it was given.
    const std::unique_ptr<ViewModel> model = GetParam().make();
    model->setSettings(&settings);
    model->setNavigator(&navigator);
    model->setStore(&first);
    // The second store replaces the first directly, with no null store in between, so setStore()
    // itself has to let go of the old one.
    model->setStore(&second);
    // Recording starts after the swap, so signals caused by the setters do not count as coming
    // from the old store.
    EverySignal emitted(*model);

    announceEverythingOf(first);
    EXPECT_EQ(emitted.takeEmitted(), QStringList()) << "the old store still reaches the model";

    // The counterpart to the check above: a model that follows no store at all would pass that
    // one.
    announceEverythingOf(second);
    EXPECT_FALSE(emitted.takeEmitted().isEmpty()) << "the new store does not reach the model";
}

INSTANTIATE_TEST_SUITE_P(ScreenModels, StoreSwapTest, ::testing::ValuesIn(screenModels),
                         [](const ::testing::TestParamInfo<ScreenModel> &info) {
                             // Names each case after its model, so a failure ends in "/TodayModel"
                             // rather than in an index.
                             return std::string(info.param.name);
                         });
