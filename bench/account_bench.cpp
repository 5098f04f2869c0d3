#include "account/session/backend_installer.h"
#include "account/session/user_service_adapter.h"
#include "bench/pace.h"
#include "bench/process_memory.h"
#include "foundation/signin/redirect.h"
#include "foundation/storage/memory_data_storage.h"
#include "tests/account/account_host.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/support/local_services.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace Account {
namespace {

using Glimmerax::Bench::Memory;
using Glimmerax::Bench::Pace;
using Glimmerax::Platform::HeadlessSession;

struct RecordingBrowser : Brimlo::Browser::IBrowser {
    void OpenURL(const std::string& url, bool, bool) override { opened = url; }
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    std::string opened;
};

/// The account host's services of one run, bound by its installer over the local services.
struct Host {
    Host(Yarv::Persistence::IFullDataStorage& storage, const Glimmerax::ServiceSettings& services)
    {
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        installer.loginAccessMode = LoginModeFor(services);
        installer.settings = BackendSettingsFromServices(services);
        installer.oAuthManagerOptions = {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0},
                                         .signInTimeLimit = 120,
                                         .browser = browser};
        installer.Install(*container);
        Testing::InstallAroundTheSession(*container);
        container->Initialize();
        container->Resolve<IUserTypeManager>().SetUserType(UserType::Teacher);
    }
    ~Host() { container->Dispose(); }

    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

/// From the moment the browser brings the redirect to the loopback listener to the moment the session knows who
/// signed in: the code exchange and the user backend's record, on loopback. The person's steps in the browser before
/// are not timed. The frames run one after the other, a millisecond of the game's time each, or at the desktop's
/// pace, each answer taken up as it comes.
void SignInFromRedirectToUser(benchmark::State& state, Pace pace)
{
    HeadlessSession session{{.answers = Glimmerax::Bench::AnswersFor(pace)}};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    Yarv::Persistence::MemoryDataStorage storage;
    const double before = Memory("VmRSS:");
    double added = 0;
    constexpr std::chrono::milliseconds LongFrame{50};
    long frames = 0;
    long longFrames = 0;
    std::chrono::nanoseconds longest{};
    bool measuring = false;
    const auto watching = session.frameTook.Subscribe([&](std::chrono::nanoseconds took) {
        if (!measuring)
            return;
        ++frames;
        longest = std::max(longest, took);
        longFrames += took > LongFrame ? 1 : 0;
    });
    for (auto _ : state) {
        state.PauseTiming();
        Host host{storage, services};
        auto& login = host.container->Resolve<LoginAccess::LoginAccessController>();
        const auto signedIn = login.Login({});
        Testing::PlainBrowser person{session};
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(host.browser->opened));
        const auto redirect = person.SignIn(host.browser->opened, Engine::FindField(query, "redirect_uri").value_or(""),
                                            "ada", "counting-stars");
        measuring = true;
        state.ResumeTiming();
        person.Send({.url = redirect});
        if (pace == Pace::BackToBack) {
            while (!signedIn.IsDone()) {
                session.Step(0.001);
                std::this_thread::sleep_for(std::chrono::microseconds{100});
            }
        } else {
            Glimmerax::Bench::StepUntil(session, [&] { return signedIn.IsDone(); }, pace);
        }
        state.PauseTiming();
        measuring = false;
        if (!signedIn.IsDone() || !signedIn.Result())
            state.SkipWithError("nobody signed in");
        added = std::max(added, Memory("VmRSS:") - before);
        session.Await(login.Logout({}, false));
        state.ResumeTiming();
    }
    state.counters["host_services_MiB"] = added;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_over_50ms"] = static_cast<double>(longFrames);
    state.counters["longest_frame_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK_CAPTURE(SignInFromRedirectToUser, BackToBack, Pace::BackToBack)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK_CAPTURE(SignInFromRedirectToUser, DesktopPace, Pace::Desktop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

} // namespace
} // namespace Account

BENCHMARK_MAIN();
