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

namespace Account {
namespace {

using Glimmerax::Bench::Memory;
using Glimmerax::Bench::Pace;
using Glimmerax::Platform::HeadlessSession;

using Testing::ServicesHost;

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
    Glimmerax::Bench::FlowFrames frames;
    bool measuring = false;
    const auto watching = session.frameTook.Subscribe([&](std::chrono::nanoseconds took) {
        if (measuring)
            frames.Add(took);
    });
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        ServicesHost host{storage, services, UserType::Teacher};
        auto& login = host.container->Resolve<LoginAccess::LoginAccessController>();
        const auto signedIn = login.Login({});
        Testing::PlainBrowser person{session};
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(host.browser->opened.back()));
        const auto redirect =
            person.SignIn(host.browser->opened.back(), Engine::FindField(query, "redirect_uri").value_or(""), "ada",
                          "counting-stars");
        measuring = true;
        state.ResumeTiming();
        person.Send({.url = redirect});
        Glimmerax::Bench::StepUntil(session, [&] { return signedIn.IsDone(); }, pace);
        state.PauseTiming();
        measuring = false;
        if (!signedIn.IsDone() || !signedIn.Result())
            state.SkipWithError("nobody signed in");
        added = std::max(added, Memory("VmRSS:") - before);
        session.Await(login.Logout({}, false));
        state.ResumeTiming();
    }
    state.counters["host_services_MiB"] = added;
    frames.Report(state);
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
