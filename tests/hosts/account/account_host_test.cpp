/*
 * Checks the account host at two points: the service layer that the game asks which menus to show
 * and how to leave, and the parsing of the cloud storage setting. The first test drives the layer
 * over a stub session manager in a headless session; the second only calls a function.
 */
#include "hosts/account/account_host.h"
#include "hosts/account/account_service_layer.h"
#include "platform/headless/headless_session.h"
#include "profiles/model/profile_manager.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Profiles::Session::ProfileSessionManagerStub;

TEST(AccountHost, ShowsTheSessionMenuAndLeavesThePlayingSessionFromIt)
{
    // Declared first and so destroyed last, after the host and the managers built below it.
    Glimmerax::Platform::HeadlessSession session;
    ProfileManager profiles{4};
    const auto noor = std::make_shared<Profile>("noor", "Noor");
    profiles.Add(noor);
    ProfileSessionManagerStub sessions{profiles};
    GlimmeraxAccountServiceLayer host{sessions};

    EXPECT_TRUE(host.CanShowProfileSessionMenu());
    EXPECT_TRUE(host.UsesExternalProfile());
    EXPECT_TRUE(host.CanShowOptionsMenu());
    EXPECT_FALSE(host.CanShowParentArea() || host.CanShowRateAppDialog() || host.CanShowAppsHub() ||
                 host.CanShowQuitButton());
    std::vector<std::optional<std::string>> languages;
    const auto subscription = host.SetupLanguage([&](const auto& language) { languages.push_back(language); });
    // The callback has run exactly once, during SetupLanguage itself, and with no language.
    EXPECT_THAT(languages, testing::ElementsAre(std::nullopt));
    EXPECT_THROW(host.RequestRateApp(), Engine::NotImplementedException);

    // With nobody playing there is nothing to leave.
    EXPECT_NO_THROW(host.GoToParentArea());
    session.Await(sessions.Start(noor));
    // Asserted, since without a session the last check would hold even if GoToParentArea did
    // nothing.
    ASSERT_TRUE(sessions.GetCurrent());
    host.GoToParentArea();
    // Nothing awaits the leaving, so it gets a second of session time.
    session.RunFor(1);
    EXPECT_FALSE(sessions.GetCurrent());
}

TEST(AccountHost, TheCloudStorageSettingNamesTheProxyOrSignedAddressesAndNothingElse)
{
    using BackendVersion = Account::Profiles::ProfileOnlineManagerInstaller::BackendVersion;
    EXPECT_EQ(AccountCloudStorage(""), BackendVersion::FrontEndProxy);
    EXPECT_EQ(AccountCloudStorage("proxy"), BackendVersion::FrontEndProxy);
    EXPECT_EQ(AccountCloudStorage("signedUrl"), BackendVersion::Sas);
    // Matching is exact in case and spaces, and unlike the empty setting, an unknown one does not
    // fall back to the proxy.
    for (const char* unknown : {"SignedUrl", "sas", " proxy"})
        EXPECT_THROW(AccountCloudStorage(unknown), Glimmerax::Engine::ArgumentException) << unknown;
}

} // namespace
} // namespace Hosts
