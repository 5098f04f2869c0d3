/*
 * Shows the family's current child in a sheet, where another child can be chosen or the avatar
 * changed, and keeps a launchpad button in step. Both views subscribe to the ProfileManager of the
 * global BrimloFamilyManager and redraw from the states passed to OnNext; a click on a profile
 * just calls SetCurrent and leaves the redraw to the next state. A picked avatar is saved by a
 * coroutine held in m_work, under a spinner keyed by the sheet. Update advances the name, the
 * buttons and the idle animation, and times the slide before the scene is unloaded.
 */
#include "family/screens/profile_sheet.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/family_texts.h"
#include "foundation/scenes/scene_context_loader.h"
#include "profiles/sync/synchronizer_manager.h"

#include <cmath>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Storage::ProfileManagerState;
using Texts::Localize;
namespace Extensions = Runtime::ProfileExtensions;
namespace SceneContexts = Glimmerax::SceneContexts;

namespace {

constexpr const char* ObjectName = "ProfileSheet";

// Needs the instance to exist, since it is dereferenced unchecked; ShowSpinner tests it and does
// nothing without one.
BrimloFamilyManager& Manager()
{
    return *BrimloFamilyManager::Instance;
}

/// The family's spinner, shown or hidden for that source alone.
void ShowSpinner(bool visible, const void* source)
{
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->Spinner)
        manager->Spinner->SetVisible(visible, source);
}

/// The profile's emote id, or nothing without a profile.
std::optional<std::string> EmoteOf(const ProfilePtr& profile)
{
    return profile ? std::optional{Extensions::GetEmoteId(*profile)} : std::nullopt;
}

} // namespace

// The click handlers capture this, so the view has to stay where it was built; the sheet
// constructs it in place inside m_avatars. Each handler keeps its own copy of the emote id, which
// it needs long after the loop has ended.
AvatarSelectView::AvatarSelectView(List list, const std::string& currentEmote)
{
    for (const auto& bundle : CurrentAvatarStore().Avatars()) {
        auto& button = m_buttons.emplace_back(list.Append(AvatarButtonView::RowFor(bundle)), bundle,
                                              GetIndexFromEmote(bundle.emojiId));
        button.SetHighlighted(bundle.emojiId == currentEmote);
        const auto control = button.Row().Entry().Find<Button>("button");
        control.Set("Accessible.name", Localize("avatar_" + bundle.emojiId));
        m_clicks.push_back(control.OnClick([this, id = bundle.emojiId] {
            SelectAvatar(id);
            Highlight(id);
        }));
    }
}

void AvatarSelectView::SelectAvatar(const std::string& emoteId)
{
    m_selected.Raise(emoteId);
    Log::Info("Avatar selected: " + emoteId);
    for (const auto& button : m_buttons)
        button.SetHighlighted(false);
}

void AvatarSelectView::Highlight(const std::string& emoteId) const
{
    for (const auto& button : m_buttons)
        button.SetHighlighted(button.Bundle().emojiId == emoteId);
}

void AvatarSelectView::Step(float seconds)
{
    for (auto& button : m_buttons)
        button.Step(seconds);
}

NameMarquee::NameMarquee(float nameWidth, float bandWidth, int poolSize)
    : m_nameWidth(std::max(nameWidth, 0.0f)), m_bandWidth(std::max(bandWidth, 0.0f))
{
    // The pitch is at least the padding, so the division below holds even for an empty name. A
    // name of 200 in a band of 1000 has a pitch of 300, which gives ceil(3.33) + 1 = 5 copies at
    // -1000, -700, -400, -100 and 200: the extra one waits beyond the right edge.
    const float pitch = paddingInPx + m_nameWidth;
    const int filling = static_cast<int>(std::ceil(m_bandWidth / pitch)) + 1;
    const int copies = std::max(poolSize, filling);
    for (int i = 0; i < copies; ++i)
        m_positions.push_back(pitch * static_cast<float>(i) - m_bandWidth);
}

void NameMarquee::Step()
{
    // All move first, so that a copy that goes round lines up with the others where they now stand.
    for (auto& position : m_positions)
        position -= 1;
    // With a name of 200 and a band of 1000, the copy that began at -1000 goes round at -1101. The
    // last copy then stands at 99, so the new place is 100 + 99 + 200 = 399, one pitch of 300
    // behind it, and the spacing never changes.
    for (auto& position : m_positions) {
        if (position + paddingInPx < -m_bandWidth)
            position = paddingInPx + std::ranges::max(m_positions) + m_nameWidth;
    }
}

