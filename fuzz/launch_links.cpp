// The links that open the program, at its start or while it runs, which the sign-in takes its redirect from when
// the browser comes back through one. The first byte chooses the sign-in's redirect address and how the link came;
// the rest is the link. Nothing of a code that a link carries may reach the log.
#include "account/signin/deep_link_listener.h"
#include "engine/tasks/cancellation.h"
#include "foundation/signin/redirect.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Glimmerax::SignIn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::Session();
    const std::string link{Fuzzing::Text(data + 1, size - 1)};

    const auto links = std::make_shared<RedirectLinkListener>();
    Account::Backend::OAuth::DeepLinkListener listener{links};
    listener.IgnoreScheme("glimmerax-diagnostics");
    listener.IgnoreUrl("glimmerax://open?code=diagnostics");
    const RedirectWait wait{Engine::SecretText{"4711"}};
    links->Serve(wait, data[0] % 2 == 0 ? "glimmerax://oauth/callback" : "");
    const Engine::CancellationTokenSource ending;
    const auto code = wait.Code(60, ending.Token());
    const auto arrival = data[0] % 4 < 2 ? RedirectWait::Arrival::Live : RedirectWait::Arrival::Replayed;
    (void)listener.URLOpened(link, arrival);
    (void)listener.URLOpened(link, arrival);
    session.Step();

    const auto redirect = ReadRedirectQuery(QueryOf(link));
    const std::string given = Account::Backend::OAuth::DeepLinkListener::GetParameterValueFromUrl(link, "code");
    if (redirect && !redirect->code.Empty() && redirect->code.Reveal() != given)
        __builtin_trap();
    if (code.IsDone() && !code.Error() && code.Result().Reveal() != given)
        __builtin_trap();
    if (given.size() >= 6 && WithoutQuery(link).find(given) == std::string_view::npos) {
        for (const auto& message : session.log)
            if (message.text.find(given) != std::string::npos)
                __builtin_trap();
    }
    links->Dispose();
    ending.Cancel();
    session.Step();
    return 0;
}
