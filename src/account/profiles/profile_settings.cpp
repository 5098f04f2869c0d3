/*
 * Keeps a profile's language, avatar and school classes in metadata records, converts those
 * records to and from JSON, and gives the host free functions to read and change them. The records
 * live inside the profile, so a setter changes what the next getter sees, in memory only. Avatars
 * are tied to profiles by picture name alone: the bundle derives the name, the settings store it,
 * and the bundle looks it up again for display. At start-up the patcher fills in a missing avatar
 * or language through the same functions, then asks the profile manager for one synchronised
 * update.
 */
#include "account/profiles/profile_settings.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tasks/waiting.h"
#include "foundation/storage/stored_fields.h"
#include "localisation/bundles/legacy_localization_manager.h"

#include <fmt/format.h>

#include <filesystem>

namespace Account::Profiles {

using namespace Engine;
using Brimlo::Profiles::IProfileMetadata;

namespace {

using CultureNotFoundException = NamedException<"CultureNotFoundException", ArgumentException>;

Culture CultureNamed(const std::optional<std::string>& name)
{
    // An empty name counts as missing, as it does in `Patch`.
    if (!name || name->empty())
        throw CultureNotFoundException{"The profile has no culture"};
    if (auto culture = Device().FindCulture(*name))
        return *culture;
    throw CultureNotFoundException{"No culture is named " + *name};
}

void WriteOptional(Json& json, const char* name, const std::optional<std::string>& value)
{
    // A missing text is written as an explicit null, so the key is present either way. An empty
    // text stays an empty string and is not mixed up with a missing one.
    json[name] = value ? Json(*value) : Json{};
}

void ReadOptional(const Json& json, const char* name, std::optional<std::string>& value)
{
    const auto member = json.find(name);
    // The old value is replaced in every case: a missing key, a null or a value of another type,
    // such as a number, gives none instead of throwing. The test against `end()` has to come
    // first, because the iterator may not be followed there.
    value = member != json.end() && member->is_string() ? std::optional{member->get<std::string>()} : std::nullopt;
}

} // namespace

Culture ProfileSettings::Culture() const
{
    return CultureNamed(cultureName);
}

bool ProfileSettings::Equals(const IProfileMetadata& other) const
{
    // The pointer form of the cast gives null for a record of another type, so such a comparison
    // is false and does not throw.
    const auto* settings = dynamic_cast<const ProfileSettings*>(&other);
    return settings && cultureName == settings->cultureName && avatar == settings->avatar;
}

std::size_t ProfileSettings::GetHashCode() const
{
    const auto hash = [](const std::optional<std::string>& text) {
        return text ? std::hash<std::string>{}(*text) : std::size_t{0};
    };
    // Hashes the same two fields that `Equals` compares, so equal settings hash alike even when
    // their versions differ. The factor makes the order count: swapping the two texts generally
    // changes the result. A missing text counts as 0, so without a culture the result is just the
    // avatar's hash, and without both it is 0.
    return (hash(cultureName) * 397) ^ hash(avatar);
}

bool ProfileGroupMetadata::Equals(const IProfileMetadata& other) const
{
    const auto* metadata = dynamic_cast<const ProfileGroupMetadata*>(&other);
    return metadata && groups == metadata->groups;
}

void to_json(Json& json, const ProfileSettings& settings)
{
    json = Json::object();
    WriteOptional(json, "cultureName", settings.cultureName);
    WriteOptional(json, "avatar", settings.avatar);
    WriteOptional(json, "version", settings.version);
}

void from_json(const Json& json, ProfileSettings& settings)
{
    ReadOptional(json, "cultureName", settings.cultureName);
    ReadOptional(json, "avatar", settings.avatar);
    ReadOptional(json, "version", settings.version);
}

void to_json(Json& json, const ProfileGroupMetadata& metadata)
{
    json = {{"groups", metadata.groups}};
}

void from_json(const Json& json, ProfileGroupMetadata& metadata)
{
    // Cleared first, so that a missing or malformed "groups" leaves an empty list and not the
    // classes held before. An exception from one entry leaves the entries before it in the list.
    metadata.groups.clear();
    const auto groups = json.find("groups");
    if (groups == json.end() || !groups->is_array())
        return;
    for (const Json& group : *groups)
        metadata.groups.push_back(group.get<Backend::GroupInfo>());
}

void RegisterProfileMetadata()
{
    Brimlo::Profiles::ProfileMetadataTypes::Register<ProfileSettings>(ProfileSettings::StoredName);
    Brimlo::Profiles::ProfileMetadataTypes::Register<ProfileGroupMetadata>(ProfileGroupMetadata::StoredName);
}

// ---- ProfileAvatarBundle

ProfileAvatarBundle ProfileAvatarBundle::FromFolder(const std::string& folder, const std::vector<std::string>& names)
{
    ProfileAvatarBundle bundle;
    // The order of `names` becomes the order of the indices, and the first name becomes the
    // default avatar. The bundle keeps pointers and no copies, so the pictures must outlive it.
    // One missing picture throws, and no partial bundle is returned.
    for (const auto& name : names) {
        const std::string path = fmt::format("{}/{}", folder, name);
        const Picture* picture = Resources::LoadPicture(path);
        if (!picture)
            throw FileNotFoundException{"There is no avatar " + path};
        bundle.avatarSprites.push_back(picture);
    }
    return bundle;
}

std::string ProfileAvatarBundle::NameOf(const Picture& sprite)
{
    // Only the folders are cut off and an extension stays: "avatars/fox.png" gives "fox.png".
    // Profiles store this text, so a change of the rule would leave their stored names without a
    // match.
    return std::filesystem::path(sprite.path).filename().string();
}

const Picture& ProfileAvatarBundle::AvatarDefault() const
{
    if (avatarSprites.empty())
        throw InvalidOperationException{"The avatar bundle is empty"};
    return *avatarSprites.front();
}

const Picture& ProfileAvatarBundle::GetAvatarAt(int index) const
{
    // Negative numbers are refused before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(avatarSprites.size()))
        throw ArgumentOutOfRangeException{"There is no avatar number " + std::to_string(index)};
    return *avatarSprites[static_cast<std::size_t>(index)];
}

int ProfileAvatarBundle::GetAvatarIndex(const Picture& sprite) const
{
    // Compares addresses and not contents, so a copy of a picture in the bundle is not found and
    // gives 0.
    const auto found = std::ranges::find(avatarSprites, &sprite);
    return found == avatarSprites.end() ? 0 : static_cast<int>(found - avatarSprites.begin());
}

int ProfileAvatarBundle::GetAvatarIndex(const std::string& name) const
{
    // When two pictures from different folders share a name, the earlier one wins, here and in
    // `GetAvatar`.
    const auto found =
        std::ranges::find_if(avatarSprites, [&](const Picture* sprite) { return NameOf(*sprite) == name; });
    return found == avatarSprites.end() ? 0 : static_cast<int>(found - avatarSprites.begin());
}

const Picture* ProfileAvatarBundle::GetAvatar(const std::string& name) const
{
    const auto found =
        std::ranges::find_if(avatarSprites, [&](const Picture* sprite) { return NameOf(*sprite) == name; });
    return found == avatarSprites.end() ? nullptr : *found;
}

const Picture& ProfileAvatarBundle::GetRandomAvatar() const
{
    if (avatarSprites.empty())
        throw InvalidOperationException{"The avatar bundle is empty"};
    // Both bounds can be drawn, hence the -1: five avatars give a number from 0 to 4.
    return *avatarSprites[static_cast<std::size_t>(Random::Between(0, static_cast<int>(avatarSprites.size()) - 1))];
}

// ---- ProfileSettingsPatcher

ProfileSettingsPatcher::ProfileSettingsPatcher(Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                                               const ProfileAvatarBundle& avatars,
                                               Yarv::Glocalization::LocaleManager& localeManager)
    : m_profileManager(profileManager), m_avatars(avatars), m_localeManager(localeManager)
{}

void ProfileSettingsPatcher::Initialize()
{
    // Walks a copy of the list, so that a patch that makes the manager change its own list cannot
    // invalidate the loop. The tasks are not awaited, so one profile's failure does not keep the
    // next from being patched.
    for (const auto& profile : std::vector{m_profileManager.All()})
        PatchAtStart(profile);
}

Task<> ProfileSettingsPatcher::PatchAtStart(Brimlo::Profiles::ProfilePtr profile)
{
    // `Settle` hands the failure back as a value, so its type can be examined before it is either
    // logged or thrown again.
    const auto patched = co_await Settle(Patch(profile, {}));
    // A profile that cannot be synchronised now, such as one whose user has signed out, keeps what it was given until
    // a later synchronised update stores it; its synchroniser holds the fault and tries again on its next run. Any
    // other failure is unexpected, and goes to the handler of unobserved failures.
    if (Engine::ErrorAs<Brimlo::Profiles::Synchronization::ProfileSynchronizationException>(patched.error)) {
        Log::Info("===> The default values of profile " + profile->ToString() +
                  " are synchronised later: " + MessageOf(patched.error));
        co_return;
    }
    patched.RethrowIfFailed();
}

void ProfileSettingsPatcher::Dispose()
{
    // Reaches each running `Patch`, since every one links its token to this source.
    m_cancellation.Cancel();
}

Task<> ProfileSettingsPatcher::Patch(Brimlo::Profiles::ProfilePtr profile, CancellationToken cancellation)
{
    // Either the caller or `Dispose` can cancel the update. The linked source is a local of the
    // coroutine and so lives until the awaited update below has ended.
    const auto linked = CancellationTokenSource::LinkedTo({cancellation, m_cancellation.Token()});
    bool changed = false;
    // Both values are checked before anything is sent, so a profile that lacks both needs only one
    // synchronisation. An empty text counts as missing. An empty bundle makes `GetRandomAvatar`
    // throw, which ends the patch before the language is looked at.
    if (const auto avatar = ProfileExtensions::GetAvatar(*profile); !avatar || avatar->empty()) {
        ProfileExtensions::SetAvatar(*profile, ProfileAvatarBundle::NameOf(m_avatars.GetRandomAvatar()));
        changed = true;
    }
    if (const auto culture = ProfileExtensions::GetCultureName(*profile); !culture || culture->empty()) {
        if (const auto& locale = m_localeManager.DefaultLocaleUI())
            ProfileExtensions::SetCulture(*profile, locale->CultureInfo());
        changed = true;
    }
    // A complete profile ends here, which keeps an ordinary start from synchronising every profile
    // again.
    if (!changed)
        co_return;
    Log::Info("===> Setting default values for profile " + profile->ToString());
    co_await m_profileManager.SynchronizedUpdate(profile, linked.Token());
}

} // namespace Account::Profiles

