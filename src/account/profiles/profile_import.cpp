/*
 * Lets the user pick students from their groups and adds them as profiles on the device. Launching
 * shows the view, subscribes to it and loads the groups; a pick starts the import, and hiding the
 * view cancels the work under way. Loads and imports share one cancellation source, which each of
 * them renews on starting, so the newer stops the older. Dialogs follow a separate token that is
 * cancelled only on destruction. Failures are settled into results, so that the view and the
 * spinner can be put back in order before going on.
 */
#include "account/profiles/profile_import.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "profiles/cloudstorage/exceptions.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Account::Profiles {

using Brimlo::Profiles::Profile;
using Engine::CancellationToken;
using Engine::Task;
using Views::ProfileViewData;
namespace Dialog = Glimmerax::AccountServices::UserDialog;

namespace {

/// A busy indicator stays up at least this long, so that it does not flicker.
constexpr double SpinnerShortest = 1;

/// Whether the failure, or any of its causes, is a request that got no answer.
bool IsNetworkFailure(std::exception_ptr error)
{
    // Goes down the chain of causes: a general exception wrapped around a network one fails the
    // first pass and matches on the second. The walk ends at an error with no inner cause or of a
    // foreign type, and a null error gives false.
    while (error) {
        if (Engine::ErrorAs<Backend::BackendNetworkException>(error) ||
            Engine::ErrorAs<Brimlo::CloudStorage::CloudStorageNetworkException>(error))
            return true;
        const auto* known = Engine::ErrorAs<Engine::Exception>(error);
        error = known ? known->Inner() : nullptr;
    }
    return false;
}

std::string Text(const std::string& key)
{
    // The key itself stands in for the text, both before the manager is ready and when it has no
    // entry.
    if (!Glimmerax::AccountServices::LegacyLocalizationManager::IsReady())
        return key;
    return Glimmerax::AccountServices::LegacyLocalizationManager::Get(key).value_or(key);
}

} // namespace

std::string ProfileImportLink(const std::string& host, const std::string& importPath)
{
    std::string link = host + "/" + importPath;
    const auto separator = link.find("://");
    // What precedes the first "://" must look like a scheme: a letter, then letters, digits, "+",
    // "-" or ".". So "school" with "import" gives "school/import", which gets the prefix, and a
    // "://" later in the path does not count, since the "/" before it fails the test. The casts
    // are needed because the character functions are undefined for negative values.
    const bool hasScheme = separator != std::string::npos && separator > 0 &&
                           std::isalpha(static_cast<unsigned char>(link.front())) &&
                           std::all_of(link.begin(), link.begin() + static_cast<std::ptrdiff_t>(separator), [](char c) {
                               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                           });
    return hasScheme ? link : "https://" + link;
}

ProfileImportController::Texts ProfileImportController::LocalizedTexts()
{
    return {.ok = Text("Glimmerax.Ok"),
            .importButton = Text("Glimmerax.Profiles.ImportButton"),
            .noConnexionMessage = Text("Glimmerax.Dialog.NoConnexion.Message"),
            .somethingWrongMessage = Text("Glimmerax.Dialog.SomethingWrong.Message"),
            .fullMessage = Text("Glimmerax.Profiles.ImportFull.Message")};
}

ProfileImportController::ProfileImportController(Backend::IGroupService& groupService,
                                                 Dialog::IUserDialogManager& userDialog,
                                                 Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                                                 std::function<std::string()> cultureName,
                                                 Glimmerax::Views::Spinners::SpinnerView* spinnerView,
                                                 const ProfileAvatarBundle& avatarBundle,
                                                 IProfileImportView& importView, std::function<Texts()> texts)
    : m_groupService(groupService),
      m_userDialog(userDialog),
      m_profileManager(profileManager),
      m_cultureName(std::move(cultureName)),
      m_spinnerView(spinnerView),
      m_avatarBundle(avatarBundle),
      m_importView(importView),
      m_texts(std::move(texts))
{}

ProfileImportController::~ProfileImportController()
{
    // The tasks go first: a cancellation resumes whoever awaits the work that it stops, and an import resumed now
    // would show the spinner of a screen that is already gone.
    EndTasks();
    if (m_cancellation)
        m_cancellation->Cancel();
    // Dialogs hang on this token and not on m_cancellation, so they need a cancellation of their
    // own.
    m_destroyed.Cancel();
}

