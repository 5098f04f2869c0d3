#pragma once

#include "family/family.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/views/view_handlers.h"

namespace Family {

enum class ParentsGateDialogResult { AgeVerified = 0, CloseWithoutVerifyingAge = 1 };

/// Whether a year of birth makes a grown-up this year: 18 to 149 years old.
bool IsAdultBirthYear(const std::string& text, int currentYear);

/// The birth-year gate before the parents' areas. It checks the year once four digits are in, or on Return, and does
/// not offer a second try. With "closeButton" in the request the close button and the backdrop close it.
class ParentsGateDialog : public Brimlo::Family::UserDialogSystem::UserDialog<ParentsGateDialogResult> {
public:
    static constexpr const char* Screen = "Screens/Family/ParentsGateDialog";
    static constexpr float AnswerDelay = 0.25f;
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Text> MessagePart{"message"};
    static constexpr Engine::ScreenPart<Engine::Control> InputPart{"input"};
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static constexpr Engine::ScreenPart<Engine::Button> OverlayPart{"overlay"};
    static constexpr Engine::ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
    static Engine::ScreenContract Contract()
    {
        return {Screen, {TitlePart, MessagePart, InputPart, ClosePart, OverlayPart, AnimatorPart}};
    }

    ParentsGateDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen);

private:
    void OnRequestSubscribed(const Brimlo::Family::UserDialogSystem::DialogParameters& parameters) override;
    void OnRequestDisposed() override { m_listeners.clear(); }
    void OnRequestEscaped() override {}

    void CheckYear();
    void Close();
    void LogEvent(const char* name) const;
    Engine::Task<> AnswerLater(ParentsGateDialogResult result);

    Engine::Control m_input;
    Engine::Button m_closeButton;
    Engine::Button m_overlayButton;
    std::vector<Engine::Subscription> m_listeners;
    bool m_checking = false;
};

class ParentsGateDialogProvider : public Brimlo::Family::UserDialogSystem::UserDialogProvider<ParentsGateDialogResult> {
public:
    explicit ParentsGateDialogProvider(Brimlo::Family::UserDialogSystem::UserDialogManager& manager);
};

namespace ParentsGateDialogProviderExtension {
/// Asks with the family's texts "parents_gate_parents_only" and "parents_gate_year_born".
Engine::Task<ParentsGateDialogResult>
RequestParentsGateDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager);
/// The same with a close button.
Engine::Task<ParentsGateDialogResult>
RequestCancellableParentsGateDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager);
} // namespace ParentsGateDialogProviderExtension

} // namespace Family
