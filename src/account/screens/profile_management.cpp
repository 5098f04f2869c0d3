/*
 * Runs the profile management screen, where profiles are listed, created, edited, deleted, saved
 * online and imported, and builds the scene that holds it. BuildProfileManagement makes the views
 * first and hands them to ProfileManagementController, which subscribes to their events in Start.
 * A row's action passes by id through PerformProfileAction to a coroutine that edits, deletes or
 * synchronizes, and looks the row up again after its waits because it may have gone. RefreshList
 * brings the rows in line with the profile manager, while OnProfileRefreshed redraws a single row.
 * A map with one cancellation source per profile id controls which rows follow their synchroniser,
 * and m_destroyed ends the longer waits when the screen goes.
 */
#include "account/screens/profile_management.h"

#include "account/app/account_scenes.h"
#include "account/screens/screen_parts.h"
#include "account/signin/backend_settings.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/ui/wake_after_first_frame.h"
#include "foundation/analytics/debug_log_analytics.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/platform/browser.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/views/view_handlers.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/localizers/localizer_manager.h"
#include "localisation/localizers/screen_localizer.h"
#include "profiles/cloudstorage/exceptions.h"

#include <random>

namespace Account::Views {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Synchronization::SynchronizationState;
namespace Dialog = Glimmerax::AccountServices::UserDialog;

namespace {

/// A busy indicator stays up at least this long, so that it does not flicker.
constexpr double SpinnerShortest = 1;

// Works before the localisation manager is ready, by filling the fallback itself. That path
// replaces just the first "{0}", with the first argument: "Remove {0} from this device?" with
// "Ana" gives "Remove Ana from this device?". The readiness test must stay ahead of the two
// lookups.
std::string Say(const std::string& key, const std::string& fallback, const std::vector<std::string>& arguments = {})
{
    if (!Glimmerax::AccountServices::LegacyLocalizationManager::IsReady()) {
        std::string text = fallback;
        if (!arguments.empty())
            if (const auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, arguments.front());
        return text;
    }
    if (!Glimmerax::AccountServices::LegacyLocalizationManager::Get(key))
        return fallback;
    return Glimmerax::AccountServices::LegacyLocalizationManager::Get(key, arguments);
}

/// Whether a cause of the failure, below the failure itself, is a request that got no answer.
bool IsInnerNetwork(const std::exception_ptr& error)
{
    // The walk starts at the inner error, so a failure that is itself a network exception but has
    // no such cause gives false. Edit relies on this: it passes the synchronisation exception that
    // wraps the real reason.
    const auto* failure = ErrorAs<Exception>(error);
    std::exception_ptr cause = failure ? failure->Inner() : nullptr;
    while (cause) {
        if (ErrorAs<Backend::BackendNetworkException>(cause) ||
            ErrorAs<Brimlo::CloudStorage::CloudStorageNetworkException>(cause))
            return true;
        // A cause that is not an Exception has no Inner to read, so the chain ends there.
        const auto* known = ErrorAs<Exception>(cause);
        cause = known ? known->Inner() : nullptr;
    }
    return false;
}

// The handler is taken by value, so it lives in the coroutine's frame and survives the delay even
// though callers pass a temporary lambda.
Task<> AfterQuiet(TaskScope& /*scope*/, double delay, std::function<void()> handler)
{
    co_await Delay(delay);
    handler();
}

// Builds a random identifier in the form of a version 4 UUID: 32 hexadecimal digits in groups of
// 8, 4, 4, 4 and 12, so 36 characters with the dashes.
std::string NewProfileId()
{
    // Seeded once per thread and then kept, so that calls on one thread continue a single random
    // sequence and threads share no state.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            id += '-';
        // Two digits are not free. Digit 12 is the version, 4. Digit 16 carries the variant and
        // must lie between 8 and b: a draw of 14 gives 8 + 14 % 4 = 10, written as "a". A digit is
        // still drawn for both places.
        int value = digit(random);
        if (i == 12)
            value = 4;
        else if (i == 16)
            value = 8 + value % 4;
        id += "0123456789abcdef"[value];
    }
    return id;
}

// The switch names its four states without a default, so a value outside them falls through to an
// empty name.
std::string StateName(SynchronizationState state)
{
    switch (state) {
    case SynchronizationState::Faulted: return Say("Account.Profiles.Sync.Faulted", "Not saved online");
    case SynchronizationState::None: return Say("Account.Profiles.Sync.None", "Waiting to be saved online");
    case SynchronizationState::NonSynchronized: return Say("Account.Profiles.Sync.NonSynchronized", "Saving online");
    case SynchronizationState::Synchronized: return Say("Account.Profiles.Sync.Synchronized", "Saved online");
    }
    return {};
}

} // namespace

// Lets a burst of clicks act once, after the last of them. Each click takes a new number and
// starts its own wait, and a wait runs the handler only if its number is still the newest. With
// three quick clicks, waits 1 and 2 end to find m_clicks at 3 and do nothing; wait 3 runs the
// handler.
void QuietClick::Click()
{
    const int click = ++m_clicks;
    AfterQuiet(m_scope, m_delay, [this, click] {
        if (click == m_clicks)
            m_handler();
    });
}

namespace {

RowValues StudentRowOf(const ProfileListItemView& item, bool single)
{
    const auto& profile = item.Profile();
    return {{"label", profile.name},
            {"classes", ClassesLine(profile)},
            {"selected", profile.selected},
            {"rowEnabled", profile.interactable},
            {"single", single},
            {"importText", Say("Account.Profiles.Import.One", "Import")}};
}

} // namespace