Task<> ProfileImportController::LaunchImportView()
{
    m_importing = true;
    m_importView.SetVisible(true);
    m_visibleChanged =
        m_importView.OnVisibleChanged().Subscribe([this](bool visible) { OnImportViewVisibleChange(visible); });
    // Import takes the list by value, so it keeps its own copy after the event has returned.
    m_picked = m_importView.OnProfileImport().Subscribe(
        [this](const std::vector<ProfileViewData>& profiles) { Import(profiles); });
    co_await GetGroups();
}

CancellationToken ProfileImportController::Renew()
{
    // Counted first: what the cancellation ends may run at once, and must find itself replaced.
    ++m_generation;
    if (m_cancellation)
        m_cancellation->Cancel();
    m_cancellation.emplace();
    return m_cancellation->Token();
}

Task<> ProfileImportController::GetGroups()
{
    const CancellationToken cancellation = Renew();
    const int generation = m_generation;
    // The object and the token are passed as parameters because a coroutine keeps those in its
    // frame, whereas captures would stay in the closure.
    const auto loaded = co_await Engine::Settle([](ProfileImportController* self, CancellationToken token) -> Task<> {
        self->m_importView.SetViewState(IProfileImportView::ViewState::Waiting);
        const auto groups = co_await self->m_groupService.GetGroupsInfo(token);
        // An answer that arrives in spite of the cancellation is dropped here, before it can fill
        // a view that a newer load is using.
        token.ThrowIfCancellationRequested();
        self->m_importView.SetViewState(IProfileImportView::ViewState::Ready);
        self->m_importView.Populate(StudentsOf(groups.value_or(std::vector<Backend::GroupInfo>{}),
                                               self->m_profileManager, Views::CultureOrder(self->m_cultureName)));
    }(this, cancellation));
    if (loaded.error) {
        // A load that a newer one replaced leaves the view to the newer one.
        if (generation != m_generation)
            co_return;
        // A load cancelled by hiding the view also gets here, as that does not raise the
        // generation. It is only logged, with no dialog.
        SetDown(true);
        const auto texts = m_texts();
        if (loaded.Canceled())
            Engine::Log::Info("The import operation was cancelled");
        else if (Engine::ErrorAs<Backend::BackendNetworkException>(loaded.error))
            ShowDialog(texts.noConnexionMessage, m_destroyed.Token());
        else if (Engine::ErrorAs<Backend::BackendException>(loaded.error))
            ShowDialog(texts.somethingWrongMessage, m_destroyed.Token());
        else
            Engine::Log::Exception(Engine::Exception{"Unexpected exception", loaded.error});
    }
    m_importView.SetViewState(IProfileImportView::ViewState::Ready);
}

std::vector<ProfileViewData> ProfileImportController::StudentsOf(const std::vector<Backend::GroupInfo>& groups,
                                                                 const Brimlo::Profiles::IProfileManager& profiles,
                                                                 const Views::NameOrder& order)
{
    std::vector<ProfileViewData> students;
    // Holds positions and not pointers, since a growing vector may move its elements. With s1 and
    // s2 in group A, and s2 and s3 in group B, the result is three rows, and that of s2 lists both
    // groups.
    std::map<std::string, std::size_t> byId;
    for (const auto& group : groups) {
        for (const auto& student : group.Profiles()) {
            const ProfileViewData::Group shown{group.Id(), group.Name(), group.Code()};
            if (const auto known = byId.find(student.id); known != byId.end()) {
                students[known->second].groups.push_back(shown);
                continue;
            }
            // A student already on the device is shown as selected but cannot be changed.
            const bool onDevice = ProfileExtensions::ContainsProfile(profiles, student.id);
            byId.emplace(student.id, students.size());
            students.push_back(ProfileViewData{.id = student.id,
                                               .name = student.UserName(),
                                               .selected = onDevice,
                                               .interactable = !onDevice,
                                               .groups = {shown}});
        }
    }
    // Stable, so students with equal names keep the order of the groups. The positions in byId no
    // longer hold after this.
    std::ranges::stable_sort(students, order, &ProfileViewData::name);
    return students;
}

