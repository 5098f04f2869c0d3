#pragma once
// What the sweeps of a fault at each request share: the program's dialogs and spinners as a person sees them, the
// requests of a clean run by route, the faults each of them meets in turn, and the rows that go through them.

#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/views/spinner.h"
#include "platform/headless/headless_session.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/real_time.h"
#include "tests/support/wiretap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Hosts::FaultSweep {

using namespace Glimmerax;
using Testing::OpenDialogs;
using Testing::RequestFault;
using Testing::Wiretap;

/// Title and message of each open dialog, oldest first.
inline std::vector<std::string> DialogTexts(bool asking = false)
{
    std::vector<std::string> texts;
    for (const auto* dialog : OpenDialogs(asking)) {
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

/// Steps the program by frames at the services' pace, for a minute of game time at most: a request that gets no answer
/// ends at its time limit on the game's clock. `Run` is either host's whole-program run.
template <class Run>
bool StepUntil(Run& run, const std::function<bool()>& done)
{
    using Clock = std::chrono::steady_clock;
    constexpr double Limit = 50;
    const auto giveUp = Clock::now() + std::chrono::minutes{3};
    Testing::ServicesPace pace;
    for (double played = 0; played < Limit && !done() && Clock::now() < giveUp;)
        played += pace.Step(run.session, run.network.Outstanding() > 0);
    if (!done())
        return false;
    run.session.StepFrames(2);
    return true;
}

/// Requests of a flow by route, each with the how-manieth of its route it is.
using Requests = std::vector<std::pair<std::string, int>>;

/// The requests that the program makes from `since` on.
inline Requests RequestsSince(const Wiretap& network, std::size_t since)
{
    Requests requests;
    std::map<std::string, int> seen;
    for (auto exchange = network.Exchanges().begin() + static_cast<std::ptrdiff_t>(since);
         exchange != network.Exchanges().end(); ++exchange) {
        const auto route = network.Route(exchange->request);
        requests.emplace_back(route, ++seen[route]);
    }
    return requests;
}

/// Names a request of a flow and the fault that it meets, for a failure's message.
inline std::string Describe(const std::string& route, int occurrence, const RequestFault& fault)
{
    return route + " #" + std::to_string(occurrence) + ": " + fault.Describe();
}

/// Records how many requests a sweep goes through, as the test's property "requests"; fewer than `least` fail it.
inline testing::AssertionResult Swept(const Requests& requests, std::size_t least)
{
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));
    if (requests.size() < least)
        return testing::AssertionFailure()
               << requests.size() << " requests, fewer than the " << least << " of the flow";
    return testing::AssertionSuccess();
}

/// Keeps the requests that `chosen` picks, by route or by route and how-manieth, and records them as `Swept` does.
template <class Chosen>
testing::AssertionResult Swept(Requests& requests, std::size_t least, const Chosen& chosen)
{
    std::erase_if(requests, [&](const auto& request) {
        if constexpr (std::is_invocable_r_v<bool, const Chosen&, const std::string&, int>)
            return !chosen(request.first, request.second);
        else
            return !chosen(request.first);
    });
    return Swept(std::as_const(requests), least);
}

/// Whether a request goes to the cloud's storage.
inline bool InTheCloud(const std::string& route)
{
    return route.find("/storage/") != std::string::npos;
}

/// A token endpoint's refusal in its own words: the error of RFC 6749 and the family's backend's error code, as the
/// authorization server answers a refused exchange of the shared login.
inline RequestFault TokenRefusal(const std::string& error, int errorCode = 91)
{
    return {RequestFault::Kind::Status, 400,
            R"({"error":")" + error + R"(","error_description":"refused","errorCode":)" + std::to_string(errorCode) +
                "}",
            error};
}

/// Every fault that a request may meet: the network's, and each status that the request's server answers with, in the
/// words that the hosts read in its body.
inline std::vector<RequestFault> EveryFaultAt(const std::string& route)
{
    using enum RequestFault::Kind;
    std::vector<RequestFault> faults{{NoAnswer}, {Dropped}, {Garbled}, {Status, 503}, {Status, 500}, {Status, 401}};
    if (route.ends_with("/token")) {
        // A grant that is no longer good, a client that the server does not know, a device secret that it does not
        // take, a refusal without words of its own, and an error in an answer that says it succeeded.
        faults.insert(faults.end(), {TokenRefusal("invalid_grant"),
                                     TokenRefusal("invalid_client"),
                                     TokenRefusal("invalid_device_secret", 214),
                                     {Status, 400},
                                     {Status, 200, R"({"error":"invalid_grant"})", "with an error"}});
        return faults;
    }
    faults.insert(faults.end(), {{Status, 403}, {Status, 404}});
    if (InTheCloud(route))
        faults.insert(faults.end(), {{Status, 429}, {Status, 412}});
    return faults;
}

/// The faults that each request meets in a sweep: the network's, a server error, and at a token a refused grant; with
/// `GLIMMERAX_FAULTS_FULL` set, every fault that the request may meet.
inline std::vector<RequestFault> FaultsAt(const std::string& route)
{
    if (std::getenv("GLIMMERAX_FAULTS_FULL"))
        return EveryFaultAt(route);
    using enum RequestFault::Kind;
    std::vector<RequestFault> faults{{NoAnswer}, {Dropped}, {Garbled}, {Status, 503}};
    if (route.ends_with("/token"))
        faults.push_back(TokenRefusal("invalid_grant"));
    return faults;
}

/// One row of a sweep: the request that meets the fault, how many of its route's requests in a row the server fails
/// from it on, and the words that name them in a failure's message.
struct SweepRow {
    std::string route;
    int occurrence;
    RequestFault fault;
    int times;
    std::string what;
};

/// Runs `row` once for each fault that each request may meet, for each number of failures in a row that `down` gives
/// for its route, and stops at a fatal failure. The row tells in its second argument whether the spoiled request
/// came: as many faults must come as there are requests, and the test records how many came as "faults met", and
/// how many rows it has as "rows". `GLIMMERAX_FAULTS_ROW` runs only the rows whose words hold it, to look into one.
template <class Body>
void EachFault(const Requests& requests, const std::function<std::vector<int>(const std::string&)>& down, Body&& row)
{
    const char* only = std::getenv("GLIMMERAX_FAULTS_ROW");
    int rows = 0;
    int met = 0;
    for (const auto& [route, occurrence] : requests)
        for (const int times : down(route))
            for (const RequestFault& fault : FaultsAt(route)) {
                ++rows;
                const std::string what = times == 1 ? Describe(route, occurrence, fault)
                                                    : route + " #" + std::to_string(occurrence) + " and " +
                                                          std::to_string(times - 1) + " after it: " + fault.Describe();
                if (only && what.find(only) == std::string::npos)
                    continue;
                bool came = false;
                row(SweepRow{route, occurrence, fault, times, what}, came);
                met += came ? 1 : 0;
                if (testing::Test::HasFatalFailure())
                    return;
            }
    if (!only)
        EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("rows", rows);
    testing::Test::RecordProperty("faults met", met);
}

/// The same, with the server failing each request once.
template <class Body>
void EachFault(const Requests& requests, Body&& row)
{
    EachFault(requests, [](const std::string&) { return std::vector<int>{1}; }, std::forward<Body>(row));
}

} // namespace Hosts::FaultSweep