// Members are initialised in the order of their declaration, and these initialisers read the
// members because the parameters have been moved from. m_parts and m_settings must therefore stay
// declared ahead of m_list, which uses both. The row function copies the import mode as a bool
// instead of holding on to the view; any mode but Multiple counts as single.
ProfileImportView::ProfileImportView(Parts parts, std::string backendHost, Profiles::ProfileImportSettings settings)
    : m_parts(std::move(parts)),
      m_backendHost(std::move(backendHost)),
      m_settings(std::move(settings)),
      m_list(
          m_parts.students, {"import"},
          [single = m_settings.importMode != Profiles::ProfileImportMode::Multiple](const ProfileListItemView& item) {
              return StudentRowOf(item, single);
          },
          "selection"),
      m_multiList(m_parts.tabs, m_list),
      m_importClick(*this, ImportQuiet, [this] { ImportSelection(); }),
      m_linkClick(*this, LinkQuiet,
                  [this] { Brimlo::Browser::BrowserUtils::PlatformBrowser().OpenURL(Link(), false, false); })
{
    m_list.rowsAFrame = RowsAFrame;
    m_parts.root.SetVisible(false);
    m_parts.linkText.SetValue(Profiles::ProfileImportLink(m_backendHost, m_settings.importPath));
    // Without a backend there is no class page to go to.
    m_parts.link.SetVisible(!m_backendHost.empty());
}

void ProfileImportView::Start()
{
    // The screen shows itself when it wakes; the view stays hidden until the import opens it.
    m_parts.root.SetVisible(m_visible);
    // The mode decides how an import begins. In Multiple mode one button sends the whole selection
    // once its clicks have gone quiet. Otherwise a row's own "import" action raises the event at
    // once, with a list of that one profile, so listeners handle both cases alike.
    const bool multiple = m_settings.importMode == Profiles::ProfileImportMode::Multiple;
    m_parts.importMultiple.SetVisible(multiple);
    if (multiple)
        m_subscriptions.push_back(m_parts.importMultiple.OnClick([this] { m_importClick.Click(); }));
    else
        m_subscriptions.push_back(
            m_list.OnProfileAction().Subscribe([this](ProfileListItemView& row, const std::string& action) {
                if (action == "import")
                    m_onProfileImport.Raise(std::vector<ProfileViewData>{row.Profile()});
            }));
    // A tick is made on a row of the list but has to reach the multi-list, since Picked reads the
    // selection from there.
    m_subscriptions.push_back(m_list.OnProfileSelectionChanged().Subscribe(
        [this](ProfileListItemView& row) { m_multiList.OnSelectionChanged(row); }));
    m_subscriptions.push_back(m_parts.link.OnClick([this] { m_linkClick.Click(); }));
    m_subscriptions.push_back(m_parts.close.OnClick([this] { SetVisible(false); }));
    SetViewState(ViewState::Waiting);
}

// Opening and closing both come through here, the close button included, so m_onVisibleChanged is
// raised once per real change and not for a repeated call. A call made before Start is kept in
// m_visible, which Start applies to the root.
void ProfileImportView::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_parts.root.SetVisible(visible);
    m_onVisibleChanged.Raise(visible);
}

// Besides switching the waiting sign, the state kept here is what stops Update from showing the
// empty sign while students are still awaited.
void ProfileImportView::SetViewState(ViewState state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_parts.waiting.SetVisible(state == ViewState::Waiting);
}

// Students enter through the multi-list and not through m_list directly, because Picked looks for
// its candidates in the multi-list.
void ProfileImportView::Populate(std::vector<ProfileViewData> students)
{
    m_multiList.Populate(std::move(students));
}

// Goes through the profiles of the multi-list and not the rows on show. A student has to be both
// selected and interactable: of one who is both, one selected but locked and one not selected,
// only the first is returned. The result holds copies, so it stays valid if the list is populated
// again.
std::vector<ProfileViewData> ProfileImportView::Picked() const
{
    std::vector<ProfileViewData> picked;
    std::ranges::copy_if(m_multiList.Profiles(), std::back_inserter(picked),
                         [](const ProfileViewData& profile) { return profile.selected && profile.interactable; });
    return picked;
}

// Runs when the quiet time after the last click is over and reads the selection then, so ticks
// changed in between are taken into account.
void ProfileImportView::ImportSelection()
{
    m_onProfileImport.Raise(Picked());
}

void ProfileImportView::Update()
{
    // Rows are made even while the view is hidden, so this call has to stay ahead of the early
    // return. The signs and the button below matter only once the view can be seen.
    m_list.MakeRows();
    if (!m_visible)
        return;
    m_parts.importMultiple.SetInteractable(!Picked().empty());
    // An empty list means "no students" only after the waiting has ended; without the state test
    // the sign would appear during loading.
    m_parts.empty.SetVisible(m_state != ViewState::Waiting && m_list.Count() == 0);
}

// The list, the editors and the import controller belong to others and must outlive this
// component. The removal sound may be null, which Removed checks before playing it. The import
// button uses the quiet time of the import view's link, while the other two buttons use
// ClickQuiet.
ProfileManagementController::ProfileManagementController(Parts parts, Services services, Settings settings,
                                                         ProfileListView& profileList, Editors editors,
                                                         Profiles::ProfileImportController& importController,
                                                         const Sound* removeSound)
    : m_parts(std::move(parts)),
      m_services(services),
      m_settings(settings),
      m_profileList(profileList),
      m_creator(editors.creator),
      m_editor(editors.editor),
      m_importController(importController),
      m_removeSound(removeSound),
      m_backClick(*this, ClickQuiet, [this] { Leave(); }),
      m_createClick(*this, ClickQuiet, [this] { OnProfileCreationRequest(); }),
      m_importClick(*this, ProfileImportView::LinkQuiet, [this] { m_importController.LaunchImportView(); })
{}

// The coroutines read members of this object, so they are cancelled and ended in the body, while
// those members still exist. Cancelling comes first, so that waits holding a token are already
// told to stop when EndTasks runs.
ProfileManagementController::~ProfileManagementController()
{
    m_destroyed.Cancel();
    CancelSynchronizations();
    EndTasks();
}

