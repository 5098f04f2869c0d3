/*
 * Leads a parent through three steps, name, age and avatar, and turns the answers into a
 * synchronised profile. The handlers check their input and call GoToNextStep, which locks the
 * wizard and starts Create once no step is left; Skip runs CreateDefault instead. Both paths share
 * the static CreateProfile, and m_profileCreated carries the result to the opener. m_currentStep
 * decides which step shows, and m_creating makes the handlers ignore input while a creation runs.
 * The profile list, synchronisers and spinner come from BrimloFamilyManager, whose instance must
 * be set first.
 */
#include "family/screens/profile_create_scene.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/age_field.h"
#include "family/screens/family_texts.h"
#include "family/screens/small_utilities.h"
#include "foundation/net/web_request.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/text/plain_text.h"
#include "profiles/sync/synchronizer_manager.h"

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Glimmerax::PlainText::IsBlank;
using Glimmerax::PlainText::ParseInteger;
using Texts::Localize;
namespace Extensions = Runtime::ProfileExtensions;

namespace {

/// The characters that a child's name may not hold.
constexpr std::string_view ForbiddenNameCharacters[] = {
    "\\", "|",      "!",      "#",      "$", "%", "&", "/", "(", ")", "=", "?", "\u00bb", "\u00ab",
    "@",  "\u00a3", "\u00a7", "\u20ac", "{", "}", ".", "-", ";", "'", "<", ">", "_",      ","};
constexpr const char* ObjectName = "ProfileCreate";

BrimloFamilyManager& Manager()
{
    return *BrimloFamilyManager::Instance;
}

void ShowSpinner(bool visible)
{
    if (auto& spinner = Manager().Spinner)
        spinner->SetVisible(visible);
}

} // namespace

// m_creationSteps holds the steps in the order the wizard walks them, so their positions must
// match the numbers tested in SetName, SetAge and ApplyStepVisibility: 0 for the name, 1 for the
// age, 2 for the avatar.
ProfileCreateSceneView::ProfileCreateSceneView(const ControlScreen& screen)
    : m_progressBar(screen.Find(ProgressBarPart)),
      m_creationSteps{screen.Find(NameStepPart), screen.Find(AgeStepPart), screen.Find(AvatarStepPart)},
      m_nameField(screen.Find(NameFieldPart)),
      m_ageField(screen.Find(AgeFieldPart)),
      m_ageBackground(screen.Find(AgeBackgroundPart)),
      m_avatars(screen.Find(AvatarsPart)),
      m_back(screen.Find(BackPart)),
      m_skip(screen.Find(SkipPart)),
      m_fill(screen.Find(FillPart))
{
    screen.Find(NameTitlePart).SetValue(Localize("create_profile_name_title"));
    screen.Find(AgeTitlePart).SetValue(Localize("create_profile_age_title"));
    screen.Find(AvatarTitlePart).SetValue(Localize("create_profile_avatar_title"));
    const auto nameNext = screen.Find(NameNextPart);
    const auto ageNext = screen.Find(AgeNextPart);
    nameNext.SetCaption(Localize("next"));
    ageNext.SetCaption(Localize("next"));
    m_back.Set("Accessible.name", Localize("back"));
    screen.Find(SkipPart).SetCaption(Localize("skip"));
    m_listeners.push_back(nameNext.OnClick([this] { SetName(); }));
    m_listeners.push_back(m_nameField.Item().Connect("accepted", [this] { SetName(); }));
    m_listeners.push_back(ageNext.OnClick([this] { SetAge(); }));
    m_listeners.push_back(m_ageField.Item().Connect("accepted", [this] { SetAge(); }));
    m_listeners.push_back(m_ageField.Item().Connect("textChanged", [this] { ValidateAgeInput(m_ageField.Value()); }));
    m_listeners.push_back(m_back.OnClick([this] { Back(); }));
    m_listeners.push_back(screen.Find(SkipPart).OnClick([this] { UseDefaultProfile(); }));
    ShowAvatars();
    EnableSkipOption(false);
}

ProfileCreateSceneView* ProfileCreateSceneView::Find()
{
    const auto object = Scenes().FindObject(ObjectName);
    return object ? object->GetComponent<ProfileCreateSceneView>() : nullptr;
}

void ProfileCreateSceneView::EnableSkipOption(bool enableSkip)
{
    m_fill.SetVisible(!enableSkip);
    m_skip.SetVisible(enableSkip);
}

void ProfileCreateSceneView::Start()
{
    if (const auto& orientation = Manager().screenOrientation)
        (void)orientation->ForcePortrait();
    m_progressBar.Set("maxValue", static_cast<double>(m_creationSteps.size()));
    ApplyStepVisibility();
}

void ProfileCreateSceneView::Update()
{
    for (auto& button : m_avatarButtons)
        button.Step(Time::Delta());
}

