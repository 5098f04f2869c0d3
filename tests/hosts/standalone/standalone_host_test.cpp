#include "hosts/standalone/default_service_layer.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

TEST(StandaloneHost, TellsTheGameAtOnceThatItHasNoLanguageAndNoAreaOrDialogOfItsOwn)
{
    DefaultServiceLayer host;
    std::vector<std::optional<std::string>> languages;
    const auto subscription = host.SetupLanguage([&](const auto& language) { languages.push_back(language); });
    EXPECT_THAT(languages, testing::ElementsAre(std::nullopt));

    EXPECT_THROW(host.GoToParentArea(), Engine::NotImplementedException);
    EXPECT_THROW(host.RequestRateApp(), Engine::NotImplementedException);
    EXPECT_FALSE(host.HasOwnParentArea());
}

} // namespace
} // namespace Hosts
