/*
 * Shows the family's profiles in a fixed number of slots, lets a child be added, and reports which
 * profile is to be played. The constructor starts Refresh, which synchronises the list and hands
 * over to OnGameProfilesInitialized; that draws the slots and subscribes, after which the
 * manager's states arrive in OnNext. A new name goes from the creator through SendValidation to
 * Create. A launch sets the manager's current profile before it is raised. After Close, OnNext
 * ignores further states, and OnDestroy cancels the running tasks.
 */
#include "family/screens/game_profile_screen.h"

#include "engine/log.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "engine/time.h"
#include "family/account/account_management.h"
#include "family/app/family_manager.h"
#include "family/screens/family_texts.h"

namespace Family {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Storage::ProfileManagerState;
using Texts::Localize;
namespace Dialogs = Brimlo::Family::UserDialogSystem;

namespace {

bool SignedIn()
{
    const auto* family = BrimloFamilyManager::Instance;
    return family && family->LoginAccessController && family->LoginAccessController->LoggedIn();
}

/// Decodes the UTF-8 text into code points; a broken sequence gives U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the length; a stray continuation byte such as 0xA9 gives
        // 0, and only that byte is skipped.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
        if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
            points.push_back(U'\uFFFD');
            ++at;
            continue;
        }
        // The mask drops the length bits: for "é", bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 with
        // 0x29 added makes 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int next = 1; next < length; ++next)
            point = (point << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
        points.push_back(point);
        at += static_cast<std::size_t>(length);
    }
    return points;
}

/// A letter, a digit, a punctuation mark or a space separator. Outside ASCII and Latin-1 this goes by blocks: the
/// blocks of currency signs, arrows, mathematical and technical symbols, shapes, dingbats, emoji, variation
/// selectors and private use hold no name characters, and every other block is taken to be letters.
bool IsNameCharacter(char32_t c)
{
    if (c < 0x80) {
        constexpr std::u32string_view symbols = U"$+<=>^`|~";
        // Letters, digits, the space and marks such as "!" pass; control characters and the listed
        // symbols do not.
        return c >= 0x20 && c != 0x7F && symbols.find(c) == std::u32string_view::npos;
    }
    if (c < 0x100) {
        constexpr std::u32string_view symbols = U"\u00A2\u00A3\u00A4\u00A5\u00A6\u00A8\u00A9\u00AC\u00AD\u00AE\u00AF"
                                                U"\u00B0\u00B1\u00B4\u00B8\u00D7\u00F7";
        return c >= 0xA0 && symbols.find(c) == std::u32string_view::npos;
    }
    // Both ends belong to a range. U+FFFD lies in the one from 0xFFF0, so a byte that decodes to
    // it never makes a name valid by itself.
    const struct {
        char32_t first;
        char32_t last;
    } notNames[] = {{0x200B, 0x200F}, {0x2028, 0x202E},   {0x2060, 0x206F},  {0x20A0, 0x20CF},
                    {0x2100, 0x214F}, {0x2190, 0x2BFF},   {0xE000, 0xF8FF},  {0xFE00, 0xFE0F},
                    {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF}, {0xE0000, 0xE01EF}};
    return std::ranges::none_of(notNames, [c](const auto& range) { return c >= range.first && c <= range.last; });
}

} // namespace

bool IsValidNickname(const std::string& nickname, int maxLength)
{
    // Length counts code points, not bytes: "Zoë" has 4 bytes and counts 3. One name character is
    // enough, so "$5" passes and "$$" does not.
    const auto points = CodePoints(nickname);
    return !points.empty() && static_cast<int>(points.size()) <= maxLength &&
           std::ranges::any_of(points, IsNameCharacter);
}

