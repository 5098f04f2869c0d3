/*
 * Stores a profile as a JSON object with its id, nickname and metadata records, and builds the
 * message of a refusal that names a profile.
 */
#include "profiles/model/profile.h"

#include "engine/text.h"
#include "foundation/storage/stored_fields.h"

namespace Brimlo::Profiles {

using Engine::Json;
using Yarv::Persistence::ReadField;

void to_json(Json& json, const Profile& profile)
{
    json = {{"id", profile.Id()},
            {"nickname", profile.Nickname()},
            {"data", ProfileMetadataTypes::ToJson(profile.Metadata())}};
}

void from_json(const Json& json, Profile& profile)
{
    // The fields are read into locals first, so a read that throws leaves the profile untouched.
    std::string id = Profile::DefaultId;
    std::string nickname = Profile::DefaultNickName;
    Json data;
    ReadField(json, "id", id);
    ReadField(json, "nickname", nickname);
    ReadField(json, "data", data);

    profile.SetId(std::move(id));
    profile.SetNickname(std::move(nickname));
    // Replaces the whole list. Data that stayed null has no elements and gives an empty one.
    profile.Metadata() = ProfileMetadataTypes::FromJson(data);
}

ProfileException::ProfileException(const IProfile* profile, std::string_view pattern)
    : Exception(Engine::ReplaceAll(pattern, "{0}", profile ? profile->ToString() : ""))
{}

} // namespace Brimlo::Profiles
