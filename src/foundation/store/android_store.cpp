/*
 * Settles which store an Android build belongs to. An override, kept in a variable for the whole
 * process, wins over the build's preference. A bad name is treated differently in each: in an
 * override it makes `GetAndroidStore` throw, in the build it is logged and Google Play is used.
 */
#include "foundation/store/android_store.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "foundation/platform/build_env.h"

namespace com::glimmerax::store::ResourceBasedAndroidStoreService {

using namespace Glimmerax::Engine;

namespace {

std::optional<std::string> overriddenStore;

AndroidStore StoreOfBuild()
{
    const std::string key = "ANDROID_STORE";
    // Declared outside the `try` so that the handler can quote it; it is still empty if the
    // failure came before it was read.
    std::string value;
    try {
        const auto& build = Glimmerax::BuildEnv::Instance();
        if (build.ContainsPref(key)) {
            // A key without a value becomes an empty string, which the conversion refuses, so this
            // case ends in the handler too.
            value = build.GetPref(key).value_or("");
            return ToAndroidStore(value);
        }
        Log::Info("No AndroidStore found. Assuming GooglePlay");
    } catch (const std::exception& error) {
        Log::Error("Couldn't read or convert storepref '" + value + "' to AndroidStore enum: " + Describe(error));
    }
    return AndroidStore::GooglePlay;
}

} // namespace

AndroidStore GetAndroidStore()
{
    if (!overriddenStore)
        return IdentifyAndroidStore();
    Log::Info("Returning overriden value: " + *overriddenStore);
    return ToAndroidStore(*overriddenStore);
}

AndroidStore IdentifyAndroidStore()
{
    const AndroidStore store = StoreOfBuild();
    // Old resources are only reported; they do not change the result.
    for (const std::string oldResource : {"Yarv_Store/AndroidStore", "AndroidStore"}) {
        if (ReadResource(oldResource))
            Log::Error("We haven't migrated the " + oldResource + " generation. Clean up");
    }
    return store;
}

AndroidStore ToAndroidStore(const std::string& storePref)
{
    if (storePref == "GooglePlay")
        return AndroidStore::GooglePlay;
    if (storePref == "Amazon")
        return AndroidStore::Amazon;
    if (storePref == "AndroidPit")
        return AndroidStore::AndroidPit;
    throw Exception{storePref + " not a known AndroidStore"};
}

void OverrideAndroidStore(std::optional<std::string> storePref)
{
    // `std::nullopt` removes the override, whereas an empty string counts as one and names no
    // store.
    overriddenStore = std::move(storePref);
}

std::optional<std::string> ReadResource(const std::string& path)
{
    const auto text = Resources::LoadText(path);
    if (!text)
        return std::nullopt;
    Log::Info("Found resource under " + path);
    return std::string{Trim(*text)};
}

} // namespace com::glimmerax::store::ResourceBasedAndroidStoreService