// Turns a row's item into the values its template shows. An action that the item does not have
// comes out as disabled, and a missing status icon gives an empty path and hides the icon. Only
// the synchronize action can also be hidden, which RefreshList does for profiles that are not
// online.
RowValues ProfileManagementController::RowOf(const ProfileListItemView& item)
{
    const auto& profile = item.Profile();
    const auto* edit = item.GetAction(EditAction);
    const auto* remove = item.GetAction(DeleteAction);
    const auto* synchronize = item.GetAction(SynchronizeAction);
    return {{"label", profile.name},
            {"avatar", profile.avatar ? profile.avatar->path : std::string{}},
            {"classes", ClassesLine(profile)},
            {"syncIcon", item.StatusIcon() ? item.StatusIcon()->path : std::string{}},
            {"syncName", item.StatusName()},
            {"syncShown", item.StatusIcon() != nullptr},
            {"rowEnabled", profile.interactable},
            {"editText", Say("Account.Profiles.Edit", "Edit")},
            {"editEnabled", edit && edit->enabled},
            {"deleteText", Say("Account.Profiles.Delete", "Remove")},
            {"deleteEnabled", remove && remove->enabled},
            {"synchronizeText", Say("Account.Profiles.Synchronize", "Save online")},
            {"synchronizeEnabled", synchronize && synchronize->enabled},
            {"synchronizeShown", synchronize && synchronize->shown}};
}

void ProfileManagementController::Start()
{
    // The setting decides only whether the button can be seen. Whether it can be pressed depends
    // on the room left, which RefreshCapacity sets.
    m_parts.create.SetVisible(m_settings.localProfilesEnabled);
    RefreshList();
    m_subscriptions.push_back(m_parts.back.OnClick([this] { m_backClick.Click(); }));
    m_subscriptions.push_back(m_parts.create.OnClick([this] { m_createClick.Click(); }));
    m_subscriptions.push_back(m_parts.importLaunch.OnClick([this] { m_importClick.Click(); }));
    m_subscriptions.push_back(
        m_profileList.OnProfileAction().Subscribe([this](ProfileListItemView& item, const std::string& action) {
            // The id is taken by value into the coroutine, so it stays valid when the action or a
            // refresh removes the row it came from.
            PerformProfileAction(item.Profile().id, action);
        }));
    m_subscriptions.push_back(m_importController.OnProfileImport().Subscribe([this] {
        m_services.analytics.LogEvent("Import Profile");
        RefreshList();
    }));
    m_subscriptions.push_back(m_services.loginAccess.OnCurrentUserChanged().Subscribe(
        [this](const LoginAccess::UserInfoPtr&) { RefreshList(); }));
    // An update of one profile redraws its row without sorting the list again, so a renamed
    // profile gets its new place at the next RefreshList.
    m_subscriptions.push_back(m_services.profileManager.OnUpdated().Subscribe(
        [this](const ProfilePtr& profile) { OnProfileRefreshed(profile); }));
}

void ProfileManagementController::OnDestroy()
{
    // Subscriptions go first, so that none of these events can start new work while the running
    // work is being cancelled. Cancelling m_destroyed then ends an edit's wait, an open question,
    // the pause in Delete and synchronisations that were given its token.
    m_subscriptions.clear();
    OnProfileCreationCancel();
    m_destroyed.Cancel();
    CancelSynchronizations();
}

void ProfileManagementController::OnApplicationPause(bool paused)
{
    if (!paused)
        m_importController.OnApplicationResume();
}

void ProfileManagementController::Update()
{
    if (Input::KeyPressed(Key::Escape))
        OnEscape();
}

// Closes one layer per press, from the top down: creation, edit, import, and at last the screen
// itself. With the creation view open, the first press hides it and a second one leaves. While the
// dialog manager has a request, nothing here reacts, so a press cannot also close what lies
// beneath the dialog.
void ProfileManagementController::OnEscape()
{
    if (m_services.userDialog.RequestCount() != 0)
        return;
    // A creation or an edit ends as soon as its view is hidden, so that no later validation reaches it.
    if (m_creator.Visible()) {
        m_creator.SetVisible(false);
        OnProfileCreationCancel();
        return;
    }
    if (m_editor.Visible()) {
        // Hiding is enough here: the wait in Edit sees that the editor is no longer visible and
        // treats the edit as cancelled.
        m_editor.SetVisible(false);
        return;
    }
    if (m_importController.Importing()) {
        m_importController.OnEscape();
        return;
    }
    Leave();
}

Task<> ProfileManagementController::Leave()
{
    if (m_leaving)
        co_return;
    // Set before the first wait, so that Back and Escape used together start a single transition.
    // A later call finds it set and ends at once.
    m_leaving = true;
    co_await m_services.transitionerManager.Transition(
        [](CancellationToken) -> Task<> {
            co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
                SceneNames::MainMenu, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
        },
        {}, {.intro = true, .outro = true});
}

