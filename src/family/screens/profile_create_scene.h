#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/screens/avatars.h"
#include "profiles/model/profile.h"

namespace Family {

/// The wizard in which a parent makes a child's profile: a name, an age and an avatar, one step after the other,
/// with a progress bar, Back, and on the onboarding a Skip that makes a default profile. It is loaded over another
/// scene, whose code listens to `OnProfileCreated` and unloads it again; the event tells null when the parent left
/// the wizard or the creation failed.
class ProfileCreateSceneView : public Engine::Component {
public:
    using ProfilePtr = Brimlo::Profiles::ProfilePtr;
    using EndAction = std::function<void(const ProfilePtr&)>;

    static constexpr std::string_view Screen = "Screens/Family/CreateProfile";
    static constexpr Engine::ScreenPart<Engine::Control> ProgressBarPart{"progressBar"};
    static constexpr Engine::ScreenPart<Engine::Control> NameStepPart{"nameStep"};
    static constexpr Engine::ScreenPart<Engine::Control> AgeStepPart{"ageStep"};
    static constexpr Engine::ScreenPart<Engine::Control> AvatarStepPart{"avatarStep"};
    static constexpr Engine::ScreenPart<Engine::Text> NameTitlePart{"nameTitle"};
    static constexpr Engine::ScreenPart<Engine::Text> AgeTitlePart{"ageTitle"};
    static constexpr Engine::ScreenPart<Engine::Text> AvatarTitlePart{"avatarTitle"};
    static constexpr Engine::ScreenPart<Engine::Text> NameFieldPart{"nameField"};
    static constexpr Engine::ScreenPart<Engine::Text> AgeFieldPart{"ageField"};
    static constexpr Engine::ScreenPart<Engine::Control> AgeBackgroundPart{"ageBackground"};
    static constexpr Engine::ScreenPart<Engine::Button> NameNextPart{"nameNext"};
    static constexpr Engine::ScreenPart<Engine::Button> AgeNextPart{"ageNext"};
    static constexpr Engine::ScreenPart<Engine::List> AvatarsPart{"avatars"};
    static constexpr Engine::ScreenPart<Engine::Button> BackPart{"back"};
    static constexpr Engine::ScreenPart<Engine::Button> SkipPart{"skip"};
    static constexpr Engine::ScreenPart<Engine::Control> FillPart{"fill"};
    static Engine::ScreenContract Contract()
    {
        return {Screen,
                {ProgressBarPart, NameStepPart, AgeStepPart, AvatarStepPart, NameTitlePart, AgeTitlePart,
                 AvatarTitlePart, NameFieldPart, AgeFieldPart, AgeBackgroundPart, NameNextPart, AgeNextPart,
                 AvatarsPart, BackPart, SkipPart, FillPart}};
    }

    static constexpr int maxAge = 115;
    static constexpr int minAge = 1;

    explicit ProfileCreateSceneView(const Engine::ControlScreen& screen);

    /// The view of the loaded wizard, or null.
    static ProfileCreateSceneView* Find();

    const Engine::Event<const ProfilePtr&>& OnProfileCreated() const { return m_profileCreated; }
    void EnableSkipOption(bool enableSkip);
    int CurrentStep() const { return m_currentStep; }

    void SetName();
    void SetAge();
    void SetAvatar(const std::string& avatarId);
    void ValidateAgeInput(const std::string& input);
    void Back();
    void UseDefaultProfile();

    /// Whether the name is taken or holds a character that names may not; either is told in an alert.
    static bool IsNameInvalid(const std::string& nameFieldText);
    /// Makes the profile through the synchronised manager, then stores its avatar and age. The action is told the
    /// new profile, or null once the parent has read why it failed.
    static Engine::Task<> CreateProfile(std::string profileName, std::optional<int> age, std::string avatarId,
                                        EndAction onEndAction);
    /// A profile with the default name and a random avatar, unless the family has one already, which it gives.
    static Engine::Task<> CreateDefaultProfile(EndAction onEndAction);

private:
    void Start() override;
    void Update() override;
    void GoToNextStep();
    void ApplyStepVisibility();
    void ShowAvatars();
    void Finish(const ProfilePtr& profile);
    void SetBusy(bool busy);
    Engine::Task<> Create(std::string name, std::optional<int> age, std::string avatarId);
    Engine::Task<> CreateDefault();

    Engine::Control m_progressBar;
    std::vector<Engine::Control> m_creationSteps;
    Engine::Text m_nameField;
    Engine::Text m_ageField;
    Engine::Control m_ageBackground;
    Engine::List m_avatars;
    Engine::Button m_back;
    Engine::Control m_skip;
    Engine::Control m_fill;
    std::vector<AvatarButtonView> m_avatarButtons;
    std::vector<Engine::Subscription> m_listeners;
    std::string m_avatarId;
    int m_currentStep = 0;
    /// Set from the moment a creation starts: the wizard then takes no more input.
    bool m_creating = false;
    Engine::Event<const ProfilePtr&> m_profileCreated;
    std::optional<Engine::Task<>> m_creation;
};

/// The wizard's scene, loaded over another.
Engine::SceneDefinition CreateProfileDefinition();

} // namespace Family
