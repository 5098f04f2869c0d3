#pragma once

#include "engine/ui/controls.h"
#include "family/family.h"
#include "profiles/model/profile.h"

#include <optional>

namespace Family {

/// One avatar of the catalogue: the emote id that profiles store, and its picture.
struct AvatarContentBundle {
    std::string emojiId;
    /// The resting picture; the idle pose lies beside it with "_idle" appended.
    std::string avatarSprite;

    const std::string& Key() const { return emojiId; }
    std::string IdleSprite() const { return avatarSprite + "_idle"; }
};

/// The avatar pictures by emote id, in the catalogue's order, with a default for a profile without one.
class AvatarStore {
public:
    /// The family's eleven avatars and its default.
    static AvatarStore Family();

    AvatarStore(std::vector<AvatarContentBundle> bundles, AvatarContentBundle defaultBundle)
        : m_bundles(std::move(bundles)), m_defaultBundle(std::move(defaultBundle))
    {}

    const std::vector<AvatarContentBundle>& Avatars() const { return m_bundles; }
    /// The bundle of that id, compared exactly, or the default.
    const AvatarContentBundle& GetBundle(const std::optional<std::string>& emojiId) const;
    const std::string& GetSprite(const std::optional<std::string>& emojiId) const
    {
        return GetBundle(emojiId).avatarSprite;
    }

private:
    std::vector<AvatarContentBundle> m_bundles;
    AvatarContentBundle m_defaultBundle;
};

/// The family manager's catalogue, or the family's own while there is none.
const AvatarStore& CurrentAvatarStore();

/// Which avatar animation an emote id plays: the catalogue's order from 1, with the astronaut, an unknown id and
/// the empty one at 0. Compared exactly, so "crab" is not "Crab".
int GetIndexFromEmote(const std::string& emoteId);

/// An avatar's small idle animation, stepped by the engine's clock: it rests, then strikes its idle pose for a
/// moment. Each animation index keeps its own rhythm, so that a row of avatars never moves in step.
class AvatarIdleAnimation {
public:
    static constexpr float RestSeconds = 2.2f;
    static constexpr float PoseSeconds = 0.45f;

    explicit AvatarIdleAnimation(int index = 0);

    void Step(float seconds);
    bool InPose() const { return m_time >= RestSeconds; }
    /// The picture to show now.
    std::string Sprite(const AvatarContentBundle& bundle) const
    {
        return InPose() ? bundle.IdleSprite() : bundle.avatarSprite;
    }

private:
    float m_time;
};

/// One avatar of a picker: its picture, idling, and a highlight on the chosen one. Its row is an `AvatarButton`.
class AvatarButtonView {
public:
    AvatarButtonView(Engine::ListRow row, AvatarContentBundle bundle, int index);

    static Engine::RowValues RowFor(const AvatarContentBundle& bundle)
    {
        return {{"avatar", bundle.avatarSprite}, {"highlighted", false}, {"label", bundle.emojiId}};
    }

    const AvatarContentBundle& Bundle() const { return m_bundle; }
    Engine::ListRow& Row() { return m_row; }
    void SetHighlighted(bool highlighted) const { m_row.Set("highlighted", highlighted); }
    void Step(float seconds);

private:
    Engine::ListRow m_row;
    AvatarContentBundle m_bundle;
    AvatarIdleAnimation m_animation;
    bool m_inPose = false;
};

/// The family's profile button, as the islands overview, the settings page and the profile panel show it: the
/// avatar, the nickname shortened to fit, and a mark on the chosen one. Its item is a `ProfileButton` of the screens.
class ProfileLaunchpadButton {
public:
    static constexpr int maxNameLength = 15;

    /// A row of a list of `ProfileButton`s, or one such item placed on a screen by name.
    explicit ProfileLaunchpadButton(Engine::ListRow row) : m_row(std::move(row)) {}
    explicit ProfileLaunchpadButton(Engine::Control item) : m_item(std::move(item)) {}

    /// The values of a row for this profile, for a list that appends it.
    static Engine::RowValues RowFor(const Brimlo::Profiles::ProfilePtr& profile, bool isSelected);

    void SetProfile(Brimlo::Profiles::ProfilePtr newProfile, bool isSelected);
    const Brimlo::Profiles::ProfilePtr& Profile() const { return m_profile; }
    /// Shows the nickname and avatar of the profile as it stands now.
    void SetValues();
    /// The only action of its click, in place of any before; without a click, making the profile current.
    void setOnClickListener(std::function<void()> action);
    /// Makes the profile the family's current one.
    void OnClick();
    /// Moves the avatar's idle animation on.
    void Step(float seconds);

private:
    void Set(const std::string& name, const Engine::PropertyValue& value) const;
    std::optional<Engine::Button> FindButton() const;

    std::optional<Engine::ListRow> m_row;
    std::optional<Engine::Control> m_item;
    Brimlo::Profiles::ProfilePtr m_profile;
    AvatarIdleAnimation m_animation;
    bool m_inPose = false;
    Engine::Subscription m_click;
};

} // namespace Family