GameProfileManagementViewController::GameProfileManagementViewController(
    const ControlScreen& screen, Brimlo::Profiles::Synchronization::ISyncProfileManager& manager)
    : m_manager(manager),
      m_titleFirstUser(screen.Find(TitleFirstUserPart)),
      m_titleReturningUser(screen.Find(TitleReturningUserPart)),
      m_slots(screen.Find(SlotsPart)),
      m_creator(screen.Find(CreatorPart)),
      m_input(screen.Find(NicknameInputPart)),
      m_validate(screen.Find(ValidatePart)),
      m_spinner(screen.Find(SpinnerPart)),
      m_spinnerSmall(screen.Find(SpinnerSmallPart)),
      m_openedSignedIn(SignedIn())
{
    m_titleFirstUser.SetValue(Localize("game_profile_first_user"));
    m_titleReturningUser.SetValue(Localize("quick_menu_title"));
    m_validate.SetCaption(Localize("save"));
    const auto cancel = screen.Find(CancelPart);
    cancel.SetCaption(Localize("cancel"));
    m_listeners.push_back(m_validate.OnClick([this] { SendValidation(); }));
    m_listeners.push_back(cancel.OnClick([this] { OnCreatorCancelled(); }));
    m_listeners.push_back(m_input.Item().Connect("textChanged", [this] { OnNicknameEdited(); }));
    // Return sends a valid name whenever it is pressed, not only in a frame in which the text changed.
    m_listeners.push_back(m_input.Item().Connect("accepted", [this] {
        if (m_creatorShown && IsValidNickname(m_input.Value(), nicknameMaxLength))
            SendValidation();
    }));
    // Creator and titles stay hidden until the number of profiles is known, which decides between
    // them.
    m_creator.SetVisible(false);
    m_titleFirstUser.SetVisible(false);
    m_titleReturningUser.SetVisible(false);
    m_spinnerSmall.SetVisible(false);
    // Started last, because Refresh already works on the parts and the spinner set up above.
    m_refresh = Refresh(m_destroyed.Token());
}

Task<> GameProfileManagementViewController::Refresh(CancellationToken cancellation)
{
    Log::Info("GameProfileManagementViewController.Refresh");
    m_initialized = false;
    SetSpinner(true);
    if (!offlineMode) {
        const auto linked = CancellationTokenSource::LinkedTo({cancellation, m_destroyed.Token()});
        const auto listed = co_await Settle(m_manager.Synchronize(linked.Token()));
        // A failed synchronisation is only logged: the screen goes on with the profiles that the
        // manager already has.
        if (listed.error && !listed.Canceled())
            Log::Exception(listed.error);
        if (listed.Canceled())
            co_return;
    }
    OnGameProfilesInitialized();
}

void GameProfileManagementViewController::OnGameProfilesInitialized()
{
    m_initialized = true;
    SetSpinner(false);
    Log::Info(std::string{"gameProfileListView.CreationEnabled: "} + (m_creationEnabled ? "True" : "False"));
    std::vector<View::ProfileViewData> shown;
    for (const auto& profile : m_manager.All()) {
        if (static_cast<int>(shown.size()) == profileViewCapacity)
            break;
        shown.push_back({profile->Id(), profile->Nickname()});
    }
    RedrawList(shown);
    m_creationEnabled = !offlineMode;
    m_observation = m_manager.Subscribe(*this);
    // The screen may have been closed while Refresh waited; list and creator must then stay
    // hidden.
    if (m_closed)
        return;
    ShowListOrCreator();
    for (auto* strip : {&m_portraitAccountManagement, &m_landscapeAccountManagement}) {
        if (*strip)
            (*strip)->controller->Initialize(m_manager.Count());
    }
}

void GameProfileManagementViewController::SetAccountManagement(BrimloAccountManagementViewController& portrait,
                                                               Control portraitStrip,
                                                               BrimloAccountManagementViewController& landscape,
                                                               Control landscapeStrip)
{
    m_portraitAccountManagement = AccountStrip{&portrait, std::move(portraitStrip)};
    m_landscapeAccountManagement = AccountStrip{&landscape, std::move(landscapeStrip)};
    // Forgetting the last orientation makes the next call set both strips, even if the screen has
    // not turned.
    m_portrait.reset();
    ShowAccountStripForOrientation();
    // Strips that arrive before the list is ready are initialized by OnGameProfilesInitialized,
    // later ones here.
    if (m_initialized && !m_closed) {
        portrait.Initialize(m_manager.Count());
        landscape.Initialize(m_manager.Count());
    }
}