namespace Account::ProfileExtensions {

using namespace Engine;
using Brimlo::ProfileExtensions::GetOrCreate;
using Profiles::ProfileGroupMetadata;
using Profiles::ProfileSettings;

bool ContainsProfile(const Brimlo::Profiles::IProfileManager& manager, const std::string& id)
{
    return manager.Get(id) != nullptr;
}

std::optional<std::string> GetCultureName(IProfile& profile)
{
    return GetOrCreate<ProfileSettings>(profile)->cultureName;
}
void SetCultureName(IProfile& profile, std::string cultureName)
{
    GetOrCreate<ProfileSettings>(profile)->cultureName = std::move(cultureName);
}
Culture GetCulture(IProfile& profile)
{
    return GetOrCreate<ProfileSettings>(profile)->Culture();
}
void SetCulture(IProfile& profile, const Culture& culture)
{
    // Only the culture's name is kept. `GetCulture` looks the culture up afresh on each call, and
    // throws if the device does not know that name.
    GetOrCreate<ProfileSettings>(profile)->SetCulture(culture);
}
std::optional<std::string> GetAvatar(IProfile& profile)
{
    return GetOrCreate<ProfileSettings>(profile)->avatar;
}
void SetAvatar(IProfile& profile, std::string avatar)
{
    GetOrCreate<ProfileSettings>(profile)->avatar = std::move(avatar);
}
std::optional<std::string> GetVersion(IProfile& profile)
{
    return GetOrCreate<ProfileSettings>(profile)->version;
}

// Gives the stored list itself and not a copy: changes made through the reference change the
// profile, and a later `SetGroups` or `AddGroup` can invalidate references to its elements.
std::vector<Backend::GroupInfo>& GetGroups(IProfile& profile)
{
    return GetOrCreate<ProfileGroupMetadata>(profile)->Groups();
}
void SetGroups(IProfile& profile, std::vector<Backend::GroupInfo> groups)
{
    GetOrCreate<ProfileGroupMetadata>(profile)->SetGroups(std::move(groups));
}
void AddGroup(IProfile& profile, Backend::GroupInfo group)
{
    GetOrCreate<ProfileGroupMetadata>(profile)->AddGroup(std::move(group));
}

namespace {

constexpr const char* LocalClassLabelKey = "Glimmerax.Profiles.LocalClassLabel";

std::string LocalClassLabel()
{
    // The key is its own fallback, and an empty translation is replaced by it too, so the label is
    // never empty. `GetGroupViewDatas` relies on this to recognise a stored key.
    auto label =
        Glimmerax::AccountServices::LegacyLocalizationManager::GetWithFallback(LocalClassLabelKey, LocalClassLabelKey);
    return label && !label->empty() ? *label : LocalClassLabelKey;
}

} // namespace

void AddLocalGroup(IProfile& profile)
{
    // Each call appends another entry, even when the profile already has the local class.
    AddGroup(profile, {.id = LocalGroupId, .name = LocalClassLabel()});
}

std::vector<Views::ProfileViewData::Group> GetGroupViewDatas(IProfile& profile)
{
    std::vector<Views::ProfileViewData::Group> views;
    for (const auto& group : GetGroups(profile)) {
        // Profiles made while the label had no text hold its key, which is shown in the language of the screens.
        const bool keyStored = group.id == LocalGroupId && group.name == LocalClassLabelKey;
        // Both the id and the name must match, so a backend class that happens to be named like
        // the key keeps its name. The translation goes into the view only, and the stored group
        // still holds the key.
        views.push_back({group.id, keyStored ? LocalClassLabel() : group.name, group.code});
    }
    return views;
}

bool IsOnline(IProfile& profile)
{
    // `ProfileSynchronizerManager::Create` asks this once, when it picks the kind of synchroniser.
    // A local class has to be added before that call to have an effect on the choice.
    return std::ranges::none_of(GetGroups(profile),
                                [](const Backend::GroupInfo& group) { return group.id == LocalGroupId; });
}

Views::ProfileViewData ToViewData(IProfile& profile, const Profiles::ProfileAvatarBundle& avatars, bool interactable)
{
    // The picture is null both when no avatar is stored and when the stored name is not in the
    // bundle, so whoever draws the view has to allow for null.
    const auto avatar = GetAvatar(profile);
    return {.id = profile.Id(),
            .name = profile.Nickname(),
            .avatar = avatar ? avatars.GetAvatar(*avatar) : nullptr,
            .selected = false,
            .interactable = interactable,
            .groups = GetGroupViewDatas(profile)};
}

} // namespace Account::ProfileExtensions
