// The links that open the program, at its start or while it runs, which the sign-in takes its redirect from when
// the browser comes back through one, and which the family host's testers' links are read from. The first byte
// chooses the sign-in's redirect address and how the link came; the rest is the link. Nothing of a code that a link
// carries may reach the log, and no testers' link acts while the testers' tools are off.
#include "account/signin/deep_link_listener.h"
#include "engine/tasks/cancellation.h"
#include "family/apps/app_switch.h"
#include "family/support/diagnostics.h"
#include "foundation/signin/redirect.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Glimmerax::SignIn;

namespace {

/// Stands for a code in a link: no message of the program holds it.
constexpr std::string_view Marker = "MadeUpCode7f3a9e";

/// The link with its first code replaced by the marker; nothing for a link without a code or with the marker already.
std::optional<std::string> Marked(const std::string& link)
{
    const auto query = link.find('?');
    if (query == std::string::npos || link.find(Marker) != std::string::npos)
        return std::nullopt;
    for (std::size_t at = query + 1; at < link.size();) {
        const auto end = link.find_first_of("&#", at);
        if (link.compare(at, 5, "code=") == 0)
            return link.substr(0, at + 5) + std::string{Marker} + (end == std::string::npos ? "" : link.substr(end));
        if (end == std::string::npos || link[end] == '#')
            break;
        at = end + 1;
    }
    return std::nullopt;
}

/// Offers the link twice, as a platform may, to a sign-in that waits for the state "4711".
std::optional<Engine::SecretText> Offer(Platform::HeadlessSession& session, const std::string& link, std::uint8_t how)
{
    const auto links = std::make_shared<RedirectLinkListener>();
    Account::Backend::OAuth::DeepLinkListener listener{links};
    listener.IgnoreScheme("glimmerax-diagnostics");
    listener.IgnoreUrl("glimmerax://open?code=diagnostics");
    const RedirectWait wait{Engine::SecretText{"4711"}};
    links->Serve(wait, how % 2 == 0 ? "glimmerax://oauth/callback" : "");
    const Engine::CancellationTokenSource ending;
    const auto code = wait.Code(60, ending.Token());
    const auto arrival = how % 4 < 2 ? RedirectWait::Arrival::Live : RedirectWait::Arrival::Replayed;
    (void)listener.URLOpened(link, arrival);
    (void)listener.URLOpened(link, arrival);
    session.Step();
    std::optional<Engine::SecretText> taken;
    if (code.IsDone() && !code.Error())
        taken = code.Result();
    links->Dispose();
    ending.Cancel();
    session.Step();
    return taken;
}

/// Offers the link to the family host's testers' links, with no family host and so no testers' tools: none may act,
/// and a parameter found with a value is found without one.
void OfferToTheTesters(Platform::HeadlessSession& session, const std::string& link)
{
    com::brimlo::deeplink::DeepLinkManager links;
    links.AddListener(std::make_shared<Family::QADeepLinkListener>());
    links.AddListener(std::make_shared<Family::SendDiagnosticsListener>());
    links.AddListener(std::make_shared<Family::DeleteDeviceSecretListener>());
    links.OnDeepLinkActivated(link);
    session.Step();
    links.Dispose();
    if (Family::QaOverlayState::Active())
        __builtin_trap();
    for (const char* name : {"QA", "play-video", "send-diagnostics", "DeleteDeviceSecret"})
        if (Family::DeepLinks::HasParameter(link, name, true) && !Family::DeepLinks::HasParameter(link, name, false))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::Session();
    const std::string link{Fuzzing::Text(data + 1, size - 1)};

    const auto taken = Offer(session, link, data[0]);
    OfferToTheTesters(session, link);
    const auto redirect = ReadRedirectQuery(QueryOf(link));
    const std::string given = Account::Backend::OAuth::DeepLinkListener::GetParameterValueFromUrl(link, "code");
    if (redirect && !redirect->code.Empty() && redirect->code.Reveal() != given)
        __builtin_trap();
    if (taken && taken->Reveal() != given)
        __builtin_trap();

    // The same link with a code that can be told apart from every other text: the code must not reach the log.
    if (const auto marked = Marked(link)) {
        session.log.clear();
        (void)Offer(session, *marked, data[0]);
        for (const auto& message : session.log)
            if (message.text.find(Marker) != std::string::npos)
                __builtin_trap();
    }
    return 0;
}
