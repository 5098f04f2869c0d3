/*
 * Holds the avatar catalogue and the buttons that show it. The ids in EmoteIds, by their order,
 * give both the pictures of the family's AvatarStore and the animation index of GetIndexFromEmote.
 * Each button steps an AvatarIdleAnimation with the time passed and writes a picture only when the
 * pose changes. A profile button reaches its row or its placed item through Set, and its picture
 * through CurrentAvatarStore, so that a family manager's own catalogue takes precedence.
 */
#include "family/screens/avatars.h"

#include "engine/log.h"
#include "family/app/family_manager.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/small_utilities.h"

#include <array>
#include <cmath>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;

namespace {

/// The catalogue's ids, in its order; a profile stores the id, so each is kept as it is spelt.
constexpr std::array<const char*, 11> EmoteIds{"chicken", "pumpkin", "sheep", "reindeer", "Crab",     "moose",
                                               "robot",   "panda",   "pizza", "turkey",   "astronaut"};
constexpr const char* AvatarFolder = "Images/Family/Avatars/";

} // namespace

const AvatarStore& CurrentAvatarStore()
{
    // Built on the first call and kept to the program's end, so this reference stays valid; one to
    // the manager's store lasts only as long as that store.
    static const AvatarStore catalogue = AvatarStore::Family();
    const auto* manager = BrimloFamilyManager::Instance;
    return manager && manager->Avatars ? *manager->Avatars : catalogue;
}

AvatarStore AvatarStore::Family()
{
    std::vector<AvatarContentBundle> bundles;
    bundles.reserve(std::size(EmoteIds));
    // The id is also the picture's name: "sheep" gives "Images/Family/Avatars/sheep", with its
    // idle pose at "sheep_idle" beside it.
    for (const char* id : EmoteIds)
        bundles.push_back({id, std::string{AvatarFolder} + id});
    return {std::move(bundles), {"", std::string{AvatarFolder} + "default"}};
}

const AvatarContentBundle& AvatarStore::GetBundle(const std::optional<std::string>& emojiId) const
{
    if (!emojiId)
        return m_defaultBundle;
    const auto found = std::ranges::find(m_bundles, *emojiId, &AvatarContentBundle::emojiId);
    // An entry without a picture counts as missing, so a caller gets the default and not an empty
    // avatar.
    return found == m_bundles.end() || found->avatarSprite.empty() ? m_defaultBundle : *found;
}

int GetIndexFromEmote(const std::string& emoteId)
{
    const auto found = std::ranges::find(EmoteIds, emoteId);
    // The place decides: "chicken" at 0 gives 1, "turkey" at 9 gives 10. An id added after the
    // astronaut would take over its 0.
    const auto index = static_cast<int>(found - EmoteIds.begin());
    // The astronaut, last of the catalogue, plays the first animation, which is also everyone else's.
    return found == EmoteIds.end() || index == static_cast<int>(EmoteIds.size()) - 1 ? 0 : index + 1;
}

// Index 1 starts 1.64 seconds into the cycle of 2.65, at rest, while index 3 starts at 2.26 and so
// already in its pose.
AvatarIdleAnimation::AvatarIdleAnimation(int index)
    // The golden ratio spreads the indexes' starts evenly over the cycle.
    : m_time(std::fmod(static_cast<float>(index) * 0.618f, 1.0f) * (RestSeconds + PoseSeconds))
{}

void AvatarIdleAnimation::Step(float seconds)
{
    // The wrap keeps the time within one cycle even after a long frame: 2.6 plus 0.1 goes on at
    // 0.05.
    m_time = std::fmod(m_time + seconds, RestSeconds + PoseSeconds);
}

AvatarButtonView::AvatarButtonView(ListRow row, AvatarContentBundle bundle, int index)
    : m_row(std::move(row)), m_bundle(std::move(bundle)), m_animation(index)
{}

void AvatarButtonView::Step(float seconds)
{
    m_animation.Step(seconds);
    // The first step also shows the pose of an animation that starts in it, since a row begins
    // with the resting picture.
    if (m_animation.InPose() == m_inPose)
        return;
    m_inPose = m_animation.InPose();
    m_row.Set("avatar", m_animation.Sprite(m_bundle));
}

RowValues ProfileLaunchpadButton::RowFor(const ProfilePtr& profile, bool isSelected)
{
    const auto emote = profile ? std::optional{Runtime::ProfileExtensions::GetEmoteId(*profile)} : std::nullopt;
    return {{"label", profile ? StringExtensions::Truncate(profile->Nickname(), maxNameLength) : std::string{}},
            {"avatar", CurrentAvatarStore().GetSprite(emote)},
            {"selected", isSelected}};
}

void ProfileLaunchpadButton::SetProfile(ProfilePtr newProfile, bool isSelected)
{
    m_profile = std::move(newProfile);
    Set("selected", isSelected);
    SetValues();
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->Analytics)
        manager->Analytics->LogEvent("Switch profile");
}

void ProfileLaunchpadButton::SetValues()
{
    // Only the label is taken from here; the false mark is not written, so the selection set
    // before stays.
    const auto values = RowFor(m_profile, false);
    Set("label", values.at("label"));
    const auto emote = m_profile ? std::optional{Runtime::ProfileExtensions::GetEmoteId(*m_profile)} : std::nullopt;
    m_animation = AvatarIdleAnimation{m_profile ? GetIndexFromEmote(*emote) : 0};
    m_inPose = m_animation.InPose();
    Set("avatar", m_animation.Sprite(CurrentAvatarStore().GetBundle(emote)));
}

void ProfileLaunchpadButton::Step(float seconds)
{
    m_animation.Step(seconds);
    if (m_animation.InPose() == m_inPose)
        return;
    m_inPose = m_animation.InPose();
    const auto emote = m_profile ? std::optional{Runtime::ProfileExtensions::GetEmoteId(*m_profile)} : std::nullopt;
    Set("avatar", m_animation.Sprite(CurrentAvatarStore().GetBundle(emote)));
}

void ProfileLaunchpadButton::setOnClickListener(std::function<void()> action)
{
    const auto button = FindButton();
    if (!button) {
        Log::Error("Tried setting an OnClick without a registered button");
        return;
    }
    m_click = button->OnClick(std::move(action));
}

void ProfileLaunchpadButton::OnClick()
{
    if (!m_profile) {
        Log::Warning("Profile button pressed without a profile");
        return;
    }
    BrimloFamilyManager::Instance->ProfileManager->SetCurrent(m_profile);
}

// The constructors fill exactly one of the two, which the else branch relies on.
void ProfileLaunchpadButton::Set(const std::string& name, const PropertyValue& value) const
{
    if (m_row)
        m_row->Set(name, value);
    else
        m_item->Set(name, value);
}

std::optional<Button> ProfileLaunchpadButton::FindButton() const
{
    try {
        const auto item = m_row ? m_row->Entry() : *m_item;
        return item.Find<Button>("button");
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace Family
