#pragma once
// What the sweeps of a fault at each request share: the program's dialogs and spinners as a person sees them, the
// requests of a clean run by route, and the faults each of them meets in turn.

#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/views/spinner.h"
#include "platform/headless/headless_session.h"
#include "tests/support/wiretap.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Hosts::FaultSweep {

using namespace Glimmerax;
using Testing::RequestFault;
using Testing::Wiretap;

inline std::vector<Dialogs::DialogView*> OpenDialogs()
{
    auto dialogs = Engine::Scenes().Persistent().Root().GetComponentsInChildren<Dialogs::DialogView>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Dialogs::DialogView>(), std::back_inserter(dialogs));
    return dialogs;
}

/// Title and message of each open dialog, oldest first.
inline std::vector<std::string> DialogTexts()
{
    std::vector<std::string> texts;
    for (const auto* dialog : OpenDialogs()) {
        const auto& screen = *dialog->Object().GetComponent<Engine::ControlScreen>();
        texts.push_back(screen.Find<Engine::Text>("title").Value() + " | " +
                        screen.Find<Engine::Text>("message").Value());
    }
    return texts;
}

inline bool ASpinnerShows()
{
    std::vector<Views::Spinners::SpinnerView*> spinners =
        Engine::Scenes().Persistent().Root().GetComponentsInChildren<Views::Spinners::SpinnerView>();
    for (const auto& scene : Engine::Scenes().Loaded())
        std::ranges::copy(scene->Root().GetComponentsInChildren<Views::Spinners::SpinnerView>(),
                          std::back_inserter(spinners));
    return std::ranges::any_of(spinners, [](const auto* spinner) { return spinner->Visible(); });
}

/// Steps the program by frames, sleeping a little for the services, for a minute of game time at most: a request that
/// gets no answer ends at its time limit on the game's clock. While a real answer is still out, the game's clock goes
/// no faster than the wall's, so that a busy machine's slow answer does not run past its time limit. `Run` is either
/// host's whole-program run.
template <class Run>
bool StepUntil(Run& run, const std::function<bool()>& done)
{
    using Clock = std::chrono::steady_clock;
    constexpr double Limit = 50;
    const auto giveUp = Clock::now() + std::chrono::minutes{3};
    double played = 0;
    for (auto last = Clock::now(); played < Limit && !done() && Clock::now() < giveUp;) {
        std::this_thread::sleep_for(std::chrono::microseconds{500});
        const auto now = Clock::now();
        const double wall = std::chrono::duration<double>(now - last).count();
        last = now;
        const double step = run.network.Outstanding() > 0 ? std::min(wall, Platform::HeadlessSession::FrameLength)
                                                          : Platform::HeadlessSession::FrameLength;
        run.session.Step(step);
        played += step;
    }
    if (!done())
        return false;
    run.session.StepFrames(2);
    return true;
}

/// The requests that the program makes from `since` on, by route, each with the how-manieth of its route it is.
inline std::vector<std::pair<std::string, int>> RequestsSince(const Wiretap& network, std::size_t since)
{
    std::vector<std::pair<std::string, int>> requests;
    std::map<std::string, int> seen;
    for (auto exchange = network.Exchanges().begin() + static_cast<std::ptrdiff_t>(since);
         exchange != network.Exchanges().end(); ++exchange) {
        const auto route = Wiretap::RouteOf(exchange->request);
        requests.emplace_back(route, ++seen[route]);
    }
    return requests;
}

/// The faults that each request may meet: the network's, and a server error; with `GLIMMERAX_FAULTS_FULL` set, every
/// status that the request's server answers with.
inline std::vector<RequestFault> FaultsAt(const std::string& route)
{
    using enum RequestFault::Kind;
    std::vector<RequestFault> faults{{NoAnswer}, {Dropped}, {Garbled}, {Status, 503}};
    if (route.ends_with("/token"))
        faults.push_back({Status, 400});
    if (!std::getenv("GLIMMERAX_FAULTS_FULL"))
        return faults;
    faults.insert(faults.end(), {{Status, 500}, {Status, 401}});
    if (!route.ends_with("/token"))
        faults.insert(faults.end(), {{Status, 403}, {Status, 404}});
    if (route.find("/storage/") != std::string::npos)
        faults.insert(faults.end(), {{Status, 429}, {Status, 412}});
    return faults;
}

} // namespace Hosts::FaultSweep