// Brings the rows in line with the manager in four steps: sort the profiles, drop rows without a
// profile, make the missing rows, then arrange them. Rows that already exist are kept and not
// filled again, because changes to their data arrive through OnProfileRefreshed.
void ProfileManagementController::RefreshList()
{
    auto& manager = m_services.profileManager;
    std::vector<ProfilePtr> profiles = manager.All();
    const NameOrder byName = CultureOrder([this] {
        const auto& locale = m_services.localeManager.CurrentLocaleUI();
        return locale ? locale->CultureName() : std::string{};
    });
    // Sorting by name first and by class second, both stably, orders the list by class and then by
    // name within a class. With Zoe and Bob in 1A and Ana in 1B, the first sort gives Ana, Bob,
    // Zoe and the second Bob, Zoe, Ana. Swapping the sorts would make the name the main key.
    std::ranges::stable_sort(profiles, byName, [](const ProfilePtr& profile) { return profile->Nickname(); });
    // A profile in several classes is placed by the one that sorts first. The flag makes the first
    // name count whatever it is; otherwise it would be compared with the empty starting text. A
    // profile without a class has an empty key.
    const auto classKey = [&byName](const ProfilePtr& profile) {
        std::string smallest;
        bool first = true;
        for (const auto& group : ProfileExtensions::GetGroupViewDatas(*profile)) {
            if (first || byName(group.name, smallest))
                smallest = group.name;
            first = false;
        }
        return smallest;
    };
    std::ranges::stable_sort(profiles, byName, classKey);

    // Rows of profiles that have left the manager go, so that none of them can act on a profile that is gone.
    for (const auto* item : m_profileList.ProfileItems()) {
        // Copied, because the id is still needed while the item that holds it is being removed.
        const std::string id = item->Profile().id;
        if (!manager.Get(id)) {
            CancelRefreshStatus(id);
            m_profileList.RemoveProfileItem(id);
        }
    }

    std::vector<std::string> order;
    for (const auto& profile : profiles) {
        order.push_back(profile->Id());
        if (!m_profileList.ContainsProfileItem(profile->Id()))
            m_profileList.CreateProfileItem(
                ProfileExtensions::ToViewData(*profile, m_services.profileAvatarBundle, true));
        auto& item = m_profileList.GetProfileItem(profile->Id());
        // For an online profile this starts the following anew, cancelling the one before. The
        // coroutine is not awaited, so the loop goes on while the rows follow their states.
        if (ProfileExtensions::IsOnline(*profile))
            RefreshSynchronizationStatus(profile);
        else
            item.SetActionShown(SynchronizeAction, false);
    }
    // By now each id in the order has its row, since the loop above made those that were missing.
    m_profileList.Arrange(order);
    m_parts.empty.SetVisible(profiles.empty());
    RefreshCapacity();
}

// Creation and import share one limit. With a capacity of 4, three profiles leave both enabled and
// a fourth disables them. It has to be called after the number of profiles changes, as RefreshList
// and the end of Delete do.
void ProfileManagementController::RefreshCapacity()
{
    const bool room = m_services.profileManager.Count() < m_services.profileManager.Capacity();
    m_parts.create.SetInteractable(room);
    m_parts.importLaunch.SetInteractable(room);
    m_importController.SetEnabled(room);
}

void ProfileManagementController::OnProfileRefreshed(const ProfilePtr& profile)
{
    // A profile without a row is ignored, as rows are made by RefreshList alone.
    if (!profile || !m_profileList.ContainsProfileItem(profile->Id()))
        return;
    auto& item = m_profileList.GetProfileItem(profile->Id());
    // The view data is built anew from the profile, with interactable as an argument, so the row's
    // present value is passed back in to keep it.
    item.SetProfile(ProfileExtensions::ToViewData(*profile, m_services.profileAvatarBundle, item.Interactable()));
    FollowSynchronizer(profile);
}

// Starts following only if no live source is held for the profile. Without that test each update
// would cancel a running stream and open it again. An entry whose source is empty counts as not
// followed, which lets a row pick up a synchroniser made later.
void ProfileManagementController::FollowSynchronizer(const ProfilePtr& profile)
{
    const auto following = m_profileCancellationMap.find(profile->Id());
    if (ProfileExtensions::IsOnline(*profile) && (following == m_profileCancellationMap.end() || !following->second))
        RefreshSynchronizationStatus(profile);
}

// Shows the state of a profile's synchroniser on its row until cancelled. Whatever followed the
// same id before is cancelled first, so that two streams never write to one row.
Task<> ProfileManagementController::RefreshSynchronizationStatus(ProfilePtr profile)
{
    const std::string id = profile->Id();
    CancelRefreshStatus(id);
    // This reference into the map is used only ahead of the wait, as the entry may be erased
    // during it. What the stream needs later is the token, taken out here.
    auto& source = m_profileCancellationMap[id];
    source.emplace();
    const CancellationToken cancellation = source->Token();
    // Finds the row by id at each call, because it may have been removed since the stream began.
    const auto show = [this, id](const Picture* icon, SynchronizationState state) {
        if (m_profileList.ContainsProfileItem(id))
            m_profileList.GetProfileItem(id).SetStatus(icon, StateName(state));
    };
    auto status = std::make_shared<Profiles::SynchronizationStatusView>(
        Profiles::SynchronizationStatusView::StandardIcons(), show);
    const auto synchronizer = m_services.profileSynchronizerManager.TryGet(*profile);
    if (!synchronizer || !m_profileList.ContainsProfileItem(id)) {
        // Not synchronised since the program started: the row follows the synchroniser once one is made.
        status->Refresh(SynchronizationState::None);
        // Leaves the entry without a source, which FollowSynchronizer reads as free to start. A
        // live source kept here would stop the row from ever following the synchroniser.
        source.reset();
        co_return;
    }
    status->Refresh(synchronizer->State());
    status->SetState(synchronizer->State());
    // The callback tests the token itself as well, so that a state delivered after the
    // cancellation cannot overwrite what a newer follower shows. Settle hands an error back as a
    // result instead of throwing it, and nothing reads it here, so a cancelled stream ends
    // quietly.
    co_await Settle(synchronizer->StateStream(
        [status, cancellation](SynchronizationState state) {
            if (!cancellation.IsCancellationRequested())
                status->SetState(state);
        },
        cancellation));
}

// Does nothing for an id that is not followed. The entry stays in the map with an empty source,
// ready to be filled again; Removed erases it as well.
void ProfileManagementController::CancelRefreshStatus(const std::string& id)
{
    const auto found = m_profileCancellationMap.find(id);
    if (found == m_profileCancellationMap.end() || !found->second)
        return;
    found->second->Cancel();
    found->second.reset();
}

void ProfileManagementController::CancelSynchronizations()
{
    for (auto& [id, source] : m_profileCancellationMap) {
        if (source)
            source->Cancel();
    }
    m_profileCancellationMap.clear();
}