void ProfileCreateSceneView::ShowAvatars()
{
    const auto& avatars = CurrentAvatarStore().Avatars();
    for (const auto& bundle : avatars) {
        // The button reference holds only until the next emplace_back, which may move the vector's
        // elements, so the click handler below captures the id by value and walks m_avatarButtons
        // afresh.
        auto& button = m_avatarButtons.emplace_back(m_avatars.Append(AvatarButtonView::RowFor(bundle)), bundle,
                                                    GetIndexFromEmote(bundle.emojiId));
        const auto control = button.Row().Entry().Find<Button>("button");
        control.Set("Accessible.name", Localize("avatar_" + bundle.emojiId));
        m_listeners.push_back(control.OnClick([this, id = bundle.emojiId] {
            if (m_creating)
                return;
            for (const auto& each : m_avatarButtons)
                each.SetHighlighted(each.Bundle().emojiId == id);
            SetAvatar(id);
        }));
    }
}

// Step 1, for example, shows the age step alone and sets the bar to 2 of 3. The avatar step has no
// text field, so it asks for no focus.
void ProfileCreateSceneView::ApplyStepVisibility()
{
    for (std::size_t step = 0; step < m_creationSteps.size(); ++step)
        m_creationSteps[step].SetVisible(static_cast<int>(step) == m_currentStep);
    m_progressBar.Set("value", static_cast<double>(m_currentStep + 1));
    if (m_currentStep == 0)
        m_nameField.Focus();
    else if (m_currentStep == 1)
        m_ageField.Focus();
}

// Advances, or starts the creation when no step is left. From step 2 the count reaches 3, which is
// no valid step, so it is set back to 2 and the avatar step stays current; after a failed
// creation, another avatar click runs through here again.
void ProfileCreateSceneView::GoToNextStep()
{
    ++m_currentStep;
    if (m_currentStep < static_cast<int>(m_creationSteps.size())) {
        ApplyStepVisibility();
        return;
    }
    m_currentStep = static_cast<int>(m_creationSteps.size()) - 1;
    const auto age = ParseInteger(m_ageField.Value());
    if (!age)
        return;
    // Locks the input first, so that no second creation replaces the task held in m_creation.
    SetBusy(true);
    m_creation = Create(m_nameField.Value(), age, m_avatarId);
}

// The callback writes to a local in this coroutine's frame, which outlives the awaited call. The
// local stays null on failure, and Finish passes that on.
Task<> ProfileCreateSceneView::Create(std::string name, std::optional<int> age, std::string avatarId)
{
    ProfilePtr created;
    co_await CreateProfile(std::move(name), age, std::move(avatarId),
                           [&created](const ProfilePtr& profile) { created = profile; });
    Finish(created);
}

void ProfileCreateSceneView::Finish(const ProfilePtr& profile)
{
    // The wizard stays for another try when the creation failed; the opener is told either way.
    SetBusy(false);
    // Raised last, since a listener may unload the wizard that owns these members.
    m_profileCreated.Raise(profile);
}

// Disabled controls stop clicks, while m_creating also stops direct calls to public handlers such
// as SetName and Back.
void ProfileCreateSceneView::SetBusy(bool busy)
{
    m_creating = busy;
    for (const auto& step : m_creationSteps)
        step.SetInteractable(!busy);
    m_back.SetInteractable(!busy);
    m_skip.SetInteractable(!busy);
}

// Without the step check, a second submission would advance from the age step with no age entered.
// A refused or blank name leaves the step unchanged, and a blank one is only logged.
void ProfileCreateSceneView::SetName()
{
    if (m_creating || m_currentStep != 0)
        return;
    const auto name = m_nameField.Value();
    if (IsNameInvalid(std::string{Trim(name)}))
        return;
    if (IsBlank(name)) {
        Log::Info("attempted to submit empty nickname");
        return;
    }
    GoToNextStep();
}

void ProfileCreateSceneView::SetAge()
{
    if (m_creating || m_currentStep != 1)
        return;
    const auto text = m_ageField.Value();
    if (IsBlank(text)) {
        Log::Info("Attempted to submit empty age");
        return;
    }
    const auto age = ParseInteger(text);
    // Both bounds are allowed: 1 and 115 go on, while 0, 116 and text that does not parse stay on
    // this step without an alert.
    if (age && *age >= minAge && *age <= maxAge)
        GoToNextStep();
}

void ProfileCreateSceneView::SetAvatar(const std::string& avatarId)
{
    if (m_creating)
        return;
    m_avatarId = avatarId;
    GoToNextStep();
}

void ProfileCreateSceneView::ValidateAgeInput(const std::string& input)
{
    AgeField::ShowValidity(m_ageBackground, input, minAge, maxAge);
}

// From step 2 this returns to step 1 with the fields untouched. Step 0 leaves before the
// decrement, so m_currentStep does not drop below 0.
void ProfileCreateSceneView::Back()
{
    if (m_creating)
        return;
    if (m_currentStep == 0) {
        // The opener unloads the wizard, and a family that has no profile yet is not left on an empty screen.
        m_profileCreated.Raise(nullptr);
        return;
    }
    --m_currentStep;
    ApplyStepVisibility();
}

void ProfileCreateSceneView::UseDefaultProfile()
{
    if (m_creating)
        return;
    SetBusy(true);
    m_creation = CreateDefault();
}

