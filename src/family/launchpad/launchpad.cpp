/*
 * Runs the launchpad screen frame by frame: pointer and key input turns a reel of apps, and a
 * learn-more drawer slides over it with the details of the reel's closest app. The reel and the
 * drawer hold the state of the movement, and the controller steps them and then copies that state
 * to the controls. The drawer's alphas also feed back into the reel, so the drawer is stepped and
 * shown before the reel's elements. The play and download buttons act on the bundle id that
 * UpdateButtons stored last. Screenshots are fetched by coroutines once the drawer has opened, and
 * clearing their rows cancels them.
 */
#include "family/launchpad/launchpad.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/io/files.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/apps/app_switch.h"
#include "family/screens/profile_sheet.h"
#include "family/screens/settings_page.h"
#include "foundation/net/web_request.h"

#include <algorithm>

namespace Family::Launchpad {

using namespace Engine;
namespace AppSwitch = BrimloFamilyManagerAppSwitchExtension;

namespace {

constexpr const char* ObjectName = "Launchpad";
/// A screenshot that has not come in this many seconds is given up.
constexpr int ScreenshotSeconds = 10;
/// Where fetched screenshots are kept while they show.
constexpr const char* ScreenshotFolder = "screenshots";

// The instance is dereferenced unchecked, so the family manager must exist before the launchpad
// asks for a text, a setting or a change of scene.
BrimloFamilyManager& Manager()
{
    return *BrimloFamilyManager::Instance;
}

/// A screenshot's id as a file name: anything but letters, digits, '-', '_' and '.' becomes '_', and a leading dot too.
std::string FileNameOf(const std::string& id)
{
    std::string name = id;
    for (auto& character : name) {
        // The cast matters: std::isalnum is undefined for a negative char, which a byte of a
        // non-ASCII id can be. For example, "shots/a 1.png" becomes "shots_a_1.png".
        const bool plain = std::isalnum(static_cast<unsigned char>(character)) || character == '-' ||
                           character == '_' || character == '.';
        if (!plain)
            character = '_';
    }
    // An empty id becomes "_" and ".png" becomes "_.png", so the result is never empty, "." or
    // "..". With the slashes replaced above, it names an entry directly inside the screenshot
    // folder.
    if (name.empty() || name.front() == '.')
        name.insert(0, "_");
    return name;
}

/// The family text, or nothing for a key that the table lacks.
std::optional<std::string> Text(const std::string& key, const std::vector<std::string>& arguments = {})
{
    return Manager().LocalizeText(key, arguments);
}

} // namespace

// Ends the downloads under way and takes their rows off the screen. With no rows it merely renews
// the token source.
void LaunchpadScreenshots::Clear()
{
    m_loading.Cancel();
    // A cancelled source stays cancelled, so the next batch needs a new one; with the old one its
    // downloads would give up at the check after the request.
    m_loading = CancellationTokenSource{};
    // Going from last to first, a removal does not shift the places of the rows still to be
    // removed.
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        row->Remove();
    m_rows.clear();
}

// Appends one hidden row per id before any download is finished, so the pictures keep the order of
// the ids whichever arrives first. Earlier rows stay: a caller that wants a fresh set calls Clear
// first, as SetAppInfo does.
void LaunchpadScreenshots::SpawnScreenshots(const std::vector<std::string>& ids)
{
    // Finished tasks are dropped at the start of a batch, or the list would grow with every drawer
    // opened. Cancelled tasks that have not yet ended are kept until a later batch.
    std::erase_if(m_downloads, [](const Task<>& task) { return task.IsDone(); });
    for (const auto& id : ids) {
        auto row = m_parent.Append({{"file", std::string{}}, {"shown", false}});
        m_rows.push_back(row);
        m_downloads.push_back(LoadImageFromWeb(id, row, m_loading.Token()));
    }
}

// The id, the row and the token are taken by value because the coroutine goes on after
// SpawnScreenshots has returned, when references to the caller's arguments could dangle. Every
// early exit leaves the row hidden.
Task<> LaunchpadScreenshots::LoadImageFromWeb(std::string id, ListRow row, CancellationToken cancellation)
{
    const auto& content = Manager().Settings->backendSettings->cdnEndpoint;
    if (content.empty()) {
        Log::Warning("No content address is set, so the screenshot " + id + " is not fetched");
        co_return;
    }
    try {
        // The id is joined to the content address as it stands. No slash is added, so one of the
        // two has to bring it.
        auto request = Glimmerax::Net::Http::WebRequestBuilder::BuildRequest("GET", content + id, ScreenshotSeconds);
        const auto response = co_await Glimmerax::Net::Http::SendWebRequest(std::move(request), cancellation);
        // Clear can run while the answer is awaited. Checking again here keeps a late answer from
        // writing a file and filling a row that is gone.
        if (cancellation.IsCancellationRequested() || row.Removed())
            co_return;
        const auto folder = Application::PersistentDataPath() / ScreenshotFolder;
        Files().CreateFolder(folder);
        const auto file = folder / FileNameOf(id);
        ReplaceFile(Files(), file, response.body);
        // The path is set before the row is shown, so the row does not appear with an empty
        // picture.
        row.Set("file", file.string());
        row.Set("shown", true);
    } catch (const OperationCanceledException&) {
        // The row went away or the launchpad closed: nothing to show.
        co_return;
    } catch (const std::exception& error) {
        // A failure concerns one picture alone: its row stays hidden and the other downloads carry
        // on.
        Log::Warning("The screenshot " + id + " cannot be shown: " + error.what());
    }
}

// The parts are the same constants that the constructor looks up, so a new part belongs in both
// places. The names at the end are numbers of the root: ShowDrawer reads drawerUnit, and
// ShowElements and ShowDrawer write the others.
ScreenContract LaunchpadViewController::Contract()
{
    return {Screen,
            {HomePart,           ReelPart,         ElementsPart,       ButtonGroupPart,
             PlayPart,           DownloadPart,     HomeButtonsPart,    ProfilePart,
             SettingsPart,       DrawerScrollPart, LearnMoreMenuPart,  LearnMoreButtonsPart,
             CloseLearnMorePart, DrawerPlayPart,   DrawerDownloadPart, AppIconPart,
             TitlePart,          AgePart,          BodyPart,           QuotePart,
             QuoteAuthorPart,    QuoteBodyPart,    ScreenshotsPart},
            {"reelX", "drawerUnit", "launchAlpha", "homeAlpha", "learnMoreAlpha"}};
}

// The reel takes its measures from m_reelItem, which must therefore stay declared before m_reel in
// the class: members are initialised in the order of their declaration, not of this list. The body
// then fills the reel, connects the input and draws the first state.
LaunchpadViewController::LaunchpadViewController(const ControlScreen& screen)
    : m_root(screen.Root()),
      m_home(screen.Find(HomePart)),
      m_reelItem(screen.Find(ReelPart)),
      m_elements(screen.Find(ElementsPart)),
      m_launchButtons(screen.Find(ButtonGroupPart)),
      m_play(screen.Find(PlayPart)),
      m_download(screen.Find(DownloadPart)),
      m_homeButtons(screen.Find(HomeButtonsPart)),
      m_drawerScroll(screen.Find(DrawerScrollPart)),
      m_learnMoreMenu(screen.Find(LearnMoreMenuPart)),
      m_learnMoreButtons(screen.Find(LearnMoreButtonsPart)),
      m_drawerPlay(screen.Find(DrawerPlayPart)),
      m_drawerDownload(screen.Find(DrawerDownloadPart)),
      m_appIcon(screen.Find(AppIconPart)),
      m_title(screen.Find(TitlePart)),
      m_age(screen.Find(AgePart)),
      m_body(screen.Find(BodyPart)),
      m_quote(screen.Find(QuotePart)),
      m_quoteAuthor(screen.Find(QuoteAuthorPart)),
      m_quoteBody(screen.Find(QuoteBodyPart)),
      m_screenshots(screen.Find(ScreenshotsPart)),
      m_reel(static_cast<float>(m_reelItem.GetNumber("width")), static_cast<float>(m_reelItem.GetNumber("width")),
             Engine::Screen::Size().x)
{
    try {
        m_appItems = LaunchpadApps::Read();
    } catch (const std::exception& error) {
        Log::Error(std::string{"The launchpad shows this app alone: "} + error.what());
        // The reel and its rows count on at least one app. Both platform fields get the running
        // app's identifier, so Play finds the item by either of them.
        LaunchpadAppItem self;
        self.iOSBundleId = self.androidPackageName = Application::Identifier();
        m_appItems = {self};
    }
    m_reel.Initalize(LaunchpadApps::StartingWithRunningApp(m_appItems), AppsOnDevice::IsAppInstalled);
    m_reel.OnLearnMore = [this](const std::string& bundleId) { OnLearnMoreClicked(bundleId); };

    // A key that the table lacks becomes the caption itself, so the button is never left blank for
    // want of a text.
    for (const auto& [button, text] : {std::pair{m_play, "launchpad_menu_play"},
                                       {m_download, "launchpad_menu_download"},
                                       {m_drawerPlay, "launchpad_menu_play"},
                                       {m_drawerDownload, "launchpad_menu_download"}})
        button.SetCaption(Text(text).value_or(text));
    m_listeners.push_back(m_play.OnClick([this] { OnPlayButtonClicked(); }));
    m_listeners.push_back(m_download.OnClick([this] { OnDownloadButtonClicked(); }));
    m_listeners.push_back(m_drawerPlay.OnClick([this] { OnPlayButtonClicked(); }));
    m_listeners.push_back(m_drawerDownload.OnClick([this] { OnDownloadButtonClicked(); }));
    const auto profile = screen.Find(ProfilePart);
    profile.Set("Accessible.name", Text("profile_sheet_title").value_or("profile_sheet_title"));
    m_listeners.push_back(profile.OnClick([this] { OnProfileButtonClicked(); }));
    m_listeners.push_back(screen.Find(SettingsPart).OnClick([this] { OnGoToSettings(); }));
    // Clearing first stops the downloads before the slide begins. A drawer closed by scrolling
    // does not pass through here; its rows stay until the next SetAppInfo or OnDestroy clears
    // them.
    m_listeners.push_back(screen.Find(CloseLearnMorePart).OnClick([this] {
        m_screenshots.Clear();
        OnCloseLearnMore();
    }));
    // As with the pointer in Drag, the keys count only while the home is interactable, so the reel
    // does not turn from the start of the drawer's opening until it has closed.
    m_listeners.push_back(m_root.Item().Connect("leftPressed", [this] {
        if (m_drawer.HomeInteractable())
            m_reel.Left();
    }));
    m_listeners.push_back(m_root.Item().Connect("rightPressed", [this] {
        if (m_drawer.HomeInteractable())
            m_reel.Right();
    }));
    // Someone may have installed an app from its store page meanwhile.
    m_listeners.push_back(Application::FocusChanged().Subscribe([this](bool focused) {
        if (focused)
            m_reel.FetchAppAccess();
    }));
    m_learnMoreMenu.SetVisible(false);
    m_root.Focus();
    // The reel's elements appear in this frame, not a frame late.
    m_reel.Step(0, Time::Now());
    ShowElements();
    UpdateButtons();
}

// Both calls drop work that would reach back into a closed screen: the downloads hold rows, and
// the drawer's pending callback holds this controller.
void LaunchpadViewController::OnDestroy()
{
    m_screenshots.Clear();
    m_drawer.KillAnimation();
}

// The order matters. Drag gives the reel its input before the reel steps, and ShowDrawer passes
// the drawer's new alphas to the reel before ShowElements reads the elements. Stepping the drawer
// can also run the callback that starts the screenshots.
void LaunchpadViewController::Update()
{
    const float delta = Time::Delta();
    Drag();
    m_reel.Step(delta, Time::Now());
    m_drawer.Step(delta);
    ShowDrawer();
    ShowElements();
    UpdateButtons();
}

void LaunchpadViewController::Drag()
{
    const float pointerX = Input::PointerPosition().x;
    // A drawer that opens in mid-drag ends the drag here. Since moves and releases count only
    // after a press seen below, a pointer still held when the drawer has closed does not move the
    // reel until it is pressed anew.
    if (!m_drawer.HomeInteractable()) {
        m_dragging = false;
        return;
    }
    if (Input::PointerPressed()) {
        m_dragging = true;
        m_reel.OnDragStart(pointerX, Time::Now());
    } else if (m_dragging && Input::PointerReleased()) {
        m_dragging = false;
        m_reel.OnDragEnd(pointerX, Time::Now());
    } else if (m_dragging && Input::PointerHeld()) {
        m_reel.OnDrag(pointerX);
    }
}

// Runs from ShowElements while there are no rows, and needs a reel that has a current app. The
// rows start without a position, even the one that is shown at once; the same ShowElements call
// then ties that row to the current element.
void LaunchpadViewController::AddElementRows()
{
    const auto& apps = m_reel.Apps();
    const std::size_t shownApp = m_reel.AppIndexAt(m_reel.CurrentApp()->Position());
    // With one app, the neighbour is that app again, beside it.
    const std::size_t count = apps.size() == 1 ? 2 : apps.size();
    for (std::size_t index = 0; index < count; ++index) {
        // Three apps give rows for the apps 0, 1 and 2; a single app gives two rows, both for app
        // 0.
        const std::size_t app = index % apps.size();
        const auto& item = apps[app];
        // The app that the launchpad opens on is painted at once, and the others in the background.
        auto row = m_elements.Append({{"shown", index == shownApp},
                                      {"elementX", 0.0},
                                      {"island", item.island},
                                      {"logo", item.logo},
                                      {"buttonColor", item.learnMoreButtonColor},
                                      {"logoY", 0.0},
                                      {"logoScale", 0.0},
                                      {"alpha", 0.0},
                                      {"learnMoreAlpha", 0.0},
                                      {"learnMoreEnabled", false},
                                      {"appName", item.GetDisplayName()}});
        // The handler keeps the index, not a reference, because later push_back calls may move the
        // rows. It looks for the element at the time of the click, since a row shows different
        // elements over time, and a row that shows none ignores the click.
        auto click = row.Entry().Find<Button>("learnMore").OnClick([this, index] {
            const auto& shown = m_elementRows[index].position;
            for (const auto* candidate : {m_reel.CurrentApp(), m_reel.Neighbour()})
                if (shown && candidate && candidate->Position() == *shown)
                    candidate->OnLearnMoreClicked();
        });
        m_elementRows.push_back({app, std::nullopt, row, std::move(click)});
    }
}

// Ties the reel's live elements, at most the current one and its neighbour, to the rows by reel
// position. It first frees the rows whose element is gone, then finds or claims a row for each
// live element and copies its state there.
void LaunchpadViewController::ShowElements()
{
    if (m_elementRows.empty())
        AddElementRows();
    std::vector<const LaunchpadAppElement*> live;
    for (const auto* element : {m_reel.CurrentApp(), m_reel.Neighbour()})
        if (element)
            live.push_back(element);
    const auto showing = [](const ElementRow& row, const LaunchpadAppElement& element) {
        return row.position == element.Position();
    };
    for (auto& row : m_elementRows) {
        // Freeing comes before claiming, so an app that goes away at one position and comes back
        // at another in the same frame can take its own row again.
        if (!row.position || std::ranges::any_of(live, [&](const auto* element) { return showing(row, *element); }))
            continue;
        row.position.reset();
        row.row.Set("shown", false);
        row.row.Set("learnMoreEnabled", false);
    }
    for (const auto* element : live) {
        auto found = std::ranges::find_if(m_elementRows, [&](const ElementRow& row) { return showing(row, *element); });
        if (found == m_elementRows.end()) {
            // A free row of the element's app, which is there while the element lives.
            found = std::ranges::find_if(m_elementRows, [&](const ElementRow& row) {
                return !row.position && row.app == m_reel.AppIndexAt(element->Position());
            });
            // The result is used unchecked, so a free row of the app must exist. That is why a
            // single app has two rows: its current element and its neighbour can be live together.
            found->position = element->Position();
            // The place is written once, when the row is claimed. From then on reelX below carries
            // the movement, and the row itself stays put.
            found->row.Set("elementX", static_cast<double>(element->X()));
            found->row.Set("shown", true);
        }
        const auto& row = found->row;
        row.Set("logoY", static_cast<double>(element->LogoY()));
        row.Set("logoScale", static_cast<double>(element->LogoScale()));
        row.Set("alpha", static_cast<double>(element->Alpha()));
        row.Set("learnMoreAlpha", static_cast<double>(element->LearnMoreAlpha()));
        // The element and the drawer must both allow the click, so the button is dead while the
        // drawer is out even if the element would accept it.
        row.Set("learnMoreEnabled", element->LearnMoreInteractable() && m_drawer.HomeInteractable());
    }
    m_root.Set("reelX", static_cast<double>(m_reel.ReelX()));
    m_root.Set("launchAlpha", static_cast<double>(m_reel.LaunchButtonAlpha()));
}

// Stores the closest app's identifier for the click handlers and shows exactly one of the two
// buttons for it. It runs every frame, so a change in the reel's app states shows without further
// notice.
void LaunchpadViewController::UpdateButtons()
{
    const auto& closest = m_reel.GetClosestApp();
    m_closestAppBundleId = closest.CurrentPlatformUri();
    // The running app counts as installed without asking the reel. The test is for a prefix, not
    // equality: with the identifier "com.example.app", the address "com.example.app.extra" matches
    // too.
    const bool installed =
        closest.CurrentPlatformUri().starts_with(Application::Identifier()) || m_reel.GetAppState(m_closestAppBundleId);
    m_download.SetVisible(!installed);
    m_play.SetVisible(installed);
}

// Copies the drawer's state to the controls and settles who owns contentY. The drawer writes it
// while it moves; once it is open, the reader scrolls and the position is read back from the
// control.
void LaunchpadViewController::ShowDrawer()
{
    m_learnMoreMenu.SetVisible(m_drawer.MenuActive());
    m_drawerScroll.SetVisible(m_drawer.MenuActive());
    m_home.SetInteractable(m_drawer.HomeInteractable());
    m_learnMoreButtons.SetInteractable(m_drawer.LearnMoreButtonsInteractable());
    m_drawerScroll.Set("interactive", m_drawer.VerticalScrolling());
    const auto unit = m_root.GetNumber("drawerUnit");
    if (m_drawer.Animating() || !m_drawer.AnimationFinished()) {
        // An opening stopped by KillAnimation is neither animating nor finished, but its menu is
        // still active, so the content is held where it stopped. With the drawer closed, contentY
        // is left alone.
        if (m_drawer.MenuActive() || m_drawer.Animating())
            m_drawerScroll.Set("contentY", m_drawer.Position() * unit);
    } else {
        // drawerUnit converts between the drawer's units and the control's: with a unit of 2, a
        // contentY of 200 is position 100. m_lastScroll comes from the same expression, so the
        // exact comparison holds while nothing has moved.
        const auto scrolled = static_cast<float>(m_drawerScroll.GetNumber("contentY") / unit);
        if (scrolled != m_lastScroll) {
            const auto range = m_drawerScroll.GetNumber("contentHeight") - m_drawerScroll.GetNumber("height");
            // The result is 1 at the top and 0 at the bottom. Content 1000 high in a view of 600
            // has a range of 400, so a contentY of 40 gives 0.9 and closes the drawer, while 100
            // gives 0.75 and does not. Content that fits the view counts as being at the top.
            const auto normalised = range > 0 ? 1 - m_drawerScroll.GetNumber("contentY") / range : 1.0;
            m_drawer.OnScrolled(scrolled, static_cast<float>(normalised), Time::Delta());
        }
    }
    // Noted in the animated frames too, or the drawer's own movement would pass for scrolling by
    // the reader once the animation has ended.
    m_lastScroll = static_cast<float>(m_drawerScroll.GetNumber("contentY") / unit);
    if (m_drawer.MenuActive() || m_drawer.Animating()) {
        m_root.Set("homeAlpha", static_cast<double>(m_drawer.HomeAlpha()));
        m_root.Set("learnMoreAlpha", static_cast<double>(m_drawer.LearnMoreButtonAlpha()));
        // While the drawer is out, the reel's buttons fade along with the home's; ShowElements,
        // which runs later in the frame, brings these values to the screen.
        m_reel.SetLaunchButtonAlpha(m_drawer.HomeAlpha());
        m_reel.SetButtonAlpha(m_drawer.HomeAlpha());
    } else {
        m_root.Set("homeAlpha", 1.0);
        m_root.Set("learnMoreAlpha", 0.0);
    }
}

// Accepts the identifier of either platform, whichever one the app is running on. An unknown one
// is logged and nothing opens. Download comes here as well, so the choice between app and store
// page is left to OpenApp.
void LaunchpadViewController::Play(const std::string& bundleId)
{
    const auto found = std::ranges::find_if(m_appItems, [&](const LaunchpadAppItem& app) {
        return app.iOSBundleId == bundleId || app.androidPackageName == bundleId;
    });
    if (found == m_appItems.end()) {
        Log::Error("Failed to Open or Find app with bundleId " + bundleId);
        return;
    }
    AppSwitch::OpenApp(Manager(), *found, [this] { OnThisAppButtonClicked(); }, false);
}

void LaunchpadViewController::OnThisAppButtonClicked()
{
    (void)Manager().GoToGame(true);
}

// Serves the reel's button and the drawer's alike. The drawer's acts on the app it describes
// because the reel takes no drag or key while the drawer is out.
void LaunchpadViewController::OnPlayButtonClicked()
{
    Play(m_closestAppBundleId);
}

void LaunchpadViewController::OnDownloadButtonClicked()
{
    Download(m_closestAppBundleId);
}

void LaunchpadViewController::OnProfileButtonClicked()
{
    m_profileSelected.Raise();
    // Stops a moving drawer where it is and discards its callback, so screenshots that were
    // waiting for the drawer to open are not fetched.
    m_drawer.KillAnimation();
    // The task of the last sheet is kept to tell whether it is still open; a second press
    // meanwhile opens no second sheet.
    if (!m_sheet || m_sheet->IsDone())
        m_sheet = ProfileSheetBehaviour::Open();
}

void LaunchpadViewController::OnGoToSettings()
{
    Manager().GoToSettings(static_cast<int>(SettingsPageController::Origin::Launchpad));
}

// The argument is unused: the drawer describes the reel's closest app, the same one that its play
// and download buttons act on.
void LaunchpadViewController::OnLearnMoreClicked(const std::string& /*bundleId*/)
{
    const auto& app = m_reel.GetClosestApp();
    const bool installed =
        app.CurrentPlatformUri().starts_with(Application::Identifier()) || m_reel.GetAppState(m_closestAppBundleId);
    m_drawer.KillAnimation();
    SetAppInfo(app, installed);
    // The callback holds its own copy of the app, so it does not depend on the reel's data by the
    // time it runs. Waiting for the end of the slide means that a drawer closed halfway fetches
    // nothing, as Close discards the callback.
    m_drawer.Open(Time::Delta(), [this, app] { m_screenshots.SpawnScreenshots(app.screenshotIds); });
    ShowDrawer();
}

void LaunchpadViewController::OnCloseLearnMore()
{
    m_drawer.Close(Time::Delta());
    ShowDrawer();
}

void LaunchpadViewController::SetAppInfo(const LaunchpadAppItem& app, bool installed)
{
    m_drawerDownload.SetVisible(!installed);
    m_drawerPlay.SetVisible(installed);
    m_appIcon.Set("path", app.appIcon);
    m_title.SetValue(Text(app.TextKey("app_name")).value_or(app.GetDisplayName()));
    m_age.SetValue(Text("launchpad_menu_age", {app.ageSpan}).value_or(app.ageSpan));
    m_body.SetValue(Text(app.TextKey("app_description")).value_or(""));
    const auto author = Text(app.TextKey("app_quote_author"));
    const auto quote = Text(app.TextKey("app_quote_text"));
    // An app without a quote keeps "." in the table.
    const bool hasQuote = author && quote && *author != "." && *quote != ".";
    // A missing key is logged, while a "." passes silently; the quote is hidden in both cases.
    if (!author || !quote)
        Log::Warning("No quote in the family texts for " + app.iOSBundleId);
    m_quote.SetVisible(hasQuote);
    m_quoteAuthor.SetValue(author.value_or(""));
    m_quoteBody.SetValue(quote.value_or(""));
    // The last app's pictures have to go now, because the new ones are not added until the slide
    // is over.
    m_screenshots.Clear();
    m_screenshots.Parent().SetVisible(!app.screenshotIds.empty());
    m_drawerScroll.Set("contentY", 0.0);
}

// The ControlScreen is added first because the controller's constructor looks up its parts there.
SceneDefinition LaunchpadDefinition()
{
    return {.name = SceneNames::Launchpad,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject(ObjectName);
                    const auto& screen = object.AddComponent<ControlScreen>(LaunchpadViewController::Screen);
                    object.AddComponent<LaunchpadViewController>(screen);
                },
            .fadesIn = false};
}

} // namespace Family::Launchpad