ProfileNameScroller::ProfileNameScroller(Control band, List names, Text nameTemplate)
    : m_band(std::move(band)), m_names(std::move(names)), m_template(std::move(nameTemplate))
{}

void ProfileNameScroller::SetName(const std::string& newName)
{
    // States arrive for reasons other than a new name, and rebuilding on each would send the
    // running text back to its start. The test for a marquee lets the first call through even when
    // the name is empty.
    if (m_marquee && newName == m_profileName)
        return;
    m_profileName = newName;
    // The template has to hold the new name before its implicitWidth is read, or the copies would
    // be spaced for the old one.
    m_template.SetValue(newName);
    m_marquee.emplace(static_cast<float>(m_template.GetNumber("implicitWidth")),
                      static_cast<float>(m_band.GetNumber("width")));
    m_names.Clear();
    for (const float position : m_marquee->Positions())
        m_names.Append({{"label", newName}, {"position", static_cast<double>(position)}});
}

void ProfileNameScroller::Step()
{
    if (!m_marquee)
        return;
    m_marquee->Step();
    Show();
}

// Needs a marquee, which Step has checked. Rows and positions are matched by index, and the loop
// stops at the shorter of the two.
void ProfileNameScroller::Show() const
{
    const auto& positions = m_marquee->Positions();
    for (int row = 0; row < m_names.Count() && row < static_cast<int>(positions.size()); ++row)
        m_names.At(row).Set("position", static_cast<double>(positions[row]));
}

// Names the same parts that the constructor looks up, so a part added to or dropped from one
// belongs in the other as well.
ScreenContract ProfileSheetBehaviour::Contract()
{
    return {Screen,
            {SheetPart, TitlePart, AvatarPart, NameBandPart, NamesPart, NameTemplatePart, ProfileButtonsPart,
             EditAvatarPart, EditPanelPart, AvatarsPart, ClosePart}};
}

ProfileSheetBehaviour::ProfileSheetBehaviour(const ControlScreen& screen)
    : m_sheet(screen.Find(SheetPart)),
      m_avatar(screen.Find(AvatarPart)),
      m_profileButtons(screen.Find(ProfileButtonsPart)),
      m_editPanel(screen.Find(EditPanelPart)),
      m_avatarList(screen.Find(AvatarsPart)),
      m_nameScroller(screen.Find(NameBandPart), screen.Find(NamesPart), screen.Find(NameTemplatePart))
{
    screen.Find(TitlePart).SetValue(Localize("profile_sheet_title"));
    const auto editAvatar = screen.Find(EditAvatarPart);
    editAvatar.SetCaption(Localize("profile_sheet_edit_avatar"));
    const auto close = screen.Find(ClosePart);
    close.Set("Accessible.name", Localize("back"));
    m_listeners.push_back(editAvatar.OnClick([this] { OpenProfileEdit(); }));
    m_listeners.push_back(close.OnClick([this] { Close(); }));
    m_editPanel.SetVisible(false);
}

Task<> ProfileSheetBehaviour::Open()
{
    co_await Application::Services().Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        SceneName, LoadSceneMode::Additive, SceneContexts::SceneContextRelationship::None);
}

void ProfileSheetBehaviour::Start()
{
    m_sheet.Set("open", true);
    auto& profiles = *Manager().ProfileManager;
    // Subscribing comes before synchronizing, so that a state published by the synchronization
    // finds this observer in place. Nothing here waits for its outcome.
    m_observationTask = profiles.Subscribe(*this);
    profiles.Synchronize().OnDone([] {});
}

void ProfileSheetBehaviour::OnDestroy()
{
    m_observationTask.Dispose();
    m_avatarChosen.Dispose();
    // A change of avatar still being saved ends with the sheet, which leaves nobody else to take its spinner down.
    ShowSpinner(false, this);
}

