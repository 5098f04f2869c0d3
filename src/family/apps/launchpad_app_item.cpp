/*
 * Loads the list of the maker's apps from the assets, turns it into items and puts the running app
 * first when asked. Reading goes from text to JSON to one item per entry, and a list that is
 * absent, malformed or empty ends in an exception, whereas a missing picture only leaves a
 * warning. Names are not part of the list: they are looked up in the string table by a key built
 * from the bundle id.
 */
#include "family/apps/launchpad_app_item.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "family/app/family_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Family {

std::string LaunchpadAppItem::TextKey(const std::string& what) const
{
    // The iOS bundle id is used on every platform: "com.x.y" with "app_name" gives
    // "launchpad_menu_com.x.y_app_name".
    return "launchpad_menu_" + iOSBundleId + "_" + what;
}

std::string LaunchpadAppItem::GetDisplayName() const
{
    std::optional<std::string> name;
    if (const auto* manager = BrimloFamilyManager::Instance)
        name = manager->LocalizeText(TextKey("app_name"));
    const std::string text = name.value_or(LaunchpadApps::FallbackDisplayName);
    // "Foo by Bar" becomes "Foo". Without " by", `find` gives `npos` and `substr` keeps the whole
    // text.
    return text.substr(0, text.find(" by"));
}

namespace LaunchpadApps {

namespace {

LaunchpadAppItem ReadApp(const Engine::Json& json)
{
    // Keys read with `at` are required, and one missing entry fails the whole list; those read
    // with `value` fall back to an empty default.
    LaunchpadAppItem app;
    app.iOSBundleId = json.at("iOSBundleId").get<std::string>();
    app.androidPackageName = json.at("androidPackageName").get<std::string>();
    app.iOSAppId = json.at("iOSAppId").get<std::string>();
    app.path = json.value("path", "");
    app.deepLink = json.value("deepLink", "");
    app.learnMoreButtonColor = json.at("learnMoreButtonColor").get<std::string>();
    app.logo = json.at("logo").get<std::string>();
    app.island = json.at("island").get<std::string>();
    app.appIcon = json.at("appIcon").get<std::string>();
    app.ageSpan = json.at("ageSpan").get<std::string>();
    app.screenshotIds = json.value("screenshotIds", std::vector<std::string>{});
    for (const auto& [what, picture] :
         {std::pair{"logo", &app.logo}, std::pair{"island", &app.island}, std::pair{"appIcon", &app.appIcon}}) {
        // The picture is loaded only to learn whether it exists; the item keeps its resource name
        // either way.
        if (!Engine::Resources::LoadPicture(*picture))
            Engine::Log::Warning(
                fmt::format("The app list's {} of {} is missing: {}", what, app.iOSBundleId, *picture));
    }
    return app;
}

} // namespace

std::vector<LaunchpadAppItem> Read()
{
    constexpr const char* path = "BrimloFamily/Apps";
    const auto text = Engine::Resources::LoadText(path);
    if (!text)
        throw Engine::FileNotFoundException{std::string{"No list of the maker's apps at "} + path};
    // Everything that goes wrong past this point reaches the caller as one kind of exception, with
    // the cause at the end of its message.
    try {
        return FromJson(Engine::ParseJson(*text));
    } catch (const std::exception& error) {
        throw Engine::FormatException{std::string{"The list of the maker's apps cannot be read: "} + error.what()};
    }
}

std::vector<LaunchpadAppItem> FromJson(const Engine::Json& list)
{
    std::vector<LaunchpadAppItem> apps;
    for (const auto& entry : list.at("apps"))
        apps.push_back(ReadApp(entry));
    // Worded to follow the colon of the message in `Read`.
    if (apps.empty())
        throw Engine::FormatException{"it names no app"};
    return apps;
}

int IndexOfRunningApp(const std::vector<LaunchpadAppItem>& apps)
{
    // Compares the whole identifier, not just its beginning.
    const auto found = std::ranges::find_if(apps, [](const LaunchpadAppItem& app) {
        return app.CurrentPlatformUri() == Engine::Application::Identifier();
    });
    return found == apps.end() ? -1 : static_cast<int>(found - apps.begin());
}

std::vector<LaunchpadAppItem> StartingWithRunningApp(std::vector<LaunchpadAppItem> apps)
{
    const int running = IndexOfRunningApp(apps);
    // With [A, B, C, D] and C running, the index is 2 and the result is [C, D, A, B]. Index 0
    // needs no turn, and -1 must not reach the iterator arithmetic.
    if (running > 0)
        std::ranges::rotate(apps, apps.begin() + running);
    return apps;
}

} // namespace LaunchpadApps
} // namespace Family