void ProfileManagementController::OnProfileCreationRequest()
{
    // A creature is offered at first, which the arrows change.
    m_creator.SetProfile({.avatar = &m_services.profileAvatarBundle.GetRandomAvatar()});
    m_creator.SetWaiting(false);
    m_creator.SetVisible(true);
    // These subscriptions last only while a creation is open. They are held in members so that
    // Escape, the close event, a validation and OnDestroy can all end them through
    // OnProfileCreationCancel.
    m_creation = m_creator.OnValidate().Subscribe([this](ProfileEditorView& view) { OnProfileCreationValidate(view); });
    m_creationCancel = m_creator.OnClose().Subscribe([this](ProfileEditorView&) { OnProfileCreationCancel(); });
}

void ProfileManagementController::OnProfileCreationCancel()
{
    // The editor is shared: a creation that was closed must not take the validation of a later edit.
    m_creation.Dispose();
    m_creationCancel.Dispose();
}

void ProfileManagementController::OnProfileCreationValidate(ProfileEditorView& view)
{
    // Ends the subscriptions before anything else, so that one opening of the view makes one
    // profile at most.
    OnProfileCreationCancel();
    view.SetVisible(false);
    // Copied out of the view before the profile is made from it. An empty name creates nothing,
    // and by then the view has already closed.
    const ProfileViewData record = view.Profile();
    if (record.name.empty())
        return;
    auto profile = std::make_shared<Brimlo::Profiles::Profile>(NewProfileId(), record.name);
    const auto& avatars = m_services.profileAvatarBundle;
    const auto* avatar = record.avatar ? record.avatar : &avatars.GetRandomAvatar();
    // Avatar, culture and group are set before the profile is added, so that whoever reacts to the
    // addition finds it complete. The row itself comes from the RefreshList that follows.
    ProfileExtensions::SetAvatar(*profile, Profiles::ProfileAvatarBundle::NameOf(*avatar));
    if (const auto& locale = m_services.localeManager.CurrentLocaleUI())
        ProfileExtensions::SetCultureName(*profile, locale->CultureName());
    ProfileExtensions::AddLocalGroup(*profile);
    m_services.profileManager.Add(profile);
    RefreshList();
}

// Checks that both the profile and its row exist, which the three actions rely on: they begin by
// using them without a test of their own. An action with another name does nothing.
Task<> ProfileManagementController::PerformProfileAction(std::string id, std::string action)
{
    // A row whose profile has gone stays no longer than the next refresh, and does nothing meanwhile.
    if (!m_services.profileManager.Get(id) || !m_profileList.ContainsProfileItem(id)) {
        RefreshList();
        co_return;
    }
    if (action == EditAction)
        co_await Edit(std::move(id));
    else if (action == DeleteAction)
        co_await Delete(std::move(id));
    else if (action == SynchronizeAction)
        co_await Synchronize(std::move(id));
}

// True only when the question was answered and the answer was yes. A failed dialog, or one
// cancelled because the screen is going, counts as no, so callers need no error handling but may
// have to test m_destroyed themselves.
Task<bool> ProfileManagementController::Ask(std::string title, std::string message, std::string ok, std::string cancel)
{
    const auto answer = co_await Settle(Dialog::Choice::UserChoiceDialogExtension::RequestChoice(
        m_services.userDialog, std::move(title), std::move(message), std::move(ok), std::move(cancel),
        m_destroyed.Token()));
    co_return answer.Succeeded() && *answer.value;
}