Task<> ProfileImportController::Import(std::vector<ProfileViewData> profiles)
{
    const CancellationToken cancellation = Renew();
    SetDown(true);
    const double started = Engine::Time::Now();
    if (m_spinnerView)
        m_spinnerView->SetVisible(true, this);

    const auto texts = m_texts();
    for (const auto& entry : profiles) {
        if (cancellation.IsCancellationRequested())
            break;
        // Tested before the capacity, so a profile that is already present never brings up the
        // message about a full device.
        if (ProfileExtensions::ContainsProfile(m_profileManager, entry.id))
            continue;
        if (static_cast<int>(m_profileManager.All().size()) >= m_profileManager.Capacity()) {
            // The rest cannot fit either: one word is enough.
            if (m_spinnerView)
                m_spinnerView->SetVisible(false, this);
            co_await ShowDialog(texts.fullMessage, m_destroyed.Token());
            break;
        }
        auto profile = std::make_shared<Profile>(entry.id, entry.name);
        ProfileExtensions::SetAvatar(*profile, ProfileAvatarBundle::NameOf(m_avatarBundle.GetRandomAvatar()));
        ProfileExtensions::SetCultureName(*profile, m_cultureName());
        m_importView.SetViewState(IProfileImportView::ViewState::Waiting);
        // Settled and not thrown, so one profile that fails does not keep the next ones from being
        // tried.
        const auto added = co_await Engine::Settle(m_profileManager.SynchronizedAdd(profile, cancellation));
        if (!added.error)
            continue;
        // The synchroniser of a profile that was not added goes, so that a later import starts afresh.
        m_profileManager.RemoveKeepingSave(profile);
        // Comes after the removal, so a cancelled add is tidied up as well. The loop then ends
        // without a dialog.
        if (added.Canceled())
            break;
        const bool network = IsNetworkFailure(added.error);
        if (!network)
            Engine::Log::Exception(added.error);
        if (m_spinnerView)
            m_spinnerView->SetVisible(false, this);
        co_await ShowDialog(network ? texts.noConnexionMessage : texts.somethingWrongMessage, m_destroyed.Token());
        // The spinner was hidden for the dialog. It returns only if the import was not cancelled
        // while the dialog was open.
        if (m_spinnerView && !cancellation.IsCancellationRequested())
            m_spinnerView->SetVisible(true, this);
    }

    // An import that took 0.3 waits out the other 0.7 frame by frame, and one that took 4 goes
    // straight on. Time spent in dialogs counts too.
    while (Engine::Time::Now() - started < SpinnerShortest)
        co_await Engine::NextFrame();
    if (m_spinnerView)
        m_spinnerView->SetVisible(false, this);
    m_importView.SetViewState(IProfileImportView::ViewState::Ready);
    // Raised after a cancelled, failed or cut-short import too, so it tells that the import has
    // ended and not that anything was added.
    m_onProfileImport.Raise();
}

Task<> ProfileImportController::SetDown(bool setVisible)
{
    // The subscriptions go before the view is hidden. Otherwise a visibility event from the hiding
    // would reach OnImportViewVisibleChange and cancel the token that Import has just renewed.
    m_picked.Dispose();
    m_visibleChanged.Dispose();
    m_importView.Clear();
    // The flag asks for the view to be hidden; it is false when the view has already gone by
    // itself.
    if (setVisible)
        m_importView.SetVisible(false);
    // m_importing stays true until the frame ends, so whatever reads it in this frame still finds
    // the import open.
    co_await Engine::EndOfFrame();
    m_importing = false;
}

void ProfileImportController::OnImportViewVisibleChange(bool visible)
{
    if (visible)
        return;
    if (m_cancellation)
        m_cancellation->Cancel();
    m_cancellation.reset();
    SetDown(false);
}

void ProfileImportController::OnEscape()
{
    // While a dialog is requested, Escape leaves the import view alone.
    if (m_enabled && m_userDialog.RequestCount() == 0 && m_importing)
        SetDown(true);
}

void ProfileImportController::OnApplicationResume()
{
    if (!m_enabled || !m_importView.IsVisible())
        return;
    m_importView.Clear();
    m_importView.SetViewState(IProfileImportView::ViewState::Waiting);
    // Renews the cancellation, so a load still running from before the pause gives way to this
    // one.
    GetGroups();
}

// The message is taken by value because GetGroups does not wait for the dialog, and its texts are
// gone while the dialog is still up.
Task<bool> ProfileImportController::ShowDialog(std::string message, CancellationToken cancellation)
{
    const auto texts = m_texts();
    const auto answer = co_await Engine::Settle(Dialog::Choice::UserChoiceDialogExtension::RequestChoice(
        m_userDialog, texts.importButton, std::move(message), texts.ok, {}, cancellation));
    // A failed or cancelled request counts as a no. The value is read only after success has been
    // checked.
    co_return answer.Succeeded() && *answer.value;
}

} // namespace Account::Profiles
