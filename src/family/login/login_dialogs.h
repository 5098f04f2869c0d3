#pragma once

#include "family/family.h"
#include "family/login/family_browsers.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/views/view_handlers.h"

namespace Family {

enum class AuthenticationChoicesDialogResult { Login = 0, Signup = 1, Skip = 2 };
enum class AuthenticationBenefitsDialogResult { Login = 0, SignUp = 1, Skip = 2 };

/// A dialog that asks a parent to log in, sign up or skip, and answers with the button pressed. Neither the backdrop
/// nor the back key closes it.
template <class Result>
class AuthenticationDialog : public Brimlo::Family::UserDialogSystem::UserDialog<Result> {
public:
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Text> MessagePart{"message"};
    static constexpr Engine::ScreenPart<Engine::Button> LoginPart{"login"};
    static constexpr Engine::ScreenPart<Engine::Button> SignupPart{"signup"};
    static constexpr Engine::ScreenPart<Engine::Button> SkipPart{"skip"};
    static constexpr Engine::ScreenPart<Engine::Button> OverlayPart{"overlay"};
    static constexpr Engine::ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
    /// Both dialogs show this screen, each with its own picture.
    static constexpr const char* Screen = "Screens/Family/LoginDialog";
    static Engine::ScreenContract Contract()
    {
        return {
            Screen, {TitlePart, MessagePart, LoginPart, SignupPart, SkipPart, OverlayPart, AnimatorPart}, {"picture"}};
    }

    AuthenticationDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen, const char* picture)
        : Brimlo::Family::UserDialogSystem::UserDialog<Result>(screen.Find(TitlePart), screen.Find(MessagePart)),
          m_login(screen.Find(LoginPart)),
          m_signup(screen.Find(SignupPart)),
          m_skip(screen.Find(SkipPart)),
          m_overlay(screen.Find(OverlayPart))
    {
        screen.Root().Set("picture", std::string{picture});
        object.AddComponent<Yarv::ViewSystem::ViewAnimator>(screen.Find(AnimatorPart));
    }

private:
    void OnRequestSubscribed(const Brimlo::Family::UserDialogSystem::DialogParameters& parameters) override
    {
        m_overlay.SetInteractable(false);
        const auto caption = [&](const Engine::Button& button, const char* key) {
            if (parameters.Contains(key))
                button.SetCaption(parameters.GetText(key));
        };
        caption(m_login, "login");
        caption(m_signup, "signup");
        caption(m_skip, "skip");
        m_listeners.push_back(m_login.OnClick([this] { Handle(Result::Login); }));
        m_listeners.push_back(m_signup.OnClick([this] { Handle(static_cast<Result>(1)); }));
        m_listeners.push_back(m_skip.OnClick([this] { Handle(Result::Skip); }));
    }
    void OnRequestDisposed() override { m_listeners.clear(); }
    void OnRequestEscaped() override {}

    void Handle(Result result)
    {
        m_listeners.clear();
        this->Answer(result);
    }

    Engine::Button m_login;
    Engine::Button m_signup;
    Engine::Button m_skip;
    Engine::Button m_overlay;
    std::vector<Engine::Subscription> m_listeners;
};

/// Log in, sign up or skip.
class AuthenticationChoicesDialog : public AuthenticationDialog<AuthenticationChoicesDialogResult> {
public:
    AuthenticationChoicesDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen)
        : AuthenticationDialog(object, screen, "Images/Family/Logo")
    {}
};

/// What an account brings, with the same three choices.
class AuthenticationBenefitsDialog : public AuthenticationDialog<AuthenticationBenefitsDialogResult> {
public:
    AuthenticationBenefitsDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen)
        : AuthenticationDialog(object, screen, "Images/Family/ParentsGate")
    {}
};

enum class BrowserDialogResult { ClosedByUser = 0 };

/// A web page in the device's dialog for pages, framed with a busy sign and a close button, which is its only answer.
/// On a desktop the device shows no such page, and the frame stands alone until it is closed.
class BrowserDialog : public Brimlo::Family::UserDialogSystem::UserDialog<BrowserDialogResult> {
public:
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static constexpr Engine::ScreenPart<Engine::Control> SpinnerPart{"spinner"};
    static constexpr Engine::ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
    static constexpr const char* Screen = "Screens/Family/BrowserDialog";
    static Engine::ScreenContract Contract() { return {Screen, {ClosePart, SpinnerPart, AnimatorPart}}; }

    BrowserDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen);

private:
    void OnRequestSubscribed(const Brimlo::Family::UserDialogSystem::DialogParameters& parameters) override;
    void OnRequestDisposed() override { m_listeners.clear(); }
    void OnRequestEscaped() override {}
    void HandleClose();
    void LogEvent(const char* name) const;

    Engine::Button m_close;
    std::unique_ptr<Browsers::IBrowserDialog> m_browserDialog;
    std::vector<Engine::Subscription> m_listeners;
};

/// Adds the providers of both sign-in dialogs and of the browser dialog below the object.
void AddAuthenticationDialogProviders(Engine::SceneObject& object,
                                      Brimlo::Family::UserDialogSystem::UserDialogManager& manager);

namespace AuthenticationChoicesDialogExtension {
/// With the family's texts.
Engine::Task<AuthenticationChoicesDialogResult>
RequestAuthenticationChoices(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager);
} // namespace AuthenticationChoicesDialogExtension

namespace AuthenticationBenefitsDialogExtension {
Engine::Task<AuthenticationBenefitsDialogResult>
RequestAuthenticationBenefits(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager);
} // namespace AuthenticationBenefitsDialogExtension

namespace BrowserDialogExtension {
/// Ends when the family closes the page.
Engine::Task<BrowserDialogResult> RequestBrowserDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager,
                                                       std::string url);
} // namespace BrowserDialogExtension

} // namespace Family