Task<> ProfileManagementController::Edit(std::string id)
{
    auto profile = m_services.profileManager.Get(id);
    const ProfileViewData record = m_profileList.GetProfileItem(id).Profile();
    // The old name and avatar are kept from before the edit, since the profile itself is changed
    // ahead of the save and has to be put back if that fails.
    const std::string oldName = profile->Nickname();
    const std::optional<std::string> oldAvatar = ProfileExtensions::GetAvatar(*profile);
    m_profileList.GetProfileItem(id).SetActionEnabled(EditAction, false);

    // Each edit waits on the editor alone: a close, Escape included, ends it, and so does another edit that takes
    // the editor over, so that no later validation reaches it.
    const int edit = ++m_edits;
    // Shared with the handlers below: they write the result and the wait reads it. An answer left
    // empty when the wait is over means that the edit was closed or replaced.
    auto answer = std::make_shared<std::optional<ProfileViewData>>();
    auto done = std::make_shared<bool>(false);
    std::vector<Subscription> editorEvents;
    editorEvents.push_back(m_editor.OnValidate().Subscribe([this, answer, done, edit](ProfileEditorView& view) {
        if (edit != m_edits)
            return;
        *answer = view.Profile();
        *done = true;
    }));
    editorEvents.push_back(m_editor.OnClose().Subscribe([done](ProfileEditorView&) { *done = true; }));
    // The editor must be visible before the wait begins, because the wait takes a hidden editor as
    // the end of the edit.
    m_editor.SetProfile(record);
    m_editor.SetVisible(true);
    m_editor.SetWaiting(false);
    m_editor.SetNameInputEnabled(true);
    const CancellationToken destroyed = m_destroyed.Token();
    // Say edit 1 is open when edit 2 begins: m_edits becomes 2, so edit 1 stops waiting without an
    // answer and is cancelled, and it leaves the editor on screen for edit 2.
    const auto waited = co_await Settle(
        WaitUntil([done, this, edit] { return *done || !m_editor.Visible() || edit != m_edits; }, destroyed));
    editorEvents.clear();

    bool attempted = false;
    std::exception_ptr failure;
    if (waited.error || !*answer || answer->value().name.empty()) {
        Log::Info("Edit cancelled");
        // A cancelled edit takes the failure path below with attempted still false. The old values
        // are written back, but no dialog is shown and no error is logged.
        failure = CancellationError();
    } else {
        m_editor.SetWaiting(true);
        m_editor.SetVisible(false);
        m_services.spinner.SetVisible(true, this);
        profile->SetNickname(answer->value().name);
        if (answer->value().avatar)
            ProfileExtensions::SetAvatar(*profile, Profiles::ProfileAvatarBundle::NameOf(*answer->value().avatar));
        attempted = true;
        const auto updated = co_await Settle(m_services.profileManager.SynchronizedUpdate(profile, destroyed));
        failure = updated.error;
        // The update can end without an error while the profile is still not saved online. That
        // counts as a failure too, and is wrapped in the exception type that the branch below
        // tests for, so that the edit is undone and the user is told.
        if (!failure && !KnownSynchronized(*profile))
            failure = std::make_exception_ptr(Brimlo::Profiles::Synchronization::ProfileSynchronizationException{
                profile, std::make_exception_ptr(Brimlo::Synchronization::SynchronizationException{
                             SynchronizationState::NonSynchronized})});
        if (!failure && m_profileList.ContainsProfileItem(id))
            m_profileList.GetProfileItem(id).SetProfile(
                ProfileExtensions::ToViewData(*profile, m_services.profileAvatarBundle, record.interactable));
    }

    if (failure) {
        // Only the edit that still holds the editor may hide it; an earlier one would close the
        // view of its successor.
        if (edit == m_edits)
            m_editor.SetVisible(false);
        m_services.spinner.SetVisible(false, this);
        const bool synchronization =
            ErrorAs<Brimlo::Profiles::Synchronization::ProfileSynchronizationException>(failure) != nullptr;
        ProfileExtensions::SetAvatar(*profile, oldAvatar.value_or(std::string{}));
        profile->SetNickname(oldName);
        // The cloud's copy of the metadata is made again from the old records, so that it does not keep the edit.
        if (attempted)
            profile->InternalUpdate();
        // The profile may have left the manager during the save, and is then not passed to it
        // again.
        if (m_services.profileManager.Get(id))
            m_services.profileManager.Update(profile);
        // Three outcomes are told apart: a failed synchronisation is shown to the user, a
        // cancellation stays silent, and another error of an attempted save goes to the log.
        // Nothing is asked once the screen is being destroyed.
        if (synchronization && !m_destroyed.IsCancellationRequested()) {
            const bool network = IsInnerNetwork(failure);
            co_await Ask(Say("Glimmerax.Profiles.Edit.Title", "Edit"),
                         network ? Say("Glimmerax.Dialog.NoConnexion.Message", "There is no internet connection.")
                                 : Say("Glimmerax.Dialog.SomethingWrong.Message", "Something went wrong."),
                         Say("Glimmerax.Ok", "OK"), {});
        } else if (!synchronization && attempted && !IsCancellation(failure)) {
            Log::Exception(failure);
        }
    }
    // Reached by successful, failed and cancelled edits alike, so that the row's edit action does
    // not stay disabled.
    if (m_profileList.ContainsProfileItem(id))
        m_profileList.GetProfileItem(id).SetActionEnabled(EditAction, true);
    m_services.spinner.SetVisible(false, this);
}

// Stricter than a call that ended without error: a missing synchroniser and any state but
// Synchronized both give false. Edit keeps a change, and Delete removes a profile without a second
// question, only on true.
bool ProfileManagementController::KnownSynchronized(const Brimlo::Profiles::IProfile& profile) const
{
    const auto synchronizer = m_services.profileSynchronizerManager.TryGet(profile);
    return synchronizer && synchronizer->State() == SynchronizationState::Synchronized;
}

// Does what has to follow a removal, so it must be called after the manager has dropped the
// profile: the current profile and the count are read here. The room left is not updated here;
// Delete does that at its end.
void ProfileManagementController::Removed(const std::string& id)
{
    CancelRefreshStatus(id);
    m_profileCancellationMap.erase(id);
    if (m_profileList.ContainsProfileItem(id))
        m_profileList.RemoveProfileItem(id);
    if (m_removeSound)
        Audio().PlayEffect(*m_removeSound, 1);
    auto& manager = m_services.profileManager;
    // If the removal left no current profile, the first remaining one takes its place. With none
    // remaining there is nothing to choose.
    if (!manager.Current() && manager.Count() > 0)
        manager.SetCurrent(manager.All().front());
    m_parts.empty.SetVisible(manager.Count() == 0);
}

Task<> ProfileManagementController::Delete(std::string id)
{
    // The name is copied before the question, because the row may go while the dialog is open.
    const ProfileViewData record = m_profileList.GetProfileItem(id).Profile();
    const auto confirmed =
        co_await Ask(Say("Glimmerax.Profiles.Delete.Warn.Title", "Remove this pupil?"),
                     Say("Glimmerax.Profiles.Delete.Warn.Message", "Remove {0} from this device?", {record.name}),
                     Say("Glimmerax.Yes", "Yes"), Say("Glimmerax.No", "No"));
    co_await Settle(Delay(DeleteAnswerPause, m_destroyed.Token()));
    if (!confirmed || m_destroyed.IsCancellationRequested())
        co_return;
    auto& manager = m_services.profileManager;
    // Fetched only after the question and the pause, during which the profile may have left the
    // manager. Holding the pointer also keeps the object alive for the log line after its removal.
    auto profile = manager.Get(id);
    if (!profile) {
        RefreshList();
        co_return;
    }
    if (m_profileList.ContainsProfileItem(id))
        m_profileList.GetProfileItem(id).SetActionEnabled(DeleteAction, false);
    const double started = Time::Now();
    m_services.spinner.SetVisible(true, this);

    // The profile leaves only once its synchroniser says that the cloud has all of it: a paused synchroniser answers
    // without a fault but leaves the save where it is.
    const auto synchronized = co_await Settle(manager.Synchronize(profile, m_destroyed.Token()));
    // A success alone is not enough to remove. If the save ended in a fault or in another state,
    // the user is asked again; if it was cancelled, the profile simply stays.
    if (synchronized.Succeeded() && KnownSynchronized(*profile)) {
        manager.Remove(profile);
        Removed(id);
        Log::Info("===> deleted profile " + profile->ToString() + " from menu");
    } else if (!synchronized.Canceled() && !m_destroyed.IsCancellationRequested()) {
        // Hidden before the second question, so that the busy sign does not stay up while the user
        // decides.
        m_services.spinner.SetVisible(false, this);
        const bool anyway = co_await Ask(Say("Glimmerax.Profiles.Delete.Warn.Title", "Remove this pupil?"),
                                         Say("Glimmerax.Profiles.Delete.Warn.DeleteNonSync",
                                             "{0} has progress that is not saved online yet.", {profile->Nickname()}),
                                         Say("Glimmerax.Profiles.Delete.Warn.DeleteAnyways", "Remove anyway"),
                                         Say("Glimmerax.No", "No"));
        // Looked up once more, since the profile may have been removed while the question was
        // open.
        if (anyway && manager.Get(id)) {
            manager.Remove(manager.Get(id));
            Removed(id);
            Log::Info("===> deleted profile " + profile->ToString() + " from menu even if not synchronized");
        }
    }

    // The row still exists only if the profile was kept, and then its delete action must work
    // again.
    if (m_profileList.ContainsProfileItem(id))
        m_profileList.GetProfileItem(id).SetActionEnabled(DeleteAction, true);
    // Counted from when the spinner came up: if the work took 0.3, frames pass until 1 is reached,
    // and if it took longer there is no extra wait. The room left is refreshed only after that.
    while (Time::Now() - started < SpinnerShortest)
        co_await NextFrame();
    m_services.spinner.SetVisible(false, this);
    RefreshCapacity();
}