// A profile that existed already counts as success too, so the event is logged and raised for it
// as well. Without a profile nothing is raised: the wizard is unlocked on the step it was on, and
// the parent can try again.
Task<> ProfileCreateSceneView::CreateDefault()
{
    ProfilePtr created;
    co_await CreateDefaultProfile([&created](const ProfilePtr& profile) { created = profile; });
    if (created && Manager().Analytics)
        Manager().Analytics->LogEvent("Click Onboarding Skip Button",
                                      {{"app_name", Manager().Settings->brimloAppName}});
    SetBusy(false);
    if (created)
        m_profileCreated.Raise(created);
}

// The match with existing nicknames is exact, so Ada and ada may both exist. The alerts are not
// awaited, so the answer does not wait for the parent to close them.
bool ProfileCreateSceneView::IsNameInvalid(const std::string& name)
{
    const auto& profiles = Manager().ProfileManager->All();
    if (std::ranges::any_of(profiles, [&](const ProfilePtr& each) { return each->Nickname() == name; })) {
        (void)Texts::ShowAlert(Localize("profile-already-exists", {name}),
                               Localize("choose-a-uniques-name-to-continue-with-this-profile"));
        return true;
    }
    // Searches for whole strings, not single bytes, because a sign such as the euro takes several
    // bytes in UTF-8. A name like A.B is refused for its dot.
    const bool forbidden = std::ranges::any_of(
        ForbiddenNameCharacters, [&](std::string_view character) { return name.find(character) != std::string::npos; });
    if (forbidden)
        (void)Texts::ShowAlert(Localize("invalid-name"), Localize("please-use-only-letters-and-numbers"));
    return forbidden;
}

// Settle turns an exception from the inner coroutine into created.error, so the spinner is hidden
// and the action gets its answer on failure as well as on success.
Task<> ProfileCreateSceneView::CreateProfile(std::string profileName, std::optional<int> age, std::string avatarId,
                                             EndAction onEndAction)
{
    auto& manager = Manager();
    ShowSpinner(true);
    auto created =
        co_await Settle([](std::string name, std::optional<int> age, std::string avatarId) -> Task<ProfilePtr> {
            auto& manager = Manager();
            const auto profile = co_await manager.ProfileManager->SynchronizedCreate(name);
            const auto synchronizer = manager.ProfileSynchronizerManager->GetOrCreate(profile);
            // Avatar and age go to both the synchroniser's entity and the created profile, and
            // they must be set before Synchronize runs. Without an age, as for a default profile,
            // none is set.
            for (const auto& each : {synchronizer->Entity(), profile}) {
                Extensions::SetAvatar(*each, avatarId);
                if (age)
                    Extensions::SetAge(*each, *age);
            }
            co_await Brimlo::Synchronization::SynchronizerExtensions::Synchronize(*synchronizer);
            co_return profile;
        }(std::move(profileName), age, std::move(avatarId)));
    ShowSpinner(false);
    if (!created.error) {
        if (onEndAction)
            onEndAction(*created.value);
        co_return;
    }
    Log::Exception(created.error);
    // The connection alert needs both a web error and no internet; a web error while online gets
    // the generic one, like any other failure.
    const bool webFailure = ErrorAs<Glimmerax::Net::Http::WebRequestException>(created.error) != nullptr;
    if (webFailure && !manager.IsInternetReachable())
        co_await Texts::ShowAlert(Localize("not_connected_to_internet"), Localize("verify_internet_connection"));
    else
        co_await Texts::ShowGenericError();
    if (onEndAction)
        onEndAction(nullptr);
}

Task<> ProfileCreateSceneView::CreateDefaultProfile(EndAction onEndAction)
{
    auto& manager = Manager();
    // CreateProfile switches the same spinner on and off, so this first waits, a frame at a time,
    // until it is hidden.
    while (manager.Spinner && manager.Spinner->Visible())
        co_await NextFrame();
    // A failed synchronisation is only logged; the count below then goes by what the list holds.
    const auto listed = co_await Settle(manager.ProfileManager->Synchronize());
    if (listed.error)
        Log::Exception(listed.error);
    if (manager.ProfileManager->Count() == 0) {
        const auto& avatars = CurrentAvatarStore().Avatars();
        co_await CreateProfile(Localize("default_child_profile_name"), std::nullopt,
                               ListExtensions::GetRandomElement(avatars).emojiId, std::move(onEndAction));
        co_return;
    }
    Log::Warning("CreateProfile could not execute since current account already has a profile, returning it instead.");
    if (onEndAction)
        onEndAction(manager.ProfileManager->All().front());
}

SceneDefinition CreateProfileDefinition()
{
    return {.name = SceneNames::CreateProfile,
            .build =
                [](Scene& scene) {
                    // The screen is added before the view, whose constructor looks up its parts in
                    // it.
                    auto& object = scene.CreateObject(ObjectName);
                    const auto& screen = object.AddComponent<ControlScreen>(ProfileCreateSceneView::Screen);
                    object.AddComponent<ProfileCreateSceneView>(screen);
                },
            .fadesIn = false};
}

} // namespace Family
