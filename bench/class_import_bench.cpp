#include "bench/pace.h"
#include "tests/account/profiles/services_host.h"
#include "tests/support/local_services.h"
#include "tests/support/real_time.h"

#include <benchmark/benchmark.h>

namespace Account::Profiles {
namespace {

using Glimmerax::Platform::HeadlessSession;
using namespace Testing;

int RequestCount(HeadlessSession& session, const std::string& backend)
{
    return static_cast<int>(StandInRequests(session, backend).size());
}

/// A teacher imports all 30 students of a class at once, from the pick in the import view to the end of the run:
/// for each student, the list of classes and the student record at the user backend, a profile token, and the looks
/// at and writes of the two blobs, all on loopback. The frames of the run are counted by how long each took. The
/// argument is the device's room for profiles: at 20, the import stops at the twentieth with the word that the device
/// is full.
void BM_ImportAClassOfThirty(benchmark::State& state)
{
    const int capacity = static_cast<int>(state.range(0));
    HeadlessSession session;
    session.networkPace = std::chrono::microseconds{0};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    Teacher teacher;
    teacher.token = Glimmerax::Testing::LocalServices::AccessToken("bram", "thirty-pupils");
    Glimmerax::Bench::FlowFrames frames;
    bool measuring = false;
    const auto watching = session.frameTook.Subscribe([&](std::chrono::nanoseconds took) {
        if (measuring)
            frames.Add(took);
    });
    int requests = 0;
    std::size_t imported = 0;
    std::size_t fullDialogs = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        Device device{teacher, services, [capacity](ProfileOnlineManagerInstaller& profiles) {
                          profiles.settings.profileCapacity = capacity;
                      }};
        NoDialogs dialogs;
        View view;
        auto& manager = device.container->Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
        ProfileImportController import{device.container->Resolve<Backend::IGroupService>(),
                                       dialogs,
                                       manager,
                                       [] { return std::string{"en-US"}; },
                                       nullptr,
                                       *device.avatars,
                                       view,
                                       [] { return ProfileImportController::Texts{}; }};
        AwaitInRealTime(session, import.LaunchImportView());
        const int before = RequestCount(session, services.backendUrl);
        const auto picked = view.students;
        bool done = false;
        const auto told = import.OnProfileImport().Subscribe([&] { done = true; });
        measuring = true;
        state.ResumeTiming();
        view.picked.Raise(picked);
        constexpr int ImportSeconds = 120;
        const bool finished = Glimmerax::Testing::StepInRealTime(
            session, [&] { return done; }, ImportSeconds, HeadlessSession::FrameLength);
        state.PauseTiming();
        measuring = false;
        requests = RequestCount(session, services.backendUrl) - before;
        imported = manager.All().size();
        const std::size_t room = std::min(picked.size(), static_cast<std::size_t>(capacity));
        fullDialogs = dialogs.shown.size();
        if (!finished)
            state.SkipWithError("the import did not end in two minutes");
        else if (imported != room || fullDialogs != (room < picked.size() ? 1u : 0u))
            state.SkipWithError("the import did not fill the room it had, or said so more than once");
        for (const auto& profile : std::vector{manager.All()})
            AwaitInRealTime(session, manager.SynchronizedRemove(profile));
        state.ResumeTiming();
    }
    state.counters["students"] = static_cast<double>(imported);
    state.counters["full_dialogs"] = static_cast<double>(fullDialogs);
    state.counters["requests"] = requests;
    frames.Report(state);
}
BENCHMARK(BM_ImportAClassOfThirty)
    ->ArgName("capacity")
    ->Arg(40)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
} // namespace Account::Profiles