Task<> ProfileManagementController::Synchronize(std::string id)
{
    m_profileList.GetProfileItem(id).SetActionEnabled(SynchronizeAction, false);
    auto profile = m_services.profileManager.Get(id);
    // Started but not awaited yet. The save may be what makes the synchroniser, so
    // FollowSynchronizer comes after this call, and it comes before the wait so that the row shows
    // the states while the save runs.
    auto synchronizing = m_services.profileManager.Synchronize(profile, m_destroyed.Token());
    FollowSynchronizer(profile);
    const auto synchronized = co_await Settle(std::move(synchronizing));
    // A profile that left the manager during the save is not updated again, even if the save
    // succeeded.
    if (synchronized.Succeeded() && m_services.profileManager.Get(id)) {
        m_services.profileManager.Update(profile);
        if (m_profileList.ContainsProfileItem(id)) {
            auto& item = m_profileList.GetProfileItem(id);
            item.SetProfile(
                ProfileExtensions::ToViewData(*profile, m_services.profileAvatarBundle, item.Interactable()));
        }
    } else if (synchronized.error && !synchronized.Canceled()) {
        // Cancellations are not logged. An error that is not an Exception has no text to read here
        // and is logged as "unknown".
        const auto* failure = ErrorAs<Exception>(synchronized.error);
        Log::Info(std::string{"Problem while synchronizing a profile from menu: "} +
                  (failure ? failure->what() : "unknown"));
    }
    if (m_profileList.ContainsProfileItem(id))
        m_profileList.GetProfileItem(id).SetActionEnabled(SynchronizeAction, true);
}

} // namespace Account::Views

