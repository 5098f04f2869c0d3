#include "family/login/login_dialogs.h"

#include "family/app/family_manager.h"

namespace Family {

using Brimlo::Family::UserDialogSystem::DialogParameters;
using Brimlo::Family::UserDialogSystem::UserDialogManager;
using Brimlo::Family::UserDialogSystem::UserDialogProvider;

namespace {

std::string Text(const char* key)
{
    auto* manager = BrimloFamilyManager::Instance;
    return manager ? manager->LocalizeText(key).value_or(key) : key;
}

DialogParameters Parameters(const char* title, const char* message)
{
    return {{"title", Text(title)},
            {"message", Text(message)},
            {"login", Text("login")},
            {"signup", Text("signup")},
            {"skip", Text("login_not_now")}};
}

template <class Dialog, class Result>
void AddProvider(Engine::SceneObject& object, UserDialogManager& manager, const char* name)
{
    object.CreateChild(name).AddComponent<UserDialogProvider<Result>>(
        manager, Glimmerax::Dialogs::DialogTemplate{
                     Dialog::Screen, [](Engine::SceneObject& dialog, const Engine::ControlScreen& screen) {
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

} // namespace Family
