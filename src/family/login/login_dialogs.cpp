/*
 * Registers the providers of the family's dialogs and makes the requests that they answer. Each
 * request function builds its parameters and asks the manager for a result type, which is the type
 * its provider was registered with. The browser dialog opens its page once a request is
 * subscribed, and its close button dismisses the page and answers the request.
 */
#include "family/login/login_dialogs.h"

#include "family/app/family_manager.h"

namespace Family {

using Brimlo::Family::UserDialogSystem::DialogParameters;
using Brimlo::Family::UserDialogSystem::UserDialogManager;
using Brimlo::Family::UserDialogSystem::UserDialogProvider;

namespace {

// Falls back to the key itself when there is no manager or no text for it, so a missing
// "login_not_now" shows as login_not_now.
std::string Text(const char* key)
{
    auto* manager = BrimloFamilyManager::Instance;
    return manager ? manager->LocalizeText(key).value_or(key) : key;
}

// The names on the left are the ones the dialogs look up in their parameters, so they must match
// there. The skip button takes its text from a key of another name.
DialogParameters Parameters(const char* title, const char* message)
{
    return {{"title", Text(title)},
            {"message", Text(message)},
            {"login", Text("login")},
            {"signup", Text("signup")},
            {"skip", Text("login_not_now")}};
}

// Callers name both types because no argument carries them: Dialog supplies the screen and the
// component, and Result must be the type that Dialog answers with.
template <class Dialog, class Result>
void AddProvider(Engine::SceneObject& object, UserDialogManager& manager, const char* name)
{
    object.CreateChild(name).AddComponent<UserDialogProvider<Result>>(
        manager, Glimmerax::Dialogs::DialogTemplate{
                     Dialog::Screen, [](Engine::SceneObject& dialog, const Engine::ControlScreen& screen) {
                         // The component goes on the object made for the dialog, not on the child
                         // that holds the provider.
                         dialog.AddComponent<Dialog>(dialog, screen).Initialize(false);
                     }});
}

} // namespace

void AddAuthenticationDialogProviders(Engine::SceneObject& object, UserDialogManager& manager)
{
    AddProvider<AuthenticationChoicesDialog, AuthenticationChoicesDialogResult>(object, manager,
                                                                                "AuthenticationChoices");
    AddProvider<AuthenticationBenefitsDialog, AuthenticationBenefitsDialogResult>(object, manager,
                                                                                  "AuthenticationBenefits");
    AddProvider<BrowserDialog, BrowserDialogResult>(object, manager, "BrowserDialog");
}

// The base class gets no title and no message control, since this screen has neither.
BrowserDialog::BrowserDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen)
    : UserDialog(std::nullopt, std::nullopt), m_close(screen.Find(ClosePart))
{
    object.AddComponent<Yarv::ViewSystem::ViewAnimator>(screen.Find(AnimatorPart));
}

void BrowserDialog::OnRequestSubscribed(const DialogParameters& parameters)
{
    m_listeners.push_back(m_close.OnClick([this] { HandleClose(); }));
    LogEvent("Browser Dialog Shown");
    m_browserDialog = std::make_unique<Browsers::IOSBrowserDialog>();
    // A request without a url does not fail here: an empty text is passed on instead.
    m_browserDialog->OpenURL(parameters.Contains("url") ? parameters.GetText("url") : std::string{});
}

void BrowserDialog::HandleClose()
{
    // Still null if the close button is handled before the page's dialog has been made, because
    // the listener is connected first.
    if (m_browserDialog)
        m_browserDialog->Dismiss();
    LogEvent("Browser Dialog Closed");
    // The listeners go before the answer, so a further press cannot answer the same request again.
    m_listeners.clear();
    Answer(BrowserDialogResult::ClosedByUser);
}

void BrowserDialog::LogEvent(const char* name) const
{
    // Without a manager or its analytics the event is dropped and the dialog goes on.
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->Analytics)
        manager->Analytics->LogEvent(name);
}

Engine::Task<AuthenticationChoicesDialogResult> AuthenticationChoicesDialogExtension::RequestAuthenticationChoices(
    Brimlo::Family::UserDialogSystem::IUserDialogManager& manager)
{
    return manager.Request<AuthenticationChoicesDialogResult>(
        Parameters("login_choices_title", "login_choices_message"));
}

Engine::Task<AuthenticationBenefitsDialogResult> AuthenticationBenefitsDialogExtension::RequestAuthenticationBenefits(
    Brimlo::Family::UserDialogSystem::IUserDialogManager& manager)
{
    return manager.Request<AuthenticationBenefitsDialogResult>(
        Parameters("login_benefits_title", "login_benefits_message"));
}

Engine::Task<BrowserDialogResult>
BrowserDialogExtension::RequestBrowserDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager,
                                             std::string url)
{
    // The name must be the one that BrowserDialog::OnRequestSubscribed reads.
    return manager.Request<BrowserDialogResult>(DialogParameters{{"url", std::move(url)}});
}

} // namespace Family
