// What a write asks of the window's thread. The window remembers the screen it shows
// in the settings file (Settings::rememberScreen) on its own thread, inside the switch's
// first frame; the end of a sync saves the bell schedule the same way. A ticked homework
// note rewrites the account's notes, an answer of Ask Brevant saves its chat, and a sync
// with "save diagnostics" on keeps every page it fetched. Times each call as the window's thread pays for it, every call a
// change (/0), and the same call waited on until the file is on disk (/1): the flushes
// of the file and its folder, which the writer's thread pays instead.
//
//   build-test/bench/bench_settings_write_bench
#include "BenchmarkMain.h"
#include "ai/ChatStore.h"
#include "data/Homework.h"
#include "services/Settings.h"
#include "settings/AppSettings.h"
#include "settings/Diagnostics.h"
#include "support/TestEnvironment.h"
#include "support/TestProfile.h"
#include "util/FileIO.h"

namespace {

void rememberScreen(benchmark::State &state)
{
    const bool untilOnDisk = state.range(0) != 0;
    AppSettingsStore store(TestEnvironment::freshFolder("settings-bench") + QStringLiteral("/settings.json"));
    Settings settings(store);
    bool dashboard = false;
    for (auto _ : state) {
        dashboard = !dashboard;
        settings.rememberScreen(dashboard ? QStringLiteral("dashboard") : QStringLiteral("courses"));
        if (untilOnDisk)
            FileIO::waitForWrites();
    }
}
BENCHMARK(rememberScreen)->ArgName("untilOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first of forty notes ticked off and on in turn.
void tickHomework(benchmark::State &state)
{
    const bool untilOnDisk = state.range(0) != 0;
    TestProfile profile;
    const Homework homework(profile.profile());
    const QDateTime day = TestEnvironment::local(2025, 10, 15);
    QList<HomeworkEntry> notes;
    for (int i = 0; i < 40; ++i)
        notes.append({QUuid::createUuid(), QStringLiteral("English 9"), day, day.addDays(2),
                      QStringLiteral("Read chapter %1 and answer the questions").arg(i), {QStringLiteral("Read")},
                      false, day});
    for (auto _ : state) {
        notes.first().done = !notes.first().done;
        homework.save(notes, day);
        if (untilOnDisk)
            FileIO::waitForWrites();
    }
}
BENCHMARK(tickHomework)->ArgName("untilOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An answer's chat of twenty turns saved, as every answer saves it.
void saveAnsweredChat(benchmark::State &state)
{
    const bool untilOnDisk = state.range(0) != 0;
    TestProfile profile;
    const ChatStore chats(profile.profile());
    SavedChat chat;
    chat.id = QUuid::createUuid();
    chat.mode = QStringLiteral("grades");
    chat.title = QStringLiteral("How am I doing?");
    chat.created = chat.updated = TestEnvironment::local(2025, 10, 15, 16);
    for (int i = 0; i < 20; ++i)
        chat.turns.append({QUuid::createUuid(), i % 2 ? ChatTurn::Role::model : ChatTurn::Role::user,
                           QStringLiteral("Your English 9 average is 91.4%, up from 89.8% last week. ").repeated(8),
                           {}});
    for (auto _ : state) {
        chat.updated = chat.updated.addSecs(1);
        chats.save(chat);
        if (untilOnDisk)
            FileIO::waitForWrites();
    }
    FileIO::waitForWrites();
}
BENCHMARK(saveAnsweredChat)->ArgName("untilOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One fetched page of a megabyte kept in the diagnostics folder, as a sync keeps each.
void keepFetchedPage(benchmark::State &state)
{
    const bool untilOnDisk = state.range(0) != 0;
    TestProfile profile;
    AppSettings::setBool(profile.profile().settings(), AppSettings::Key::saveDiagnostics, true);
    const QString page = QStringLiteral("<tr><td>Quiz</td><td>18/20</td></tr>\n").repeated(1 << 15);
    int n = 0;
    for (auto _ : state) {
        Diagnostics::write(profile.profile().settings(), profile.profile().diagnosticsFolder(), page,
                           QStringLiteral("course_%1.html").arg(++n % 12));
        if (untilOnDisk)
            FileIO::waitForWrites();
    }
    FileIO::waitForWrites();
}
BENCHMARK(keepFetchedPage)->ArgName("untilOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
