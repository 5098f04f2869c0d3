#pragma once

#include "engine/event.h"
#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/screens/avatars.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"

namespace Family {

/// The avatars of the catalogue as buttons, the chosen one ringed: a click tells the choice and rings that button.
class AvatarSelectView {
public:
    /// Fills the list, in the catalogue's order, with the current emote's avatar ringed.
    AvatarSelectView(Engine::List list, const std::string& currentEmote);

    /// Told the emote id of each avatar chosen.
    const Engine::Event<std::string>& OnAvatarSelected() const { return m_selected; }
    /// Tells the choice and takes every ring away; a click then rings its own button.
    void SelectAvatar(const std::string& emoteId);
    /// Rings the avatar of that emote id alone.
    void Highlight(const std::string& emoteId) const;
    void Step(float seconds);
    const std::vector<AvatarButtonView>& Buttons() const { return m_buttons; }

private:
    std::vector<AvatarButtonView> m_buttons;
    std::vector<Engine::Subscription> m_clicks;
    Engine::Event<std::string> m_selected;
};

/// The copies of a name that run leftwards across a band, one unit a frame, each going round behind the last once
/// it has left the band by the padding. A copy's place is that of its right end, measured from the band's right edge,
/// so that a copy stands in the band between minus the band's width and 0.
class NameMarquee {
public:
    static constexpr float paddingInPx = 100;

    /// Enough copies to fill the band, and at least `poolSize`.
    NameMarquee(float nameWidth, float bandWidth, int poolSize = 1);

    void Step();
    const std::vector<float>& Positions() const { return m_positions; }

private:
    float m_nameWidth;
    float m_bandWidth;
    std::vector<float> m_positions;
};

/// The current child's name running across the profile sheet, over a list of copies that a name template measures.
class ProfileNameScroller {
public:
    ProfileNameScroller(Engine::Control band, Engine::List names, Engine::Text nameTemplate);

    void SetName(const std::string& newName);
    const std::string& Name() const { return m_profileName; }
    void Step();

private:
    void Show() const;

    Engine::Control m_band;
    Engine::List m_names;
    Engine::Text m_template;
    std::string m_profileName;
    std::optional<NameMarquee> m_marquee;
};

/// The sheet that a child opens from the top of the launchpad: the current child large, idling, with the name
/// running across, every child of the family as a button to switch to, and an avatar editor for the current child.
/// It keeps up with the family's profiles, and Close on the grid slides it away.
class ProfileSheetBehaviour : public Engine::Component,
                              public Brimlo::Profiles::IObserver<Brimlo::Profiles::Storage::ProfileManagerState> {
public:
    static constexpr std::string_view Screen = "Screens/Family/ProfileSheet";
    static constexpr Engine::ScreenPart<Engine::Control> SheetPart{"sheet"};
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Image> AvatarPart{"bigAvatar"};
    static constexpr Engine::ScreenPart<Engine::Control> NameBandPart{"nameBand"};
    static constexpr Engine::ScreenPart<Engine::List> NamesPart{"names"};
    static constexpr Engine::ScreenPart<Engine::Text> NameTemplatePart{"nameTemplate"};
    static constexpr Engine::ScreenPart<Engine::List> ProfileButtonsPart{"profileButtons"};
    static constexpr Engine::ScreenPart<Engine::Button> EditAvatarPart{"editAvatar"};
    static constexpr Engine::ScreenPart<Engine::Control> EditPanelPart{"editProfilePanel"};
    static constexpr Engine::ScreenPart<Engine::List> AvatarsPart{"avatars"};
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static Engine::ScreenContract Contract();
    static constexpr const char* SceneName = "BrimloFamilyProfileSheet";
    /// How long the sheet takes to slide away before its scene goes.
    static constexpr float CloseSeconds = 0.35f;

    explicit ProfileSheetBehaviour(const Engine::ControlScreen& screen);

    /// Loads the sheet over the scenes that are loaded.
    static Engine::Task<> Open();

    void OpenProfileEdit();
    Engine::Task<> SetAvatarToDefault();
    void SetProfileAvatar(const std::string& emoteId);
    void Close();
    void CreateButtonForProfile(const Brimlo::Profiles::ProfilePtr& profile);

    const Brimlo::Profiles::ProfilePtr& CurrentlySelectedProfile() const { return m_currentlySelectedProfile; }
    /// The animation index of the big avatar.
    int Emote() const { return m_emote; }
    bool Editing() const { return m_editPanel.Visible(); }
    const ProfileNameScroller& NameScroller() const { return m_nameScroller; }

    void OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override {}

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetEmote(int index);
    Engine::Task<> ChangeAvatar(std::string emoteId);

    Engine::Control m_sheet;
    Engine::Image m_avatar;
    Engine::List m_profileButtons;
    Engine::Control m_editPanel;
    Engine::List m_avatarList;
    ProfileNameScroller m_nameScroller;
    std::optional<AvatarSelectView> m_avatars;
    std::vector<ProfileLaunchpadButton> m_buttons;
    std::vector<Engine::Subscription> m_listeners;
    Engine::Subscription m_avatarChosen;
    Brimlo::Profiles::Unsubscriber<Brimlo::Profiles::Storage::ProfileManagerState> m_observationTask;
    Brimlo::Profiles::ProfilePtr m_currentlySelectedProfile;
    AvatarIdleAnimation m_animation;
    int m_emote = 0;
    bool m_inPose = false;
    std::optional<float> m_closing;
    std::optional<Engine::Task<>> m_work;
};

/// The launchpad's button of the current child: its avatar, kept up with the family's profiles. A family without a
/// current child gets its first, and one without children sees no button.
class LaunchpadProfileButtonView : public Brimlo::Profiles::IObserver<Brimlo::Profiles::Storage::ProfileManagerState> {
public:
    /// The item shows a picture under "avatar".
    explicit LaunchpadProfileButtonView(Engine::Control item);
    ~LaunchpadProfileButtonView() override { Dispose(); }

    void OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override { Dispose(); }
    void Dispose() { m_profileWatcher.Dispose(); }

private:
    Engine::Control m_item;
    Brimlo::Profiles::Unsubscriber<Brimlo::Profiles::Storage::ProfileManagerState> m_profileWatcher;
};

Engine::SceneDefinition ProfileSheetDefinition();

} // namespace Family
