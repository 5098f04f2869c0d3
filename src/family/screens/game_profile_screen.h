#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/ui/controls.h"
#include "family/screens/avatars.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"
#include "profiles/profile_sync/sync_profile_manager.h"

namespace Family {

class BrimloAccountManagementViewController;

namespace View {
/// What a button of the game-profile screen shows.
struct ProfileViewData {
    std::string id;
    std::string nickname;
};
} // namespace View

/// Whether a nickname may be given: not empty, not longer than the limit, and holding at least one letter, digit,
/// punctuation mark or space. Characters count as code points; symbols, emoji and joiners alone are no name.
bool IsValidNickname(const std::string& nickname, int maxLength);

/// The screen on which a family picks the child who plays, or makes the first or a further child by nickname. A
/// family with one child has it picked at once; one with none sees the creator, which it cannot cancel. The screen
/// lives in the scene of its caller, which listens to `OnProfileLaunched`.
class GameProfileManagementViewController
    : public Engine::Component,
      public Brimlo::Profiles::IObserver<Brimlo::Profiles::Storage::ProfileManagerState> {
public:
    static constexpr int profileViewCapacity = 6;
    static constexpr int nicknameMaxLength = 20;

    static constexpr Engine::ScreenPart<Engine::Text> TitleFirstUserPart{"titleFirstUser"};
    static constexpr Engine::ScreenPart<Engine::Text> TitleReturningUserPart{"titleReturningUser"};
    static constexpr Engine::ScreenPart<Engine::List> SlotsPart{"slots"};
    static constexpr Engine::ScreenPart<Engine::Control> CreatorPart{"creator"};
    static constexpr Engine::ScreenPart<Engine::Text> NicknameInputPart{"nicknameInput"};
    static constexpr Engine::ScreenPart<Engine::Button> ValidatePart{"validate"};
    static constexpr Engine::ScreenPart<Engine::Button> CancelPart{"cancel"};
    static constexpr Engine::ScreenPart<Engine::Control> SpinnerPart{"spinner"};
    static constexpr Engine::ScreenPart<Engine::Control> SpinnerSmallPart{"spinnerSmall"};
    static std::vector<Engine::ScreenContract::Item> Parts()
    {
        return {TitleFirstUserPart, TitleReturningUserPart, SlotsPart,  CreatorPart,
                NicknameInputPart,  ValidatePart,           CancelPart, SpinnerPart,
                SpinnerSmallPart};
    }

    GameProfileManagementViewController(const Engine::ControlScreen& screen,
                                        Brimlo::Profiles::Synchronization::ISyncProfileManager& manager);

    /// Raised with the profile that was picked, picked as the only one, or made here.
    const Engine::Event<const Brimlo::Profiles::ProfilePtr&>& OnProfileLaunched() const { return m_launched; }
    const Engine::Event<>& OnProfileCreated() const { return m_created; }

    /// Synchronises the list, and shows what the device holds whatever that gives.
    Engine::Task<> Refresh(Engine::CancellationToken cancellation = {});
    void Close();
    /// The account strips at the screen's foot, one for each orientation; only the one that fits the screen shows,
    /// and both learn the number of profiles once the list is known.
    void SetAccountManagement(BrimloAccountManagementViewController& portrait, Engine::Control portraitStrip,
                              BrimloAccountManagementViewController& landscape, Engine::Control landscapeStrip);
    bool offlineMode = false;
    bool autoSelectNewlyCreatedProfile = true;

    void OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override {}

private:
    void Update() override;
    void OnDestroy() override;
    void OnGameProfilesInitialized();
    void RedrawList(const std::vector<View::ProfileViewData>& profiles);
    void OnGameProfileClicked(const std::string& id);
    void SetProfileCreatorActive(bool active);
    void OnNicknameEdited();
    void SendValidation();
    void OnCreatorCancelled();
    Engine::Task<> Create(std::string nickname);
    void SetSpinner(bool visible);
    void ShowListOrCreator();
    void ShowAccountStripForOrientation();

    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_manager;
    Engine::Text m_titleFirstUser;
    Engine::Text m_titleReturningUser;
    Engine::List m_slots;
    Engine::Control m_creator;
    Engine::Text m_input;
    Engine::Button m_validate;
    Engine::Control m_spinner;
    Engine::Control m_spinnerSmall;
    std::vector<std::optional<ProfileLaunchpadButton>> m_buttons;
    std::vector<Engine::Subscription> m_slotClicks;
    std::vector<Engine::Subscription> m_listeners;
    Brimlo::Profiles::Unsubscriber<Brimlo::Profiles::Storage::ProfileManagerState> m_observation;
    Engine::CancellationTokenSource m_destroyed;
    Engine::Event<const Brimlo::Profiles::ProfilePtr&> m_launched;
    Engine::Event<> m_created;
    std::optional<Engine::Task<>> m_creation;
    std::optional<Engine::Task<>> m_refresh;
    bool m_initialized = false;
    bool m_creatorShown = false;
    bool m_creationEnabled = true;
    bool m_closed = false;
    /// Whether the family was signed in as the screen opened.
    bool m_openedSignedIn;
    struct AccountStrip {
        BrimloAccountManagementViewController* controller;
        Engine::Control strip;
    };
    std::optional<AccountStrip> m_portraitAccountManagement;
    std::optional<AccountStrip> m_landscapeAccountManagement;
    std::optional<bool> m_portrait;
};

} // namespace Family
