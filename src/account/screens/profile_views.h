#pragma once

#include "account/profiles/profile_view_data.h"
#include "engine/audio.h"
#include "engine/ui/controls.h"
#include "foundation/views/view.h"

#include <functional>

namespace Account::Views {

/// A view that shows one profile.
class IProfileView {
public:
    virtual ~IProfileView() = default;
    virtual const ProfileViewData& Profile() const = 0;
    virtual void SetProfile(ProfileViewData profile) = 0;
};

/// A profile's avatar, and the button that launches the profile when the screen has one.
class ProfileAvatarView : public Yarv::ViewSystem::View, public IProfileView {
public:
    ProfileAvatarView(Engine::Image image, std::optional<Engine::Button> launchButton)
        : m_image(std::move(image)), m_launchButton(std::move(launchButton))
    {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    /// The screen plays its punch on the press itself.
    const Engine::Event<const ProfileViewData&>& OnLaunched() const { return m_onLaunched; }
    void SetShown(bool shown) const { m_image.SetVisible(shown); }

private:
    void Start() override;

    Engine::Image m_image;
    std::optional<Engine::Button> m_launchButton;
    Engine::Subscription m_launchClicked;
    Engine::Event<const ProfileViewData&> m_onLaunched;
    ProfileViewData m_profile;
};

/// A profile's name.
class ProfileNameView : public Yarv::ViewSystem::View, public IProfileView {
public:
    explicit ProfileNameView(Engine::Text text) : m_text(std::move(text)) {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    void SetShown(bool shown) const { m_text.SetVisible(shown); }

private:
    void Start() override;

    Engine::Text m_text;
    ProfileViewData m_profile;
};

/// A carousel of the device's profiles: one at a time, between a previous and a next arrow, and a launch. The avatar
/// and name views show the current profile, which the selector's controller keeps in step with the selection.
class ProfileSelectorView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Button launch;
        Engine::Button previous;
        Engine::Button next;
    };

    ProfileSelectorView(Parts parts, ProfileAvatarView& avatar, ProfileNameView& name, const Engine::Sound* switchSound)
        : m_parts(std::move(parts)), m_avatar(avatar), m_name(name), m_switchSound(switchSound)
    {}

    const std::vector<ProfileViewData>& Profiles() const { return m_profiles; }
    /// Empty while nothing is selected.
    std::string ProfileId() const;
    int Index() const { return m_index; }

    /// Replaces the entry of the same id in place, or appends.
    void Populate(const std::vector<ProfileViewData>& profiles);
    void RemoveProfile(const std::string& id);
    void RemoveAllProfiles();
    /// Throws `ArgumentException` past the last entry. Tells a change of selection, but not the first one.
    void SelectProfile(int index);
    /// Throws `ArgumentException` for an id that no entry has.
    void SelectProfile(const std::string& id);
    bool ContainsProfile(const std::string& id) const { return GetProfileIndex(id) >= 0; }
    int GetProfileIndex(const std::string& id) const;
    /// Shows the arrows only for more than one entry, and the avatar, name and launch only for one or more.
    void Refresh();

    void Next();
    void Previous();
    void Launch();

    const Engine::Event<const std::string&>& OnProfileSelected() const { return m_onProfileSelected; }
    const Engine::Event<const std::string&>& OnProfileLaunched() const { return m_onProfileLaunched; }

private:
    void Start() override;
    void PlaySwitch() const;

    Parts m_parts;
    ProfileAvatarView& m_avatar;
    ProfileNameView& m_name;
    const Engine::Sound* m_switchSound;
    std::vector<ProfileViewData> m_profiles;
    int m_index = -1;
    std::vector<Engine::Subscription> m_clicks;
    Engine::Event<const std::string&> m_onProfileSelected;
    Engine::Event<const std::string&> m_onProfileLaunched;
};

} // namespace Account::Views
