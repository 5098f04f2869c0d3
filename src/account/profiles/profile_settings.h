#pragma once

#include "account/backend/user_info.h"
#include "account/profiles/profile_view_data.h"
#include "engine/container.h"
#include "engine/device.h"
#include "engine/tasks/cancellation.h"
#include "localisation/locales/locale_manager.h"
#include "profiles/model/profile_manager.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "profiles/profile_sync/sync_profile_manager.h"

#include <optional>

namespace Account::Profiles {

/// A profile's language and avatar, which travel with it to the cloud. A missing text is none at all.
class ProfileSettings final : public Brimlo::Profiles::Synchronization::IProfileCloudMetadata {
public:
    /// The name under which stored profiles know the record: a stored format.
    static constexpr const char* StoredName = "Glimmerax.AccountServices.Profiles.ProfileSettings";

    /// Throws `CultureNotFoundException` when the name is missing or names no culture.
    Engine::Culture Culture() const;
    void SetCulture(const Engine::Culture& culture) { cultureName = culture.name; }

    /// `version` takes no part.
    bool Equals(const Brimlo::Profiles::IProfileMetadata& other) const override;
    bool operator==(const ProfileSettings& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    std::optional<std::string> cultureName;
    /// The name of an avatar of the bundle.
    std::optional<std::string> avatar;
    /// Kept as stored; nothing sets it.
    std::optional<std::string> version;
};

/// The school classes of a profile, which come from the user backend and stay on this device.
class ProfileGroupMetadata final : public Brimlo::Profiles::IProfileMetadata {
public:
    static constexpr const char* StoredName = "Glimmerax.AccountServices.Profiles.ProfileGroupMetadata";

    const std::vector<Backend::GroupInfo>& Groups() const { return groups; }
    std::vector<Backend::GroupInfo>& Groups() { return groups; }
    void SetGroups(std::vector<Backend::GroupInfo> value) { groups = std::move(value); }
    /// Even when the profile is in that class already.
    void AddGroup(Backend::GroupInfo group) { groups.push_back(std::move(group)); }

    /// The classes, in order.
    bool Equals(const Brimlo::Profiles::IProfileMetadata& other) const override;
    bool operator==(const ProfileGroupMetadata& other) const { return Equals(other); }

    std::vector<Backend::GroupInfo> groups;
};

void to_json(Engine::Json& json, const ProfileSettings& settings);
void from_json(const Engine::Json& json, ProfileSettings& settings);
void to_json(Engine::Json& json, const ProfileGroupMetadata& metadata);
void from_json(const Engine::Json& json, ProfileGroupMetadata& metadata);

/// Registers both records among the profiles' stored metadata. Doing so again changes nothing.
void RegisterProfileMetadata();

/// The avatars that a profile can wear, in their order. An avatar is known everywhere by its picture's name, the
/// last part of its path, which profiles store.
class ProfileAvatarBundle {
public:
    /// Avatars are drawn at random from the program's random source.
    ProfileAvatarBundle() = default;
    explicit ProfileAvatarBundle(std::vector<const Engine::Picture*> sprites) : avatarSprites(std::move(sprites)) {}
    /// The named pictures of a resource folder, in that order. Throws `FileNotFoundException` for a missing one.
    static ProfileAvatarBundle FromFolder(const std::string& folder, const std::vector<std::string>& names);

    static std::string NameOf(const Engine::Picture& sprite);

    const std::vector<const Engine::Picture*>& Avatars() const { return avatarSprites; }
    /// The first. Throws `InvalidOperationException` for an empty bundle.
    const Engine::Picture& AvatarDefault() const;
    /// Throws `ArgumentOutOfRangeException` outside the list.
    const Engine::Picture& GetAvatarAt(int index) const;
    /// 0 when none matches, so that an unknown avatar shows as the first.
    int GetAvatarIndex(const Engine::Picture& sprite) const;
    int GetAvatarIndex(const std::string& name) const;
    /// Null when none bears the name.
    const Engine::Picture* GetAvatar(const std::string& name) const;
    /// Any of them, the last one too. Throws `InvalidOperationException` for an empty bundle.
    const Engine::Picture& GetRandomAvatar() const;

    std::vector<const Engine::Picture*> avatarSprites;
};

/// Gives every profile held at start-up an avatar and a language, when it lacks them, and synchronises it.
class ProfileSettingsPatcher : public Engine::IInitializable, public Engine::IDisposable, public Engine::TaskScope {
public:
    ProfileSettingsPatcher(Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                           const ProfileAvatarBundle& avatars, Yarv::Glocalization::LocaleManager& localeManager);

    void Initialize() override;
    void Dispose() override;

    /// Sets what is missing and synchronises the profile; a profile with both leaves it untouched.
    Engine::Task<> Patch(Brimlo::Profiles::ProfilePtr profile, Engine::CancellationToken cancellation);

private:
    /// A patch of start-up, whose synchronisation may end in the profile's fault.
    Engine::Task<> PatchAtStart(Brimlo::Profiles::ProfilePtr profile);

    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    const ProfileAvatarBundle& m_avatars;
    Yarv::Glocalization::LocaleManager& m_localeManager;
    Engine::CancellationTokenSource m_cancellation;
};

} // namespace Account::Profiles

/// How the host reads and writes its records of a profile. Reading a record that the profile lacks adds an empty
/// one; none of these saves or synchronises the profile.
namespace Account::ProfileExtensions {

using Brimlo::Profiles::IProfile;

/// The id of the class of profiles that stay on this device.
inline constexpr const char* LocalGroupId = "local";

bool ContainsProfile(const Brimlo::Profiles::IProfileManager& manager, const std::string& id);
std::optional<std::string> GetCultureName(IProfile& profile);
void SetCultureName(IProfile& profile, std::string cultureName);
/// Throws `CultureNotFoundException` when the profile has no known culture.
Engine::Culture GetCulture(IProfile& profile);
void SetCulture(IProfile& profile, const Engine::Culture& culture);
std::optional<std::string> GetAvatar(IProfile& profile);
void SetAvatar(IProfile& profile, std::string avatar);
std::vector<Backend::GroupInfo>& GetGroups(IProfile& profile);
void SetGroups(IProfile& profile, std::vector<Backend::GroupInfo> groups);
void AddGroup(IProfile& profile, Backend::GroupInfo group);
/// Adds the class "local", named in the current language of the screens.
void AddLocalGroup(IProfile& profile);
std::vector<Views::ProfileViewData::Group> GetGroupViewDatas(IProfile& profile);
std::optional<std::string> GetVersion(IProfile& profile);
/// False once the profile is in the class "local"; a profile in no class counts as online.
bool IsOnline(IProfile& profile);
Views::ProfileViewData ToViewData(IProfile& profile, const Profiles::ProfileAvatarBundle& avatars, bool interactable);

} // namespace Account::ProfileExtensions
