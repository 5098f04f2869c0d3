#pragma once

#include "family/family.h"
#include "profiles/model/profile_metadata.h"

#include <cstdint>

namespace Family::Profiles {

/// A child's birthday: year, month counted from 0 (January 0, December 11) and day of the month from 1. Any other
/// length counts as no birthday.
using Birthday = std::vector<std::int32_t>;

/// A child's avatar and birthday, kept with the profile on this device and exchanged with the family profile service.
/// It does not travel in the profile's cloud metadata.
class BrimloProfileMetadata : public Brimlo::Profiles::IProfileMetadata {
public:
    /// The name under which the record is stored with the profile list.
    static constexpr const char* StoredName = "BrimloProfileMetadata";

    BrimloProfileMetadata() = default;
    BrimloProfileMetadata(std::string emoteId, Profiles::Birthday birthday)
        : emoteId(std::move(emoteId)), birthday(std::move(birthday))
    {}

    const std::string& EmoteId() const { return emoteId; }
    const Profiles::Birthday& Birthday() const { return birthday; }

    /// The same avatar and the same birthday.
    bool Equals(const IProfileMetadata& other) const override;
    std::size_t GetHashCode() const { return std::hash<std::string>{}(emoteId); }

    /// Empty for none.
    std::string emoteId;
    Profiles::Birthday birthday;
};

void to_json(Engine::Json& json, const BrimloProfileMetadata& metadata);
void from_json(const Engine::Json& json, BrimloProfileMetadata& metadata);

/// Makes the record storable with a profile; call it before the profile list is loaded.
void RegisterProfileMetadata();

} // namespace Family::Profiles