void ProfileSheetBehaviour::OnNext(const ProfileManagerState& state)
{
    // The buttons are dropped before the rows that they were built on. Everything is then rebuilt
    // from the state, and the selected profile stays null when no id matches the current one.
    m_buttons.clear();
    m_profileButtons.Clear();
    m_currentlySelectedProfile = nullptr;
    for (const auto& profile : state.profiles) {
        if (profile->Id() == state.current)
            m_currentlySelectedProfile = profile;
    }
    m_nameScroller.SetName(m_currentlySelectedProfile ? m_currentlySelectedProfile->Nickname() : "");
    SetEmote(GetIndexFromEmote(EmoteOf(m_currentlySelectedProfile).value_or("")));
    // The state is const, so a copy is sorted. Nicknames compare by character code, which puts
    // "Zoe" before "adam", and the stable sort leaves children of the same nickname in the order
    // of the state. The selected profile must be known by now, as CreateButtonForProfile compares
    // with it.
    auto sorted = state.profiles;
    std::ranges::stable_sort(sorted, {}, [](const ProfilePtr& profile) { return profile->Nickname(); });
    for (const auto& profile : sorted)
        CreateButtonForProfile(profile);
}

void ProfileSheetBehaviour::OnError(std::exception_ptr error)
{
    Log::Exception(error);
}

void ProfileSheetBehaviour::CreateButtonForProfile(const ProfilePtr& profile)
{
    // Compares ids and not pointers, so the mark does not depend on both being the same object.
    const bool selected = m_currentlySelectedProfile && profile->Id() == m_currentlySelectedProfile->Id();
    auto& button = m_buttons.emplace_back(m_profileButtons.Append(ProfileLaunchpadButton::RowFor(profile, selected)));
    button.SetProfile(profile, selected);
    button.setOnClickListener([profile] { Manager().ProfileManager->SetCurrent(profile); });
}

void ProfileSheetBehaviour::OpenProfileEdit()
{
    // The screen hides the grid while the editor shows.
    m_editPanel.SetVisible(true);
    if (auto& analytics = Manager().Analytics)
        analytics->LogEvent("Click Edit Child Profile Avatar");
    // Without a profile, or with one that has no emote, the text is empty and the default is
    // applied. That work goes into m_work too, so a pick made before it ends is ignored by
    // SetProfileAvatar.
    const auto emote = EmoteOf(m_currentlySelectedProfile).value_or("");
    if (emote.empty())
        m_work = SetAvatarToDefault();
    SetEmote(GetIndexFromEmote(emote));
    // The avatar buttons are built when the editor is first opened and then kept; later openings
    // just move the ring to the current emote.
    if (!m_avatars) {
        m_avatars.emplace(m_avatarList, emote);
        m_avatarChosen =
            m_avatars->OnAvatarSelected().Subscribe([this](const std::string& id) { SetProfileAvatar(id); });
    } else {
        m_avatars->Highlight(emote);
    }
}

Task<> ProfileSheetBehaviour::SetAvatarToDefault()
{
    // A local copy keeps the same profile through the wait, during which OnNext may replace or
    // clear the member.
    const auto profile = m_currentlySelectedProfile;
    if (profile) {
        Extensions::SetAvatar(*profile, "");
        co_await Manager().ProfileManager->Synchronize(profile);
    }
    SetEmote(0);
}

void ProfileSheetBehaviour::SetProfileAvatar(const std::string& emoteId)
{
    // A pick made while an earlier change is still running is dropped, not queued.
    if (m_work && !m_work->IsDone())
        return;
    m_work = ChangeAvatar(emoteId);
}

// Takes the id by value because the coroutine outlives the click that passed it; a reference could
// dangle after the first wait.
Task<> ProfileSheetBehaviour::ChangeAvatar(std::string emoteId)
{
    ShowSpinner(true, this);
    const auto profile = m_currentlySelectedProfile;
    if (!profile || emoteId.empty()) {
        Log::Warning("tried setting emote, but no profile or emote set. emote=" + emoteId +
                     ". Setting avatar to default");
        // Settle hands a failure back as a value instead of throwing it, so the line that takes
        // the spinner down is still reached.
        co_await Settle(SetAvatarToDefault());
        ShowSpinner(false, this);
        co_return;
    }
    // The lambda captures nothing and takes the profile and id as parameters, which live in the
    // coroutine's own frame. The id is written to the profile and to the synchroniser's entity
    // before anything is synchronized. A faulted state is thrown, which skips the manager's
    // synchronization and comes out of Settle as changed.error.
    const auto changed = co_await Settle([](ProfilePtr profile, std::string emoteId) -> Task<> {
        auto& manager = Manager();
        const auto synchronizer = manager.ProfileSynchronizerManager->GetOrCreate(profile);
        Extensions::SetAvatar(*profile, emoteId);
        Extensions::SetAvatar(*synchronizer->Entity(), emoteId);
        // A synchroniser that could not reach the services says so by its state, and keeps why.
        namespace Sync = Brimlo::Synchronization;
        if (const auto state = co_await Sync::SynchronizerExtensions::Synchronize(*synchronizer);
            state == Sync::SynchronizationState::Faulted)
            throw Sync::SynchronizationException{state, synchronizer->FaultError()};
        co_await manager.ProfileManager->Synchronize(profile);
    }(profile, emoteId));
    // The spinner goes before the alert is awaited, so it does not stay up behind the message.
    // Until the alert's task ends m_work is not done, and further picks are ignored.
    ShowSpinner(false, this);
    if (changed.error) {
        Log::Exception(changed.error);
        const auto message = Localize("generic_error_unexpected_message") + " " + MessageOf(changed.error);
        co_await Settle(Texts::ShowAlert(Localize("generic_error_unexpected_title"), message));
        co_return;
    }
    SetEmote(GetIndexFromEmote(emoteId));
}

