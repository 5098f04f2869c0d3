/*
 * Converts a release to and from its JSON document and formats it for people. Reading is lenient
 * about single members but strict about the document, which must be an object.
 */
#include "foundation/appversion/app_release_info.h"

#include "engine/errors.h"
#include "engine/io/codecs.h"

#include <fmt/format.h>

namespace Glimmerax::AccountServices::AppVersion::Releases {

using namespace Engine;

std::string AppReleaseInfo::ToString() const
{
    // Gives, for instance, "game: release 1.2 for Android (no date)"; a known date is written with
    // the month first.
    return fmt::format("{}: release {} for {} ({})", bundleId, version, operatingSystem,
                       releasedAt ? FormatDate(*releasedAt, "%m/%d/%Y") : "no date");
}

void to_json(Json& json, const AppReleaseInfo& release)
{
    json = {{"bundle_id", release.bundleId},
            {"version", release.version},
            {"released_at", release.releasedAt ? ToIsoDate(*release.releasedAt) : ""},
            {"operating_system", release.operatingSystem}};
}

void from_json(const Json& json, AppReleaseInfo& release)
{
    if (!json.is_object())
        throw FormatException{"A release is not a JSON object"};
    const auto text = [&](const char* name) {
        // A member that is absent, null or of another type gives an empty text, so a version
        // written as the number 3 is read as empty.
        const Json member = json.value(name, Json{});
        return member.is_string() ? member.get<std::string>() : std::string{};
    };
    release = {text("bundle_id"), text("version"), Codecs().ParseDate(text("released_at")), text("operating_system")};
}

} // namespace Glimmerax::AccountServices::AppVersion::Releases