void GameProfileManagementViewController::ShowAccountStripForOrientation()
{
    if (!m_portraitAccountManagement)
        return;
    const auto size = Screen::Size();
    const bool portrait = size.x < size.y;
    // An empty m_portrait equals neither value, so the first call goes through; a square screen
    // counts as landscape.
    if (m_portrait == portrait)
        return;
    m_portrait = portrait;
    m_portraitAccountManagement->strip.SetVisible(portrait);
    m_landscapeAccountManagement->strip.SetVisible(!portrait);
}

void GameProfileManagementViewController::ShowListOrCreator()
{
    // Without profiles the creator is forced open and the slots give way to it; otherwise it shows
    // only if it was opened.
    const bool none = m_manager.Count() == 0;
    if (none)
        SetProfileCreatorActive(true);
    m_slots.SetVisible(!none);
    m_creator.SetVisible(none || m_creatorShown);
    m_titleFirstUser.SetVisible(none);
    m_titleReturningUser.SetVisible(!none);
}

void GameProfileManagementViewController::OnNext(const ProfileManagerState& state)
{
    if (m_closed)
        return;
    // A family's logout removes its profiles one by one, the session first: the last one left is no child to play.
    if (state.profiles.size() == 1 && (!m_openedSignedIn || SignedIn())) {
        // A single profile is launched without a press. When three leave one by one after a
        // logout, on a screen opened signed in, the state with one is merely drawn, as SignedIn is
        // false by then.
        OnGameProfileClicked(state.profiles.front()->Id());
        return;
    }
    std::vector<View::ProfileViewData> shown;
    shown.reserve(state.profiles.size());
    for (const auto& profile : state.profiles)
        shown.push_back({profile->Id(), profile->Nickname()});
    RedrawList(shown);
}

void GameProfileManagementViewController::OnError(std::exception_ptr error)
{
    Log::Exception(error);
}

void GameProfileManagementViewController::RedrawList(const std::vector<View::ProfileViewData>& profiles)
{
    const int slots = profileViewCapacity;
    if (static_cast<int>(profiles.size()) > slots)
        Log::Error(fmt::format("More profiles ({}) than slots ({})", profiles.size(), slots));
    // Clicks and buttons hold on to the rows, so they go before the rows do.
    m_slotClicks.clear();
    m_buttons.clear();
    m_slots.Clear();
    const auto current = m_manager.Current();
    // With 3 profiles and more slots than that, slots 0 to 2 hold them, slot 3 offers a new one if
    // creation is enabled, and the rest are empty; a full list has no create slot.
    for (int slot = 0; slot < slots; ++slot) {
        if (slot < static_cast<int>(profiles.size())) {
            // A profile that has left the manager since gives null, and the slot an empty label
            // and the default avatar.
            const auto profile = m_manager.Get(profiles[slot].id);
            auto values = ProfileLaunchpadButton::RowFor(profile, current && profile && current->Id() == profile->Id());
            values["kind"] = std::string{"profile"};
            const auto row = m_slots.Append(values);
            auto& button = m_buttons.emplace_back(ProfileLaunchpadButton{row});
            button->SetProfile(profile, std::get<bool>(values.at("selected")));
            // The action keeps the id, and OnGameProfileClicked looks the profile up at the press,
            // ignoring one that is gone.
            button->setOnClickListener([this, id = profiles[slot].id] { OnGameProfileClicked(id); });
            continue;
        }
        const bool create = slot == static_cast<int>(profiles.size()) && m_creationEnabled;
        const auto row = m_slots.Append({{"kind", std::string{create ? "create" : "empty"}},
                                         {"label", create ? Localize("add-profile") : std::string{}},
                                         {"avatar", std::string{}},
                                         {"selected", false}});
        // An empty entry keeps m_buttons in step with the slots; Update skips it.
        m_buttons.emplace_back();
        if (create)
            m_slotClicks.push_back(
                row.Entry().Find<Button>("createButton").OnClick([this] { SetProfileCreatorActive(true); }));
    }
}

