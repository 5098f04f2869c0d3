/*
 * Checks the product and back-end settings as plain values, without a running engine. Each test
 * fills a settings object, changes a few fields and reads back what is derived from them: the
 * tracking header, the analytics key or the addresses of an environment. The header and the move
 * to another environment are worked out once per object, so the order of calls within those tests
 * matters and separate cases start from separate objects.
 */
#include "family/settings/product_settings.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

BrimloFamilyProductSettings Product()
{
    BrimloFamilyProductSettings settings;
    settings.brimloAppName = "Algebra";
    settings.backendSettings = std::make_shared<BackendSettings>();
    settings.analyticsProductionAPIKey = "live";
    settings.analyticsExperimentalAPIKey = "trial";
    return settings;
}

TEST(ProductSettings, AreSafeAsShipped)
{
    const BrimloFamilyProductSettings settings;
    EXPECT_TRUE(settings.loggerEnabled);
    EXPECT_TRUE(settings.logoutEnabled);
    EXPECT_FALSE(settings.qaToolsEnabled);
    EXPECT_TRUE(settings.quickMenuLauncherUnaffectedScenes.empty());
    EXPECT_TRUE(settings.diagnosticsReporterSettings.endPoint.empty());
    EXPECT_EQ(settings.fileLoggerSettings.filePath, "data");
    EXPECT_EQ(settings.fileLoggerSettings.maxSize, 8388608);
}

TEST(ProductSettings, BuildTheTrackingHeaderOnceUnlessTheProductGivesIt)
{
    auto settings = Product();
    // The given pair stays in front and the call adds Platform, AppVersion, AppName and DeviceType
    // behind it, which makes the five counted below.
    settings.xBrimloTrackingParameters = {{"Store", "none"}};
    const auto header = settings.XBrimloTracking("2.1.0", DeviceType::Tablet);
    EXPECT_EQ(header, "Store/none;Platform/Editor;AppVersion/2.1.0;AppName/Algebra;DeviceType/tablet");
    // New arguments change nothing now: the first call's string comes back, still with 2.1.0 and
    // tablet.
    EXPECT_EQ(settings.XBrimloTracking("9", DeviceType::Phone), header);
    EXPECT_EQ(settings.xBrimloTrackingParameters.size(), 5u);

    auto given = Product();
    given.xBrimloTracking = "Fixed/1";
    EXPECT_EQ(given.XBrimloTracking("2.1.0", DeviceType::Phone), "Fixed/1");
    EXPECT_TRUE(given.xBrimloTrackingParameters.empty());
}

TEST(ProductSettings, TakeTheLiveAnalyticsKeyInProductionOnly)
{
    auto settings = Product();
    // No environment has been set on this object, so this pins the default: it takes the live key.
    EXPECT_EQ(settings.AnalyticsAPIKey(), "live");
    for (auto environment : {BackendEnvironment::stub, BackendEnvironment::qa, BackendEnvironment::stage,
                             BackendEnvironment::experimental}) {
        settings.SetBackendEnvironment(environment);
        EXPECT_EQ(settings.AnalyticsAPIKey(), "trial") << NameOf(environment);
    }
}

TEST(BackendSettingsTest, MoveTheProductionAddressesToAnotherEnvironmentOnce)
{
    BackendSettings asset;
    asset.productionDomain = "maker.example";
    asset.loginEndPoint = "https://login.maker.example/in";
    asset.cdnEndpoint = "https://cdn.maker.example";
    asset.familyServiceRoute = "https://api.maker.example/family";
    asset.oauthSettings.tokenEndpoint = "https://auth.maker.example/token";

    auto stage = asset;
    stage.SetBackendEnvironment(BackendEnvironment::stage);
    EXPECT_EQ(stage.loginEndPoint, "https://login.maker-stage.example/in");
    EXPECT_EQ(stage.cdnEndpoint, "https://cdn.maker-stage.example");
    // The family service route keeps its host although it lies in the production domain, so the
    // move covers chosen fields and not every address.
    EXPECT_EQ(stage.familyServiceRoute, asset.familyServiceRoute);
    EXPECT_EQ(stage.oauthSettings.tokenEndpoint, "https://auth.maker-stage.example/token");
    // The first move has already replaced maker.example by maker-stage.example, and a second one
    // does not turn stage into qa. Whoever needs another environment must start again from an
    // unmoved copy, as the next case does.
    stage.SetBackendEnvironment(BackendEnvironment::qa);
    EXPECT_EQ(stage.loginEndPoint, "https://login.maker-stage.example/in");

    auto qa = asset;
    qa.SetBackendEnvironment(BackendEnvironment::qa);
    EXPECT_EQ(qa.loginEndPoint, "https://login.maker-qa.example/in");
    // The CDN address moves for stage but stays on production for qa, while the login address
    // moves for both.
    EXPECT_EQ(qa.cdnEndpoint, asset.cdnEndpoint);

    auto production = asset;
    production.SetBackendEnvironment(BackendEnvironment::production);
    EXPECT_EQ(production.loginEndPoint, asset.loginEndPoint);
}

TEST(BackendEnvironmentTest, IsReadFromANameOrANumberAndNothingElse)
{
    // Names must match in case, and a number must be the whole text and lie in range: 0 is
    // production and 4 is stub, while 5, -1 and 2x give no environment.
    const struct {
        const char* text;
        std::optional<BackendEnvironment> environment;
    } cases[] = {
        {"qa", BackendEnvironment::qa},
        {"4", BackendEnvironment::stub},
        {"0", BackendEnvironment::production},
        {"QA", std::nullopt},
        {"5", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"2x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseBackendEnvironment(c.text), c.environment) << c.text;
}

} // namespace
} // namespace Family