// Serves as back and as close: with the editor showing, the first call hides just that, and the
// next one starts the slide. An engaged m_closing means that the slide is under way, so further
// calls do not restart its clock.
void ProfileSheetBehaviour::Close()
{
    if (m_editPanel.Visible()) {
        m_editPanel.SetVisible(false);
        return;
    }
    if (m_closing)
        return;
    m_sheet.Set("open", false);
    m_closing = 0;
}

// The index picks the animation, while the picture comes from the emote of the selected profile,
// so that profile must be up to date before the call. The pose is remembered for Update to compare
// with.
void ProfileSheetBehaviour::SetEmote(int index)
{
    m_emote = index;
    m_animation = AvatarIdleAnimation{index};
    m_inPose = m_animation.InPose();
    m_avatar.Set("path", m_animation.Sprite(CurrentAvatarStore().GetBundle(EmoteOf(m_currentlySelectedProfile))));
}

void ProfileSheetBehaviour::Update()
{
    const float delta = Time::Delta();
    m_nameScroller.Step();
    for (auto& button : m_buttons)
        button.Step(delta);
    if (m_avatars)
        m_avatars->Step(delta);
    m_animation.Step(delta);
    // The picture is set again just when the pose flips, not on every frame.
    if (m_animation.InPose() != m_inPose) {
        m_inPose = m_animation.InPose();
        m_avatar.Set("path", m_animation.Sprite(CurrentAvatarStore().GetBundle(EmoteOf(m_currentlySelectedProfile))));
    }
    if (m_closing) {
        *m_closing += delta;
        // With frames of 0.1 seconds the sum passes 0.35 on the fourth. The clock is cleared
        // before the unload is requested, so later frames do not ask again.
        if (*m_closing >= CloseSeconds) {
            m_closing.reset();
            Application::Services().Resolve<SceneContexts::ISceneContextLoader>().UnloadSceneAsync(SceneName);
        }
    }
}

// The item is stored before subscribing, so a state delivered during the subscription would
// already find it.
LaunchpadProfileButtonView::LaunchpadProfileButtonView(Control item) : m_item(std::move(item))
{
    m_profileWatcher = Manager().ProfileManager->Subscribe(*this);
}

void LaunchpadProfileButtonView::OnNext(const ProfileManagerState& state)
{
    ProfilePtr profile;
    for (const auto& each : state.profiles) {
        if (each->Id() == state.current)
            profile = each;
    }
    // The return matters: this state has no current child, and going on with it would hide the
    // item even though a first child has just been chosen.
    if (!profile && !state.profiles.empty()) {
        auto& profiles = *Manager().ProfileManager;
        profiles.SetCurrent(state.profiles.front());
        profiles.Synchronize().OnDone([] {});
        return;
    }
    m_item.SetVisible(static_cast<bool>(profile));
    if (profile)
        m_item.Set("avatar", CurrentAvatarStore().GetSprite(EmoteOf(profile)));
}

void LaunchpadProfileButtonView::OnError(std::exception_ptr error)
{
    Log::Exception(error);
}

SceneDefinition ProfileSheetDefinition()
{
    return {.name = ProfileSheetBehaviour::SceneName,
            .build =
                [](Scene& scene) {
                    // The screen is added first because the behaviour's constructor looks its
                    // parts up in it.
                    auto& object = scene.CreateObject(ObjectName);
                    const auto& screen = object.AddComponent<ControlScreen>(ProfileSheetBehaviour::Screen);
                    object.AddComponent<ProfileSheetBehaviour>(screen);
                },
            .fadesIn = false};
}

} // namespace Family
