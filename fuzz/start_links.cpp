// The link that the program is started with, which the family host reads its launch parameters from (the account
// and profile to open, the backend to use, the testers' switches), and which the account host's sign-in is offered
// as a redirect that may be an older sign-in's. Each input starts a program of its own, since the link is fixed at
// the start.
#include "account/signin/deep_link_listener.h"
#include "family/app/family_installer.h"
#include "family/session/backend_environment.h"
#include "family/settings/product_settings.h"
#include "foundation/platform/app_info_utility.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Glimmerax::Analytics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Platform::TemporaryFolder folder;
    Platform::HeadlessSettings settings;
    settings.runtime.dataFolder = folder.Path();
    settings.runtime.launchUrl = std::string{Fuzzing::Text(data, size)};
    Platform::HeadlessSession session{std::move(settings)};

    using namespace Family::DeepLinkParameters;
    for (const char* name : {ReferrerApp, ReferrerProfile, TestDomain, UserId, DeleteSharedLoginData, EnableQAGUI,
                             DeleteDeviceSecret, SendDiagnostics, BypassSharedLoginStorage}) {
        const auto value = AppInfoUtility::ExtractLaunchParameter(name);
        if (value.has_value() != AppInfoUtility::IsLaunchParameterPresent(name))
            __builtin_trap();
        (void)Family::BrimloFamilyInstaller::LaunchParamPresent(name);
    }
    if (const auto domain = AppInfoUtility::ExtractLaunchParameter(TestDomain))
        (void)Family::ParseBackendEnvironment(*domain);

    const auto links = std::make_shared<SignIn::RedirectLinkListener>();
    const SignIn::RedirectWait wait{Engine::SecretText{"4711"}};
    links->Serve(wait, "glimmerax://oauth/callback");
    auto listener = std::make_shared<Account::Backend::OAuth::DeepLinkListener>(links);
    com::brimlo::deeplink::DeepLinkManager manager;
    manager.AddListener(listener);
    const auto handled = manager.HandleLaunchUrl();
    session.Step();
    if (!handled.IsDone())
        __builtin_trap();
    manager.Dispose();
    return 0;
}