namespace Account::Login::Screens {

using namespace Engine;
using namespace Parts;
using Views::ProfileManagementController;

namespace {

constexpr const char* RemoveSound = "Sons/click_sound";
constexpr const char* SwitchSound = "Sons/click_sound";

const ControlScreen& AddLocalizedScreen(Container& container, SceneObject& object, std::string_view screen,
                                        ScreenLoading loading = ScreenLoading::AtOnce)
{
    const auto& control = object.AddComponent<ControlScreen>(screen, loading);
    // Localisation is optional: without a LocalizerManager in the container the screen is returned
    // just as it was added.
    if (auto* localizers = container.TryResolve<Yarv::Glocalization::LocalizerManager>())
        Yarv::Glocalization::LocalizeScreen(control, *localizers);
    return control;
}

/// A profile's editor over a panel of the screen, on an object of its own that shows the panel while it is active.
Views::ProfileEditorView& AddProfileEditor(SceneObject& parent, const std::string& name, const Control& panel,
                                           const Profiles::ProfileAvatarBundle& avatars)
{
    auto& object = parent.CreateChild(name);
    object.AddComponent<Yarv::ViewSystem::ShownWhileActive>(panel);
    // The avatar part is made first because the editor takes a reference to it. Both hang on the
    // same object, which is made anew per call, so the creation and edit panels share no state.
    auto& avatarEditor = object.CreateChild("Avatar").AddComponent<Views::ProfileAvatarEditorView>(
        Views::ProfileAvatarEditorView::Parts{
            .next = panel.Find(NextPart), .previous = panel.Find(PreviousPart), .avatar = panel.Find(AvatarPart)},
        avatars, Resources::LoadSound(SwitchSound));
    auto& editor = object.AddComponent<Views::ProfileEditorView>(
        Views::ProfileEditorView::Parts{.nameInput = panel.Find(NamePart),
                                        .validateButton = panel.Find(ValidatePart),
                                        .closeButton = panel.Find(ClosePart),
                                        .spinner = panel.Find(SpinnerPart)},
        avatarEditor);
    editor.Initialize(false);
    return editor;
}

/// Owns what the screen's components share and the scene holds no other way.
class ProfileManagementKeeper : public Component {
public:
    // The controller receives these two by reference, so they must stay alive as long as it uses
    // them. Members are destroyed in reverse order, so the import controller goes before the list.
    std::unique_ptr<Views::ProfileListView> list;
    std::unique_ptr<Profiles::ProfileImportController> importController;
};

} // namespace

// The order follows the references: screens, dialogs and spinner come first, then the import view,
// list and editors, then the import controller, and last the component that uses them. What is
// fetched with Resolve is required; what is fetched with TryResolve has a substitute below.
void BuildProfileManagement(Scene& scene, Container& container)
{
    auto& object = scene.CreateObject("ProfileManagement");
    const auto& screen = AddLocalizedScreen(container, object, ProfileManagementScreen);
    // The import view stays hidden until its button opens it: it is made in a frame after the scene's first.
    auto& importObject = scene.CreateObject("ProfileImport");
    const auto& importScreen =
        AddLocalizedScreen(container, importObject, ProfileImportScreen, ScreenLoading::WhenShown);
    WakeAfterFirstFrame::Of(scene).Add(importObject, importScreen);

    auto& menus = scene.CreateObject("Menus");
    auto& dialogs = Glimmerax::AccountServices::UserDialog::UserDialogManager::Create(menus);
    auto& spinner = Glimmerax::Views::Spinners::SpinnerView::Create(menus);

    // Without backend settings the host is empty, which makes the import view hide its link.
    const auto* backend = container.TryResolve<BackendSettings>();
    const auto* importSettings = container.TryResolve<Profiles::ProfileImportSettings>();
    auto& importView = importObject.AddComponent<Views::ProfileImportView>(
        Views::ProfileImportView::Parts{.root = importScreen.Root(),
                                        .close = importScreen.Find(ClosePart),
                                        .tabs = importScreen.Find(TabsPart),
                                        .students = importScreen.Find(StudentsPart),
                                        .empty = importScreen.Find(EmptyPart),
                                        .waiting = importScreen.Find(WaitingPart),
                                        .link = importScreen.Find(LinkPart),
                                        .linkText = importScreen.Find(LinkTextPart),
                                        .importMultiple = importScreen.Find(ImportMultiplePart)},
        backend ? backend->host : std::string{}, importSettings ? *importSettings : Profiles::ProfileImportSettings{});
    importObject.CreateChild("Dots").AddComponent<Glimmerax::Views::Spinners::Spinner>(importScreen.Find(WaitingPart));

    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    auto& locales = container.Resolve<Yarv::Glocalization::LocaleManager>();
    const auto& avatars = container.Resolve<Profiles::ProfileAvatarBundle>();
    auto& keeper = menus.AddComponent<ProfileManagementKeeper>();
    keeper.list = std::make_unique<Views::ProfileListView>(
        screen.Find(RowsPart),
        std::vector<std::string>{ProfileManagementController::EditAction, ProfileManagementController::DeleteAction,
                                 ProfileManagementController::SynchronizeAction},
        &ProfileManagementController::RowOf);
    const ProfileManagementController::Editors editors{
        .creator = AddProfileEditor(object, "Creator", screen.Find(CreatorPart), avatars),
        .editor = AddProfileEditor(object, "Editor", screen.Find(EditorPart), avatars)};
    // Asks for the locale when it is called instead of fixing it now, and gives an empty name
    // while there is none. It keeps a reference to the locale manager, which must therefore
    // outlive the users of this function.
    const auto culture = [&locales] {
        const auto& locale = locales.CurrentLocaleUI();
        return locale ? locale->CultureName() : std::string{};
    };
    importView.MultiList().List().order = Views::CultureOrder(culture);
    keeper.importController = std::make_unique<Profiles::ProfileImportController>(
        container.Resolve<Backend::IGroupService>(), dialogs, profiles, culture, &spinner, avatars, importView);

    // Static, so that it outlives the scene whose controller may refer to it when the container
    // has no analytics.
    static Glimmerax::Analytics::DebugLogAnalytics fallbackAnalytics;
    auto* analytics = container.TryResolve<Glimmerax::Analytics::IAnalytics>();
    const auto* settings = container.TryResolve<ProfileManagementController::Settings>();
    object.AddComponent<ProfileManagementController>(
        ProfileManagementController::Parts{.back = screen.Find(BackPart),
                                           .create = screen.Find(CreatePart),
                                           .importLaunch = screen.Find(ImportLaunchPart),
                                           .empty = screen.Find(EmptyPart)},
        ProfileManagementController::Services{
            .loginAccess = container.Resolve<LoginAccess::ILoginAccessController>(),
            .userDialog = dialogs,
            .localeManager = locales,
            .profileManager = profiles,
            .profileSynchronizerManager =
                container.Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>(),
            .profileAvatarBundle = avatars,
            .analytics = analytics ? *analytics : fallbackAnalytics,
            .spinner = spinner,
            .transitionerManager = container.Resolve<Glimmerax::Transitions::ITransitionerManager>()},
        settings ? *settings : ProfileManagementController::Settings{}, *keeper.list, editors, *keeper.importController,
        Resources::LoadSound(RemoveSound));
}

// Names the parts that BuildProfileManagement and AddProfileEditor look up with Find, by screen. A
// part that both editor panels have, such as the name field, is listed once. A new lookup there
// needs its part added here.
std::vector<ScreenContract> ProfileManagementContracts()
{
    return {{ProfileManagementScreen,
             {BackPart, CreatePart, ImportLaunchPart, EmptyPart, RowsPart, CreatorPart, EditorPart, NamePart,
              PreviousPart, NextPart, AvatarPart, ValidatePart, ClosePart, SpinnerPart}},
            {ProfileImportScreen,
             {ClosePart, TabsPart, StudentsPart, EmptyPart, WaitingPart, LinkPart, LinkTextPart, ImportMultiplePart}}};
}

// The scene brings its own container, from which the build function takes its services. The two
// screens named here are the ones that the build function adds and ProfileManagementContracts
// describes, so the three have to change together.
SceneDefinition ProfileManagementSceneDefinition()
{
    return {.name = SceneNames::ProfileManagement,
            .build = [](Scene& scene) { BuildProfileManagement(scene, scene.GetContainer()); },
            .fadesIn = false,
            .screens = {ProfileManagementScreen, ProfileImportScreen}};
}

} // namespace Account::Login::Screens