void GameProfileManagementViewController::Update()
{
    ShowAccountStripForOrientation();
    for (auto& button : m_buttons) {
        if (button)
            button->Step(Time::Delta());
    }
}

void GameProfileManagementViewController::OnGameProfileClicked(const std::string& id)
{
    const auto profile = m_manager.Get(id);
    if (!profile)
        return;
    // Set first, so that those told of the launch find the profile current.
    m_manager.SetCurrent(profile);
    m_launched.Raise(profile);
}

void GameProfileManagementViewController::SetProfileCreatorActive(bool active)
{
    // A second opening must not wipe a name that is being typed.
    if (active == m_creatorShown)
        return;
    m_creatorShown = active;
    m_creator.SetVisible(active);
    if (!active)
        return;
    // Only opening clears the field; SendValidation relies on the text outliving the close.
    m_input.SetValue("");
    // Called directly, so that the save button goes off even if the text was empty before and no
    // change is signalled.
    OnNicknameEdited();
    m_input.Focus();
}

void GameProfileManagementViewController::OnNicknameEdited()
{
    m_validate.SetInteractable(IsValidNickname(m_input.Value(), nicknameMaxLength));
}

void GameProfileManagementViewController::OnCreatorCancelled()
{
    // A family without children keeps the creator.
    if (m_manager.Count() > 0)
        SetProfileCreatorActive(false);
}

void GameProfileManagementViewController::SendValidation()
{
    // The click and the return key both end here; m_creation refuses a second creation while one
    // runs.
    if (!m_creatorShown || m_creation || !IsValidNickname(m_input.Value(), nicknameMaxLength))
        return;
    SetProfileCreatorActive(false);
    m_creation = Create(m_input.Value());
}

Task<> GameProfileManagementViewController::Create(std::string nickname)
{
    SetSpinner(true);
    const auto created = co_await Settle(m_manager.SynchronizedCreate(std::move(nickname), m_destroyed.Token()));
    SetSpinner(false);
    if (created.Canceled())
        co_return;
    if (!created.error) {
        m_creation.reset();
        const ProfilePtr profile = *created.value;
        m_created.Raise();
        // Without auto-selection the new profile becomes current only when there is none.
        if (autoSelectNewlyCreatedProfile || !m_manager.Current())
            m_manager.SetCurrent(profile);
        if (autoSelectNewlyCreatedProfile)
            m_launched.Raise(profile);
        else
            m_slots.SetVisible(true);
        co_return;
    }
    Log::Exception(created.error);
    // The screen may stand alone, without the family host's dialogs.
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->UserDialogManager)
        co_await Settle(Dialogs::UserChoiceDialogExtension::RequestChoice(
            *manager->UserDialogManager, Localize("game_profile_error_title"), Localize("game_profile_error_message"),
            Localize("game_profile_error_ok"), std::nullopt));
    m_creation.reset();
    // SendValidation closed the creator, so a family still without profiles needs it again; it
    // opens with an empty field.
    if (m_manager.Count() == 0) {
        m_slots.SetVisible(false);
        SetProfileCreatorActive(true);
    }
}

void GameProfileManagementViewController::Close()
{
    m_closed = true;
    SetProfileCreatorActive(false);
    m_slots.SetVisible(false);
    SetSpinner(false);
}

void GameProfileManagementViewController::SetSpinner(bool visible)
{
    // The large spinner belongs to a refresh, the small one to work on a list already loaded, such
    // as Create; false hides both.
    m_spinner.SetVisible(visible && !m_initialized);
    m_spinnerSmall.SetVisible(visible && m_initialized);
}

void GameProfileManagementViewController::OnDestroy()
{
    // Ends the waits of Refresh and Create, which then return without drawing the list or raising
    // an event.
    m_destroyed.Cancel();
    m_observation.Dispose();
}

} // namespace Family
