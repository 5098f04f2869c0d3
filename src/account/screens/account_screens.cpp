/*
 * Puts together the login scene and the main menu scene. For each part of a scene it creates an
 * object, attaches a screen, looks up the screen's named parts and hands them to views, which
 * controllers then drive. The scene's container supplies the services: Resolve marks those a
 * builder needs, TryResolve those whose absence leaves a button, menu or dialog out. Both scenes
 * share the scenery, the teacher keypad and the status menus. Views, dialogs and the keypad are
 * built before the controllers and flows that take references to them, so the order within a
 * builder matters.
 */
#include "account/screens/account_screens.h"

#include "account/analytics/account_analytics.h"
#include "account/app/account_scenes.h"
#include "account/appversion/app_update_notifier.h"
#include "account/screens/button_punch_scale.h"
#include "account/screens/diagnostics_command.h"
#include "account/screens/exception_thrower.h"
#include "account/screens/legal_pager.h"
#include "account/screens/login_flow.h"
#include "account/screens/onboarding_menus.h"
#include "account/screens/profile_view_refreshers.h"
#include "account/screens/scene_customization.h"
#include "account/screens/screen_parts.h"
#include "account/screens/status_dialogs.h"
#include "account/screens/status_menu.h"
#include "account/screens/teacher_access.h"
#include "account/screens/teacher_login.h"
#include "account/signin/backend_settings.h"
#include "engine/application.h"
#include "engine/io/http.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/wake_after_first_frame.h"
#include "foundation/analytics/debug_log_analytics.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/transitions/transitioner_manager.h"
#include "foundation/views/view_handlers.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/locales/locale_manager.h"
#include "localisation/localizers/localizer_manager.h"
#include "localisation/localizers/screen_localizer.h"

#include <array>
#include <filesystem>

namespace Account::Login::Screens {

using namespace Engine;
using namespace Parts;
using Glimmerax::AccountServices::UserDialog::UserDialogManager;
using Glimmerax::Views::Spinners::SpinnerView;

namespace {

constexpr const char* SwitchSound = "Sons/click_sound";
constexpr const char* StartSound = "Sons/SndEff_A_SnapDetected_star_sound";

/// Analytics where the host binds none: the log.
Glimmerax::Analytics::IAnalytics& AnalyticsOf(const Scene& scene)
{
    // One instance serves every scene without a binding. Being static, it is made at the first
    // call and outlives the scenes, so components may keep the returned reference.
    static Glimmerax::Analytics::DebugLogAnalytics fallback;
    auto* bound = scene.GetContainer().TryResolve<Glimmerax::Analytics::IAnalytics>();
    return bound ? *bound : fallback;
}

/// A screen of the scene on an object of its own, its texts in the current language. One hidden until a tap opens it
/// is loaded only then, so that the scene's first frame makes only what it shows.
const ControlScreen& AddScreen(Scene& scene, SceneObject& object, std::string_view screen,
                               ScreenLoading loading = ScreenLoading::AtOnce)
{
    // The screen belongs to the object as a component. Builders keep the reference just long
    // enough to look up parts, mostly before a hidden screen has ever been shown.
    const auto& control = object.AddComponent<ControlScreen>(screen, loading);
    // Localisation is optional: with no localizer manager bound, the screen is returned without
    // being localised.
    if (auto* localizers = scene.GetContainer().TryResolve<Yarv::Glocalization::LocalizerManager>())
        Yarv::Glocalization::LocalizeScreen(control, *localizers);
    return control;
}

/// The scene's dialogs, which the services of its context show theirs in too.
UserDialogManager& CreateDialogs(Scene& scene, SceneObject& parent)
{
    // The dialogs become a component of the parent's side of the scene, and the container is then
    // given a reference to this same instance. This must run before anything that takes the
    // dialogs, which is why builders call it ahead of their controllers.
    auto& dialogs = UserDialogManager::Create(parent);
    scene.GetContainer().BindReference<Glimmerax::AccountServices::UserDialog::IUserDialogManager>(dialogs);
    // Deep links to the diagnostics report are wired up just where the host binds a reporter. They
    // ask their questions through the dialogs created above.
    if (auto* reporter = scene.GetContainer().TryResolve<Diagnostics::DiagnosticsReporterViewController>())
        parent.AddComponent<Diagnostics::DiagnosticsReporterDeepLinker>(*reporter, dialogs);
    return dialogs;
}

/// The address of a file, each part of its path percent-encoded.
std::string FileAddress(const std::filesystem::path& file)
{
    std::string address = "file://";
    for (const auto& part : std::filesystem::absolute(file).relative_path())
        address += "/" + PercentEncode(part.string());
    return address;
}

/// One of the program's own legal pages, in the language of the screens where it has one and in English otherwise;
/// nothing when the program's files hold none.
std::string BundledLegalPage(const Scene& scene, std::string_view page)
{
    // Cultures are tried in order and the first with a file wins. With fr-FR on screen the French
    // page is looked for first and en-US second; with en-US on screen the same file is merely
    // tried twice.
    std::vector<std::string> cultures;
    const auto* locales = scene.GetContainer().TryResolve<Yarv::Glocalization::LocaleManager>();
    if (locales && locales->CurrentLocaleUI())
        cultures.push_back(locales->CurrentLocaleUI()->CultureName());
    cultures.emplace_back("en-US");
    for (const auto& culture : cultures) {
        const auto file = Resources::FileOf("Legal/" + culture + "/" + std::string{page}, ".html");
        // The overload with an error code does not throw when the file cannot be examined. Such a
        // page counts as not there, and the loop goes on to the next culture.
        std::error_code ignored;
        if (file && std::filesystem::is_regular_file(*file, ignored))
            return FileAddress(*file);
    }
    // BuildScenery reads the empty address as a page that does not exist and hides its link.
    return {};
}

// Builds what both scenes have in common: title, legal links, update notice and added decorations.
// The pages come by value because the gaps in them are filled in here. The screen is returned so
// that the caller can reach the title, which lies on the scenery and not on the menus.
const ControlScreen& BuildScenery(Scene& scene, LegalPages legalPages)
{
    // The scene's own addresses first, then those of the program's settings, then the program's own pages.
    if (const auto* configured = scene.GetContainer().TryResolve<LegalPages>()) {
        // The two addresses are filled in independently. A scene that brings a privacy address but
        // no terms address keeps its own privacy page and takes the terms from the settings.
        if (legalPages.privacyPolicyUrl.empty())
            legalPages.privacyPolicyUrl = configured->privacyPolicyUrl;
        if (legalPages.termsAndConditionsUrl.empty())
            legalPages.termsAndConditionsUrl = configured->termsAndConditionsUrl;
    }
    // By now both the scene and the settings have had their turn, so a bundled page never replaces
    // a configured address.
    if (legalPages.privacyPolicyUrl.empty())
        legalPages.privacyPolicyUrl = BundledLegalPage(scene, "privacy-policy");
    if (legalPages.termsAndConditionsUrl.empty())
        legalPages.termsAndConditionsUrl = BundledLegalPage(scene, "terms-and-conditions");
    auto& object = scene.CreateObject("Scenery");
    const auto& screen = AddScreen(scene, object, SceneryScreen);
    const auto privacy = screen.Find(PrivacyPolicyPart);
    const auto terms = screen.Find(TermsPart);
    // A link is offered just where one of the three sources gave an address. Visibility and the
    // controller below use the same final values, so they cannot disagree.
    privacy.SetVisible(!legalPages.privacyPolicyUrl.empty());
    terms.SetVisible(!legalPages.termsAndConditionsUrl.empty());
    object.AddComponent<TermsAndPrivacyController>(privacy, terms, legalPages.privacyPolicyUrl,
                                                   legalPages.termsAndConditionsUrl);
    auto& notifier = object.CreateChild("AppUpdateNotifier")
                         .AddComponent<UpdateNotifier::AppUpdateNotifierView>(screen.Find(UpdateNotifierPart),
                                                                              screen.Find(UpdateNotifierAnimatorPart));
    // Bound after its creation, so that whatever resolves the notifier view from this scene's
    // container gets the one on this scenery.
    scene.GetContainer().BindReference<UpdateNotifier::IAppUpdateNotifierView>(notifier);
    // Each element names the button, its group and the part itself. Both links are listed even
    // when they are hidden.
    object.AddComponent<Analytics::NavigationAnalyticsController>(
        AnalyticsOf(scene), scene.Name(),
        std::vector<Analytics::NavigationElement>{{std::string{PrivacyPolicyPart.name}, "Legal", privacy},
                                                  {std::string{TermsPart.name}, "Legal", terms}});
    auto& thrower = object.CreateChild("ExceptionThrower").AddComponent<Account::Utilities::ExceptionThrower>();
    object.AddComponent<Account::Utilities::ExceptionThrowerController>(screen.Find(TitlePart), thrower);
    // What installers add to the scene lies on its background, which spans the whole screen.
    using namespace Customization;
    // The container does not know about screens, so it gets a function that puts one on an object
    // by its path. The function holds the scene by reference and must not be called once the scene
    // is gone. Screens added this way load at once, since AddScreen is left at its default.
    object.AddComponent<SceneCustomizationContainer>(
        [&scene](SceneObject& element, const std::string& path) { AddScreen(scene, element, path); },
        scene.GetContainer().ResolveAll<ISceneCustomElement>(),
        std::vector<SceneCustomizationContainer::SceneCustomContainer>{{&object, Anchor::MiddleCenter}});
    return screen;
}

// The fallback is passed twice: to the manager, and again for when the manager returns no value at
// all. The caller thus gets a text in either case, provided the fallback is not null.
std::string Lookup(const char* key, const char* fallback)
{
    return Glimmerax::AccountServices::LegacyLocalizationManager::GetWithFallback(key, fallback).value_or(fallback);
}

/// Runs a flow that the container would start and end, from the first frame of the scene to its end.
template <class Flow>
class FlowKeeper : public Component {
public:
    // Takes over ownership of the flow, which must not be null, since Start and OnDestroy use it
    // without a test. Any type with Initialize and Dispose will do.
    explicit FlowKeeper(std::unique_ptr<Flow> flow) : m_flow(std::move(flow)) {}

private:
    // The flow begins at Start and not when it is constructed, so the rest of the scene can still
    // be built after the keeper is added.
    void Start() override { m_flow->Initialize(); }
    // Dispose runs while the flow still exists; its memory is freed later, with the component.
    void OnDestroy() override { m_flow->Dispose(); }

    std::unique_ptr<Flow> m_flow;
};

/// Opens the profile management screen from the main menu.
class ProfileManagementLink : public Component {
public:
    // The transitioner is held by reference and has to outlive this component. The click is not
    // subscribed to until Start.
    ProfileManagementLink(Button button, Glimmerax::Transitions::ITransitionerManager& transitioner)
        : m_button(std::move(button)), m_transitioner(transitioner)
    {}

private:
    void Start() override
    {
        m_click = m_button.OnClick([this] { Open(); });
    }
    Task<> Open()
    {
        // Dropping the subscription first makes the button work once. A second tap while the
        // transition is still running would otherwise start another load of the same scene.
        m_click.Dispose();
        // The load is handed over as work for the transition to run, so the change of scene
        // happens between its intro and its outro and not before them.
        co_await m_transitioner.Transition(
            [](CancellationToken) -> Task<> {
                // The loader comes from the application's services and not from this scene's
                // container. The function captures nothing, so it does not touch this component
                // while the scene around it is being replaced.
                co_await Application::Services()
                    .Resolve<Glimmerax::SceneContexts::ISceneContextLoader>()
                    .LoadSceneAsync(SceneNames::ProfileManagement, LoadSceneMode::Single,
                                    Glimmerax::SceneContexts::SceneContextRelationship::None);
            },
            {}, {.intro = true, .outro = true});
    }

    Button m_button;
    Glimmerax::Transitions::ITransitionerManager& m_transitioner;
    Subscription m_click;
};

/// Keeps a subscription for as long as its object lives.
class SubscriptionKeeper : public Component {
public:
    explicit SubscriptionKeeper(Subscription subscription) : m_subscription(std::move(subscription)) {}

private:
    // Replacing the subscription by an empty one ends it as the object is destroyed, without
    // waiting for the component's own destructor. A handler that refers to a view on the same
    // object relies on this.
    void OnDestroy() override { m_subscription = {}; }

    Subscription m_subscription;
};

/// The installers that the host and its login mode give the scene: which flow it plays, among others.
void InstallLoginScene(Container& container)
{
    // Two things may be missing: the login mode itself, and the start controller inside it. Where
    // both are there, the controller's bindings go in first, so the scene installer below works on
    // a container that already holds them.
    if (const auto* mode = container.TryResolve<LoginAccessMode>(); mode && mode->defaultStartSceneController)
        mode->defaultStartSceneController->InstallBindings(container);
    LoginAccessSceneInstaller::Install(container, SceneNames::LoginAccess);
}

// The login for the teacher-only flow. The view sits on an object of its own and the flow on the
// menus object, which also carries the dialogs and the spinner that the flow uses.
void BuildTeacherLogin(Scene& scene, SceneObject& menus, SpinnerView& spinner,
                       Glimmerax::AccountServices::UserDialog::IUserDialogManager& dialogs)
{
    auto& container = scene.GetContainer();
    auto& object = scene.CreateObject("TeacherLogin");
    const auto& screen = AddScreen(scene, object, TeacherLoginScreen, ScreenLoading::WhenShown);
    auto& view = object.AddComponent<LoginAccessTeacherMenuView>(
        LoginAccessTeacherMenuView::Parts{.loginButton = screen.Find(TeacherLoginPart),
                                          .cancelButton = screen.Find(TeacherCancelPart),
                                          .spinner = screen.Find(SpinnerPart)});
    // The view must be hidden before its first frame; the flow controller created below is what
    // brings it up.
    view.invisibleOnStart = true;
    // There are two spinners here: this one animates the part inside the login screen, while the
    // one passed in belongs to the menus object and goes to the flow.
    object.CreateChild("Dots").AddComponent<Glimmerax::Views::Spinners::Spinner>(screen.Find(SpinnerPart));
    menus.AddComponent<FlowKeeper<Controllers::ScreenTeacherFlowController>>(
        std::make_unique<Controllers::ScreenTeacherFlowController>(
            container.Resolve<IUserPlaySessionManager>(), container.Resolve<LoginAccess::ILoginAccessController>(),
            view, dialogs, spinner));
}

// Declared ahead because BuildLoginScene calls it before its definition.
TeacherAccess::TeacherModeViewController* BuildTeacherAccess(Scene& scene);

/// The menus that set up a newly signed-in user, and the views of them that show the current profile.
struct SetUpMenus {
    // The pointers do not own anything; the components belong to their scene objects.
    // BuildSetUpMenus sets all five together, or leaves all five null when the host binds no group
    // service.
    JoinClassMenuController* joinClass = nullptr;
    AvatarSelectionMenuController* avatarSelection = nullptr;
    UnconventionalOnboardingMenuController* onboarding = nullptr;
    Views::IProfileView* avatarView = nullptr;
    Views::IProfileView* onboardingView = nullptr;
};

// Builds three hidden menus in turn: class code, avatar choice and onboarding. Each view lives on
// its own object, whereas the three controllers all go on the menus object. The returned pointers
// let the login flow run the controllers and the refreshers fill the views.
SetUpMenus BuildSetUpMenus(Scene& scene, SceneObject& menus,
                           Glimmerax::AccountServices::UserDialog::IUserDialogManager& dialogs)
{
    auto& container = scene.GetContainer();
    auto& analytics = AnalyticsOf(scene);
    // The group service decides on the whole set. Without it the function returns before it has
    // created a single object, so no half-built menu remains in the scene.
    auto* groups = container.TryResolve<Backend::IGroupService>();
    if (!groups)
        return {};
    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto& avatars = container.Resolve<Profiles::ProfileAvatarBundle>();
    SetUpMenus setUp;

    auto& codeObject = scene.CreateObject("ClassCodeMenu");
    const auto& code = AddScreen(scene, codeObject, ClassCodeMenuScreen, ScreenLoading::WhenShown);
    // The class code menu here and the teacher keypad are the two hidden screens handed to
    // WakeAfterFirstFrame. Both also appear in the screen lists of the scene definitions, so a
    // change to one place calls for a look at the other.
    WakeAfterFirstFrame::Of(scene).Add(codeObject, code);
    // The input is a view of its own below the menu and is given the expected code length. The
    // menu view then takes it by reference, so it has to be created first.
    auto& input = codeObject.CreateChild("Code").AddComponent<Scripts::CodeInputView>(
        Scripts::CodeInputView::Parts{.cells = code.Find(CellsPart),
                                      .codeInput = code.Find(CodeInputPart),
                                      .focusArea = code.Find(FocusAreaPart),
                                      .validateButton = code.Find(ValidatePart),
                                      .spinner = code.Find(SpinnerPart)},
        ClassCodeSize);
    auto& codeView = codeObject.AddComponent<JoinClassMenuView>(code.Find(OverlayPart), input);
    codeView.invisibleOnStart = true;
    // The controller gets the same dialogs as the rest of the scene, so questions about joining a
    // class appear through the one shared manager.
    setUp.joinClass = &menus.AddComponent<JoinClassMenuController>(
        analytics, codeView,
        JoinClassMenuController::Services{.groupService = *groups,
                                          .profileManager = profiles,
                                          .userDialog = dialogs,
                                          .userTypeManager = container.Resolve<IUserTypeManager>()});

    auto& avatarObject = scene.CreateObject("AvatarSelection");
    const auto& avatar = AddScreen(scene, avatarObject, AvatarSelectionScreen, ScreenLoading::WhenShown);
    // The avatar picker is nested inside the profile editor, and the editor inside the menu view.
    // They are therefore created from the inside out, each taking a reference to the one before.
    auto& avatarEditor = avatarObject.CreateChild("Avatar").AddComponent<Views::ProfileAvatarEditorView>(
        Views::ProfileAvatarEditorView::Parts{
            .next = avatar.Find(NextPart), .previous = avatar.Find(PreviousPart), .avatar = avatar.Find(AvatarPart)},
        avatars, Resources::LoadSound(SwitchSound));
    // Each arrow gets a child object named after its part, because every punch effect is a
    // separate component tied to one button.
    for (const auto& arrow : {NextPart, PreviousPart})
        avatarObject.CreateChild(std::string{arrow.name}).AddComponent<ButtonPunchScale>(avatar.Find(arrow));
    auto& editor = avatarObject.CreateChild("Editor").AddComponent<Views::ProfileEditorView>(
        Views::ProfileEditorView::Parts{.nameInput = avatar.Find(NamePart),
                                        .validateButton = avatar.Find(ValidatePart),
                                        .spinner = avatar.Find(SpinnerPart)},
        avatarEditor);
    // A pupil's name comes from the class: the menu shows it and takes only the avatar.
    editor.SetNameInputEnabled(false);
    auto& avatarView = avatarObject.AddComponent<AvatarSelectionMenuView>(
        avatar.Find(WelcomePart), editor, container.Resolve<Yarv::Glocalization::LocaleManager>());
    avatarView.invisibleOnStart = true;
    // This controller takes no dialogs and no group service: it works with the view, the profiles
    // and the bundle of avatars.
    setUp.avatarSelection =
        &menus.AddComponent<AvatarSelectionMenuController>(analytics, avatarView, profiles, avatars);
    setUp.avatarView = &avatarView;

    // Backend settings are optional. Without them the onboarding controller is created all the
    // same and is given an empty host.
    const auto* backend = container.TryResolve<BackendSettings>();
    auto& onboardingObject = scene.CreateObject("Onboarding");
    const auto& onboarding = AddScreen(scene, onboardingObject, OnboardingScreen, ScreenLoading::WhenShown);
    auto& onboardingView = onboardingObject.AddComponent<UnconventionalOnboardingMenuView>(
        UnconventionalOnboardingMenuView::Parts{.onboardingMessage = onboarding.Find(MessagePart),
                                                .goToGlimmeraxAccountButton = onboarding.Find(GoToAccountPart),
                                                .spinner = onboarding.Find(SpinnerPart),
                                                .tumbixAnimator = onboarding.Find(AnimatorPart)});
    onboardingView.invisibleOnStart = true;
    // The onboarding is the last of the set. Its view goes into a separate field because the
    // caller refreshes it from the signed-in user and not from the current profile, as it does
    // with the avatar view.
    setUp.onboarding = &menus.AddComponent<UnconventionalOnboardingMenuController>(
        analytics, onboardingView, backend ? backend->host : std::string{}, dialogs, *groups);
    setUp.onboardingView = &onboardingView;
    return setUp;
}
StatusMenu::Views::LoginAccessSimpleDialogView&
AddSimpleDialog(Scene& scene, const std::string& name, StatusMenu::Views::LoginAccessSimpleDialogView::Texts texts);
/// Whether the user block brings a teacher-mode toggle of its own, for a scene whose screens have none.
enum class BlockToggle { None, TeacherMode };
// The default for the toggle stands here and not at the definition, since C++ does not allow a
// default argument to be given twice. BuildMainMenu relies on it: its own screen already has a
// teacher-mode button, so the user block brings none.
void BuildStatusMenus(Scene& scene, TeacherAccess::TeacherModeViewController& teacherAccess, UserDialogManager& dialogs,
                      BlockToggle toggle = BlockToggle::None);

// Builds scenery and title for every login flow, then splits. The teacher-only flow gets a single
// login menu; the other gets user type, welcome, set-up menus and a flow controller that links
// them, followed by the status menus where teacher access is bound.
void BuildLoginScene(Scene& scene, const LegalPages& legalPages)
{
    auto& container = scene.GetContainer();
    auto& analytics = AnalyticsOf(scene);
    const auto& scenery = BuildScenery(scene, legalPages);
    const auto* menuSettings = container.TryResolve<MainMenuController::Settings>();
    scene.CreateObject("Title").AddComponent<TitleLocalizer>(menuSettings ? *menuSettings : MainMenuSettings{},
                                                             scenery.Find(TitlePart));
    // A host that binds no LoginFlow goes on to the full login below. TeacherOnly stops here, so
    // it has no user type menu, no profile refreshers, no keypad and no status menus.
    if (const auto* flow = container.TryResolve<LoginFlow>(); flow && *flow == LoginFlow::TeacherOnly) {
        auto& menus = scene.CreateObject("Menus");
        auto& dialogs = CreateDialogs(scene, menus);
        BuildTeacherLogin(scene, menus, SpinnerView::Create(menus), dialogs);
        return;
    }

    auto& selectionObject = scene.CreateObject("UserTypeSelection");
    const auto& selection = AddScreen(scene, selectionObject, UserTypeSelectionScreen, ScreenLoading::WhenShown);
    auto& selectionView = selectionObject.AddComponent<UserTypeSelectionMenuView>(
        UserTypeSelectionMenuView::Parts{.student = selection.Find(StudentPart),
                                         .teacher = selection.Find(TeacherPart),
                                         .parent = selection.Find(ParentPart),
                                         .overlay = selection.Find(OverlayPart),
                                         .spinner = selection.Find(SpinnerPart)});
    selectionView.invisibleOnStart = true;
    // The three labels are passed to one scaler as a group, not to a scaler each, so that it can
    // treat their sizes together.
    selectionObject.AddComponent<UITextCoordinatedScaler>(std::vector<BestFitText>{
        selection.Find(StudentLabelPart), selection.Find(TeacherLabelPart), selection.Find(ParentLabelPart)});
    selectionObject.AddComponent<Analytics::NavigationAnalyticsController>(
        analytics, scene.Name(),
        std::vector<Analytics::NavigationElement>{
            {std::string{StudentPart.name}, "UserType", selection.Find(StudentPart)},
            {std::string{TeacherPart.name}, "UserType", selection.Find(TeacherPart)},
            {std::string{ParentPart.name}, "UserType", selection.Find(ParentPart)}});
    selectionObject.CreateChild("Dots").AddComponent<Glimmerax::Views::Spinners::Spinner>(selection.Find(SpinnerPart));

    auto& welcomeObject = scene.CreateObject("WelcomeBack");
    const auto& welcome = AddScreen(scene, welcomeObject, WelcomeBackScreen, ScreenLoading::WhenShown);
    // The avatar view takes the launch button here, since tapping it is how a returning pupil goes
    // on. The main menu passes no button, because its selector holds the launch part itself.
    auto& avatarView = welcomeObject.CreateChild("Avatar").AddComponent<Views::ProfileAvatarView>(
        welcome.Find(AvatarPart), welcome.Find(LaunchPart));
    auto& welcomeView = welcomeObject.AddComponent<WelcomeBackMenuView>(
        WelcomeBackMenuView::Parts{.welcomeBackMessage = welcome.Find(MessagePart),
                                   .wrongUserButton = welcome.Find(WrongUserPart)},
        avatarView, container.Resolve<Yarv::Glocalization::LocaleManager>());
    welcomeView.invisibleOnStart = true;

    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto& avatars = container.Resolve<Profiles::ProfileAvatarBundle>();
    auto& menus = scene.CreateObject("Menus");
    // The dialogs and the spinner come before the set-up menus and the flow, which keep references
    // to them.
    auto& dialogs = CreateDialogs(scene, menus);
    auto& spinner = SpinnerView::Create(menus);
    const auto setUp = BuildSetUpMenus(scene, menus, dialogs);
    // The settings are copied into a local value, with defaults where none are bound, so the code
    // below can read them without testing for null.
    const auto* web = container.TryResolve<TeacherWebSettings>();
    const TeacherWebSettings teacherWeb = web ? *web : TeacherWebSettings{};
    // The dialog is made ahead of the user type controller, whose callback opens it. The update
    // answer gets its text key just where the settings name an app catalogue to go to.
    auto& outdatedView = AddSimpleDialog(scene, "OutdatedAppDialog",
                                         {.titleKey = "Account.Outdated.Title",
                                          .messageKey = "Account.Outdated.Message",
                                          .yesKey = teacherWeb.appCatalog.empty() ? "" : "Account.Outdated.Update",
                                          .noKey = "Glimmerax.Ok"});
    // May be null where the host asks for no code. The pointer is passed on as it is to the
    // outdated-app dialog, and it decides at the end whether this scene gets status menus.
    auto* teacherAccess = BuildTeacherAccess(scene);
    auto& outdated = outdatedView.Object().AddComponent<StatusMenu::Controllers::OutdatedAppDialogController>(
        outdatedView, container.Resolve<TeacherMode>(), teacherAccess, teacherWeb);
    // The callback holds the dialog controller by reference. Both are components of this scene,
    // and the controller leaves the decision when to show the dialog to its own logic.
    auto& selectionController = menus.AddComponent<UserTypeSelectionMenuController>(
        analytics, selectionView, container.Resolve<IUserTypeManager>(),
        container.Resolve<Glimmerax::AccountServices::AppVersion::AppVersionManager>(),
        [&outdated] { outdated.DisplayDialog(); });
    auto& welcomeController = menus.AddComponent<WelcomeBackMenuController>(analytics, welcomeView);

    // This refresher keeps the default for what it follows. The main menu and the status menus ask
    // for the selected profile instead, so the three are not interchangeable.
    auto refresher = std::make_shared<Views::CurrentProfileViewRefresher>(
        profiles, avatars, std::vector<Views::IProfileView*>{&welcomeView, setUp.avatarView});
    menus.AddComponent<Views::ProfileViewRefresherKeeper>(refresher);
    // The onboarding greets the grown-up who signed in, who has no profile of their own.
    menus.AddComponent<Views::ProfileViewRefresherKeeper>(
        std::make_shared<Views::ProfileUserViewRefresher>(container.Resolve<LoginAccess::ILoginAccessController>(),
                                                          std::vector<Views::IProfileView*>{setUp.onboardingView}));

    auto& loginAccess = container.Resolve<LoginAccess::ILoginAccessController>();
    // The flow comes after all its menus because it takes the controllers by reference or pointer.
    // The profile list cleaner is the one service that may be missing, hence the pointer from
    // TryResolve. The flow does nothing until the keeper starts it.
    menus.AddComponent<FlowKeeper<Controllers::TeacherStudentLoginFlowController>>(
        std::make_unique<Controllers::TeacherStudentLoginFlowController>(
            Controllers::TeacherStudentLoginFlowController::Services{
                .localeManager = container.Resolve<Yarv::Glocalization::LocaleManager>(),
                .spinnerView = spinner,
                .userPlaySessionManager = container.Resolve<IUserPlaySessionManager>(),
                .profileManager = profiles,
                .loginAccess = loginAccess,
                .loginAccessForceLogout = container.Resolve<ILoginAccessForceLogoutController>(),
                .userTypeManager = container.Resolve<IUserTypeManager>(),
                .userDialog = dialogs,
                .groupService = container.Resolve<Backend::IGroupService>(),
                .profileAvatarBundle = avatars,
                .analytics = analytics,
                .profileListCleaner = container.TryResolve<ProfileListCleaner>()},
            Controllers::TeacherStudentLoginFlowController::Menus{.userTypeSelection = selectionController,
                                                                  .welcomeBack = welcomeController,
                                                                  .joinClass = setUp.joinClass,
                                                                  .avatarSelection = setUp.avatarSelection,
                                                                  .onboarding = setUp.onboarding}));
    // A pupil who is set up or welcomed back here reaches the status menu as everywhere else.
    if (teacherAccess)
        BuildStatusMenus(scene, *teacherAccess, dialogs, BlockToggle::TeacherMode);
}

/// The scene's keypad for the teacher code, hidden until a request shows it; none where the host asks for no code.
TeacherAccess::TeacherModeViewController* BuildTeacherAccess(Scene& scene)
{
    auto& container = scene.GetContainer();
    // The controller for teacher mode comes from the container; this scene adds the keypad that it
    // asks through. The result also serves callers as a yes or no: null means no toggle and no
    // status menus.
    auto* teacherAccess = container.TryResolve<TeacherAccess::TeacherModeViewController>();
    if (!teacherAccess)
        return nullptr;
    auto& object = scene.CreateObject("TeacherCode");
    const auto& screen = AddScreen(scene, object, TeacherCodeScreen, ScreenLoading::WhenShown);
    WakeAfterFirstFrame::Of(scene).Add(object, screen);
    object.AddComponent<Yarv::ViewSystem::ViewAnimator>(screen.Find(AnimatorPart));
    // The keypad is a view of its own below the code view, which takes it by reference and adds
    // the explanation, the close button and the backdrop.
    auto& input =
        object.CreateChild("Keypad").AddComponent<TeacherAccess::CodeInputView>(TeacherAccess::CodeInputView::Parts{
            .input = screen.Find(InputPart), .keys = screen.Find(KeysPart), .clear = screen.Find(ClearPart)});
    auto& view = object.AddComponent<TeacherAccess::TeacherCodeView>(
        TeacherAccess::TeacherCodeView::Parts{.explanation = screen.Find(ExplanationPart),
                                              .close = screen.Find(ClosePart),
                                              .overlay = screen.Find(BackdropPart)},
        container.Resolve<TeacherMode>(), input);
    view.invisibleOnStart = true;
    // The explanation is looked up once, while the scene is built, unlike the legal header, which
    // is looked up at each tap.
    view.SetExplanation(Lookup("Account.TeacherCode.Explanation", "Teacher code"));
    // Connects the shared controller with this scene's view. It comes last so that the view is
    // hidden and has its text before the controller can use it.
    object.AddComponent<TeacherAccess::TeacherAccessContext>(*teacherAccess, view);
    return teacherAccess;
}

/// The legal information behind the main menu's button; the button is not offered where the program has none.
void BuildLegalPager(Scene& scene, const Button& button)
{
    // Visibility is set in both cases, so the button is right whatever state the screen gave it.
    // Without information the function ends before it creates any object.
    auto information = Legal::LegalInformation::Load();
    button.SetVisible(information.has_value());
    if (!information)
        return;
    auto& object = scene.CreateObject("LegalPager");
    const auto& screen = AddScreen(scene, object, LegalPagerScreen, ScreenLoading::WhenShown);
    // The pager turns the pages, the view beside it shows the index and the arrows, and the viewer
    // holds both the pager and the content. The pager is thus created first and shared by
    // reference.
    auto& pager = object.CreateChild("Pager").AddComponent<Legal::CanvasPager>(screen.Find(PagePart));
    object.CreateChild("PageIndex")
        .AddComponent<Legal::CanvasPagerView>(Legal::CanvasPagerView::Parts{.pageIndex = screen.Find(PageIndexPart),
                                                                            .previous = screen.Find(PreviousPart),
                                                                            .next = screen.Find(NextPart)},
                                              pager);
    // The information is moved into the viewer, so the local value must not be read after this
    // line.
    auto& viewer = object.AddComponent<Legal::LegalInfoViewer>(pager, screen.Find(ContentPart), screen.Find(ClosePart),
                                                               std::move(*information));
    viewer.invisibleOnStart = true;
    // The subscription is kept on the pager's object, next to the viewer that its handler refers
    // to, so the two go together. The header is looked up at each tap and so reflects the texts
    // loaded at that moment.
    object.AddComponent<SubscriptionKeeper>(button.OnClick(
        [&viewer] { viewer.SetHeader(Lookup("Account.Legal.Header", "Glimmerax Algebra is made with:")); }));
}

/// A question of the status menu on an object of its own, hidden until an entry shows it.
StatusMenu::Views::LoginAccessSimpleDialogView&
AddSimpleDialog(Scene& scene, const std::string& name, StatusMenu::Views::LoginAccessSimpleDialogView::Texts texts)
{
    using StatusMenu::Views::LoginAccessSimpleDialogView;
    // Every question gets its own object and its own copy of the one dialog screen. The name tells
    // them apart in the scene, and the caller adds the controller that gives the answers a meaning
    // to the view's object.
    auto& object = scene.CreateObject(name);
    const auto& screen = AddScreen(scene, object, SimpleDialogScreen, ScreenLoading::WhenShown);
    auto& view = object.AddComponent<LoginAccessSimpleDialogView>(
        LoginAccessSimpleDialogView::Parts{.title = screen.Find(DialogTitlePart),
                                           .message = screen.Find(MessagePart),
                                           .closeButton = screen.Find(ClosePart),
                                           .overlayButton = screen.Find(BackdropPart),
                                           .yesButton = screen.Find(YesPart),
                                           .noButton = screen.Find(NoPart),
                                           .maybeButton = screen.Find(MaybePart),
                                           .spinner = screen.Find(SpinnerPart)},
        std::move(texts), scene.GetContainer().Resolve<Yarv::Glocalization::LocaleManager>());
    view.invisibleOnStart = true;
    return view;
}

/// A page of the account site, or nothing where the settings give the site no address.
std::string SitePage(const std::string& host, std::string_view path)
{
    // The empty result travels on as a signal: pageDialog makes no dialog for it.
    if (host.empty())
        return {};
    // One trailing slash of the host is dropped, because the path is expected to begin with its
    // own. Both "host" and "host/" with "/classes" give "host/classes".
    return (host.ends_with('/') ? host.substr(0, host.size() - 1) : host) + std::string{path};
}

/// The signed-in user's block and the status menu in its three sizes, which it opens; signing out from any of them
/// goes through the teacher code.
void BuildStatusMenus(Scene& scene, TeacherAccess::TeacherModeViewController& teacherAccess, UserDialogManager& dialogs,
                      BlockToggle toggle)
{
    using namespace StatusMenu::Views;
    // The order below follows the references: user block, then settings, dialogs, accessibility
    // and class lists, then the three menus that open them, then the refresher, the size selector
    // and the sign-out controller.
    auto& container = scene.GetContainer();
    auto& teacherMode = container.Resolve<TeacherMode>();
    auto& object = scene.CreateObject("UserBlock");
    const auto& block = AddScreen(scene, object, UserBlockScreen);
    auto& status = object.CreateChild("Light").AddComponent<LoginAccessStatusView>(block.Find(LightPart));
    auto& userView =
        object.AddComponent<LoginAccessUserView>(LoginAccessUserView::Parts{.block = block.Find(BlockPart),
                                                                            .explanation = block.Find(ExplanationPart),
                                                                            .userName = block.Find(UserNamePart)},
                                                 status);
    // The block jumps as it is tapped; the punch's defaults are the block's.
    object.CreateChild("Punch").AddComponent<ButtonPunchScale>(block.Find(BlockPart));
    // The block's screen contains the toggle in either case, so it has to be hidden explicitly
    // where the scene has a teacher-mode button of its own. Its controller is added just for
    // TeacherMode.
    const auto teacherModeButton = block.Find(TeacherModePart);
    teacherModeButton.SetVisible(toggle == BlockToggle::TeacherMode);
    if (toggle == BlockToggle::TeacherMode)
        object.CreateChild("TeacherModeToggle")
            .AddComponent<TeacherAccess::TeacherModeToggle>(teacherAccess, teacherMode, AnalyticsOf(scene),
                                                            teacherModeButton, block.Find(TeacherModeImagePart));

    // Stays null when no reset command is bound, and the menus are then given no settings view to
    // open.
    SettingMenuView* settingsView = nullptr;
    // The settings menu depends on the reset command as a whole. Without it the button for sending
    // a report is not built either, even if a reporter is bound.
    if (auto* reset = container.TryResolve<Profiles::IResetProgressionCommand>()) {
        const auto* settings = container.TryResolve<StatusMenuSettings>();
        auto& settingsObject = scene.CreateObject("Settings");
        const auto& screen = AddScreen(scene, settingsObject, SettingsScreen, ScreenLoading::WhenShown);
        // Resetting progress needs the button to be held, for as many seconds as the settings say
        // or as their defaults give. The fill part goes to the same button component.
        auto& timed = settingsObject.CreateChild("Reset").AddComponent<TimedButton>(
            screen.Find(ResetProgressionPart), screen.Find(ResetFillPart),
            (settings ? *settings : StatusMenuSettings{}).resetProgressionHoldSeconds);
        settingsView = &settingsObject.AddComponent<SettingMenuView>(screen.Find(ClosePart), timed, *reset);
        settingsView->invisibleOnStart = true;
        const auto sendReport = screen.Find(SendReportPart);
        auto* reporter = container.TryResolve<Diagnostics::DiagnosticsReporterViewController>();
        // Two conditions apply: a reporter is bound, and it has a service to send to. This is read
        // once during the build. The command below is attached for any bound reporter, so with a
        // reporter that has no service it is present behind a hidden button.
        sendReport.SetVisible(reporter != nullptr && reporter->HasService());
        if (reporter) {
            settingsObject.CreateChild("SendReport")
                .AddComponent<Diagnostics::DiagnosticsReporterMonoCommand>(sendReport, *reporter, dialogs,
                                                                           teacherAccess)
                .accessControl = true;
            // As every entry of the status menu, it makes way for the keypad and the dialogs that it opens.
            settingsObject.AddComponent<SubscriptionKeeper>(
                sendReport.OnClick([settingsView] { settingsView->SetVisible(false); }));
        }
    }
    auto& profileSession = container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    auto& analytics = AnalyticsOf(scene);
    // One waiting view on the user block's object serves the class list and all three menu sizes.
    auto& waiting = SpinnerView::Create(object);
    const auto* backend = container.TryResolve<BackendSettings>();
    const std::string host = backend ? backend->host : std::string{};
    const auto* web = container.TryResolve<TeacherWebSettings>();
    const TeacherWebSettings teacherWeb = web ? *web : TeacherWebSettings{};
    // Collects the views that show the current pupil. A view has to be added before the refresher
    // is created further down, or it will not be refreshed.
    std::vector<Account::Views::IProfileView*> profileViews;
    // A page of the account site behind a confirmation; none where the settings give no address.
    const auto pageDialog = [&](const char* name, const char* titleKey, const char* messageKey, const char* eventName,
                                const std::string& address) -> LoginAccessSimpleDialogView* {
        // Null means the entry has nothing to open. No object is created, and the menus receive
        // the null as their dialog.
        if (address.empty())
            return nullptr;
        auto& dialog = AddSimpleDialog(scene, name,
                                       {.titleKey = titleKey,
                                        .messageKey = messageKey,
                                        .yesKey = "Account.StatusMenu.OpenPage",
                                        .noKey = "Glimmerax.Cancel"});
        // The controller goes on the dialog's own object and shares its lifetime. It is given the
        // page's address and the event name for analytics, so the same class serves all three
        // pages.
        dialog.Object().AddComponent<StatusMenu::Controllers::OpenPageDialogController>(dialog, analytics, eventName,
                                                                                        address);
        profileViews.push_back(&dialog);
        return &dialog;
    };
    // Class and account management both hang on the backend's host: with no backend settings, host
    // is empty, SitePage returns nothing and both pointers are null.
    auto* classManagement =
        pageDialog("ClassManagementDialog", "Account.StatusMenu.ClassManagement",
                   "Account.StatusMenu.ClassManagementMessage", "Open Class Management", SitePage(host, "/classes"));
    auto* accountManagement = pageDialog("AccountManagementDialog", "Account.StatusMenu.AccountManagement",
                                         "Account.StatusMenu.AccountManagementMessage", "Open Account Management",
                                         SitePage(host, "/users/edit"));
    // The guide does not depend on the host. Its address comes from the teacher web settings, and
    // it counts as missing when TeacherGuideOffered says no, even if an address is set.
    auto* teacherGuide =
        pageDialog("TeacherGuideDialog", "Account.StatusMenu.TeacherGuide", "Account.StatusMenu.TeacherGuideMessage",
                   "Open Teacher Guide", teacherWeb.TeacherGuideOffered() ? teacherWeb.teacherGuide : std::string{});
    auto& joinClass = AddSimpleDialog(scene, "JoinNewClassDialog",
                                      {.titleKey = "Account.StatusMenu.JoinClass",
                                       .messageKey = "Account.StatusMenu.JoinClassMessage",
                                       .yesKey = "Glimmerax.Ok",
                                       .noKey = "Glimmerax.Cancel"});
    // Joining a class needs no address, so this dialog exists in every scene with status menus. It
    // is also refreshed with the pupil's profile.
    joinClass.Object().AddComponent<StatusMenu::Controllers::JoinNewClassLoginAccessDialogController>(joinClass);
    profileViews.push_back(&joinClass);
    auto& quitDialog = AddSimpleDialog(scene, "ApplicationQuitDialog",
                                       {.titleKey = "Account.StatusMenu.QuitTitle",
                                        .messageKey = "Account.StatusMenu.QuitMessage",
                                        .yesKey = "Account.StatusMenu.Quit",
                                        .noKey = "Glimmerax.Cancel"});
    // This dialog is left out of the profile views, as the question of quitting is not tied to a
    // pupil.
    quitDialog.Object().AddComponent<StatusMenu::Controllers::ApplicationQuitDialogController>(quitDialog, analytics);

    // Null unless an accessibility manager is bound; the menus take the pointer as it is.
    AccessibilitySettingMenuView* accessibilityView = nullptr;
    if (auto* accessibility = container.TryResolve<Glimmerax::Accessibility::AccessibilityManager>()) {
        auto& accessibilityObject = scene.CreateObject("Accessibility");
        const auto& screen = AddScreen(scene, accessibilityObject, AccessibilityScreen, ScreenLoading::WhenShown);
        accessibilityView = &accessibilityObject.AddComponent<AccessibilitySettingMenuView>(
            AccessibilitySettingMenuView::Parts{.accessibilityToggler = screen.Find(AccessibilityTogglePart),
                                                .accessibilityReaderToggler = screen.Find(ReaderTogglePart),
                                                .speechRatioSlider = screen.Find(SpeechRatePart),
                                                .closeButton = screen.Find(ClosePart)},
            *accessibility, analytics);
        accessibilityView->invisibleOnStart = true;
    }

    // These two are set together or stay null together, depending on the group service.
    StatusMenu::Controllers::ClassCodeDialogController* classCode = nullptr;
    ClassesListView* classesList = nullptr;
    if (auto* groups = container.TryResolve<Backend::IGroupService>()) {
        auto& codeObject = scene.CreateObject("ClassCodeDialog");
        const auto& codeScreen = AddScreen(scene, codeObject, ClassCodeScreen, ScreenLoading::WhenShown);
        auto& codeView = codeObject.AddComponent<ClassCodeDialogView>(
            ClassCodeDialogView::Parts{.dialogMessage = codeScreen.Find(MessagePart),
                                       .closeButton = codeScreen.Find(ClosePart),
                                       .overlayButton = codeScreen.Find(BackdropPart),
                                       .code = codeScreen.Find(CodePart)});
        codeView.invisibleOnStart = true;
        // The controller is created before the class list because the list's button component
        // below takes it by reference to show the code of a class.
        classCode = &codeObject.AddComponent<StatusMenu::Controllers::ClassCodeDialogController>(codeView, *groups);

        auto& listObject = scene.CreateObject("ClassesList");
        const auto& listScreen = AddScreen(scene, listObject, ClassesListScreen, ScreenLoading::WhenShown);
        classesList = &listObject.AddComponent<ClassesListView>(
            ClassesListView::Parts{.classes = listScreen.Find(ClassesPart),
                                   .closeButton = listScreen.Find(ClosePart),
                                   .overlayButton = listScreen.Find(BackdropPart)});
        classesList->invisibleOnStart = true;
        // Joins the two dialogs: the list offers the classes, the code controller shows the code,
        // and the waiting view covers the time between.
        listObject.AddComponent<StatusMenu::Controllers::DisplayClassCodeButton>(*classesList, *classCode, &waiting);
        profileViews.push_back(classesList);
    }

    // The order is part of the contract: the selector below takes menus[0] as big, menus[1] as
    // medium and menus[2] as small. Reordering or shortening this table breaks that silently.
    constexpr std::array<std::pair<StatusMenuSize, const char*>, 3> sizes{
        {{StatusMenuSize::Big, "big"}, {StatusMenuSize::Medium, "medium"}, {StatusMenuSize::Small, "small"}}};
    std::vector<LoginAccessStatusMenuView*> menus;
    for (const auto& [size, name] : sizes) {
        auto& menuObject = scene.CreateObject(std::string{"StatusMenu-"} + name);
        const auto& screen = AddScreen(scene, menuObject, StatusMenuScreen, ScreenLoading::WhenShown);
        // The same screen serves all three sizes. The name set on its root is what tells the
        // copies apart, so it must match the names the screen knows.
        screen.Root().Set("size", std::string{name});
        // The three menus share the same dialogs and views and differ in their size. Entries in
        // Opens may be null where the matching service or address is missing; quit, waiting and
        // joining a class are always there.
        auto& menu = menuObject.AddComponent<LoginAccessStatusMenuView>(
            LoginAccessStatusMenuView::Parts{.frame = screen.Find(FramePart),
                                             .closeButton = screen.Find(ClosePart),
                                             .displayClassCodeButton = screen.Find(DisplayClassCodePart),
                                             .changeProfileButton = screen.Find(ChangeProfilePart),
                                             .goToClassManagementButton = screen.Find(ClassManagementPart),
                                             .goToAccountManagementButton = screen.Find(AccountManagementPart),
                                             .goToTeacherGuideButton = screen.Find(TeacherGuidePart),
                                             .joinNewClassButton = screen.Find(JoinNewClassPart),
                                             .logoutButton = screen.Find(LogoutPart),
                                             .settingMenuButton = screen.Find(SettingsPart),
                                             .accessibilityMenuButton = screen.Find(AccessibilityPart),
                                             .applicationQuitButton = screen.Find(QuitPart)},
            LoginAccessStatusMenuView::Opens{.classManagementDialog = classManagement,
                                             .accountManagementDialog = accountManagement,
                                             .teacherGuideDialog = teacherGuide,
                                             .applicationQuitDialog = &quitDialog,
                                             .waitingView = &waiting,
                                             .classesListDialog = classesList,
                                             .joinANewClassDialog = &joinClass,
                                             .accessibilityMenuView = accessibilityView,
                                             .settingsMenuView = settingsView},
            size);
        menu.invisibleOnStart = true;
        // Each menu has a controller of its own, while the session and the class code controller
        // are shared. The latter is null without a group service.
        menuObject.AddComponent<LoginAccessStatusMenuController>(menu, profileSession, classCode);
        menus.push_back(&menu);
        profileViews.push_back(&menu);
    }
    // The dialogs and menus speak of the pupil that the main menu shows.
    object.AddComponent<Views::ProfileViewRefresherKeeper>(std::make_shared<Views::CurrentProfileViewRefresher>(
        container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>(),
        container.Resolve<Profiles::ProfileAvatarBundle>(), profileViews,
        Views::CurrentProfileViewRefresher::Follows::Selection));
    // Reads the menus by position, so it must follow the loop that fills the list. The teacher
    // mode and the user type are what it has to choose a size by.
    auto selector = std::make_shared<LoginAccessStatusMenuSelector>(
        LoginAccessStatusMenuSelector::Menus{.big = menus[0], .medium = menus[1], .small = menus[2]}, teacherMode,
        container.Resolve<IUserTypeManager>());
    // The handler owns the selector through its shared pointer. The selector therefore lives
    // exactly as long as the subscription, which ends with the user block.
    object.AddComponent<SubscriptionKeeper>(
        userView.OnActioned().Subscribe([selector] { selector->DisplayStatusMenu(); }));

    auto& loginAccess = container.Resolve<LoginAccess::ILoginAccessController>();
    using Synchronizers = Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>;
    // A missing LoginFlow is not an error; it is treated below like any flow other than
    // TeacherOnly.
    const auto* mode = container.TryResolve<LoginFlow>();
    auto* synchronizers = container.TryResolve<Synchronizers>();
    auto& logoutDialog = AddSimpleDialog(scene, "LogoutDialog",
                                         {.titleKey = "Glimmerax.Login.LogOut",
                                          .messageKey = "Glimmerax.StatusMenu.LogoutDialogMessage",
                                          .yesKey = "Glimmerax.Login.LogOut",
                                          .noKey = "Glimmerax.Cancel"});
    // The sign-out's question names the user who signs out.
    logoutDialog.Object().AddComponent<Views::ProfileViewRefresherKeeper>(
        std::make_shared<Views::ProfileUserViewRefresher>(loginAccess,
                                                          std::vector<Views::IProfileView*>{&logoutDialog}));
    std::unique_ptr<LoginAccessUserViewController> controller;
    // The synchronising controller needs both a synchronizer manager and a flow that is not
    // TeacherOnly. With synchronizers and no flow bound it is chosen; with TeacherOnly the plain
    // one is used even if synchronizers are there.
    if (synchronizers && (!mode || *mode != LoginFlow::TeacherOnly))
        controller = std::make_unique<LoginAccessSynchronizedUserViewController>(
            loginAccess, userView, *synchronizers, dialogs, teacherAccess, menus, logoutDialog);
    else
        controller = std::make_unique<LoginAccessUserViewController>(loginAccess, userView, dialogs, teacherAccess,
                                                                     menus, logoutDialog);
    // Both kinds are kept through their base type, so one keeper starts and ends either. It comes
    // last because the controller refers to the user view, the dialogs, the menus and the sign-out
    // question.
    object.AddComponent<FlowKeeper<LoginAccessUserViewController>>(std::move(controller));
}

// Builds the scenery and the profile carousel first, then the extras that depend on the host:
// teacher mode, legal pager and status menus. Unlike the login scene it has no flow controller of
// its own; its components work side by side on one object.
void BuildMainMenu(Scene& scene, const LegalPages& legalPages)
{
    auto& container = scene.GetContainer();
    const auto& scenery = BuildScenery(scene, legalPages);

    auto& object = scene.CreateObject("MainMenu");
    const auto& screen = AddScreen(scene, object, MainMenuScreen);
    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto& avatars = container.Resolve<Profiles::ProfileAvatarBundle>();
    auto& loginAccess = container.Resolve<LoginAccess::ILoginAccessController>();

    // No launch button is passed, since the selector below owns that part and two views should not
    // both drive it.
    auto& avatar =
        object.CreateChild("Avatar").AddComponent<Views::ProfileAvatarView>(screen.Find(AvatarPart), std::nullopt);
    auto& name = object.CreateChild("Name").AddComponent<Views::ProfileNameView>(screen.Find(NamePart));
    // The selector combines the avatar and name views with the launch button and the arrows. The
    // controller added further down connects it to the login and the profiles.
    auto& selector = object.AddComponent<Views::ProfileSelectorView>(
        Views::ProfileSelectorView::Parts{
            .launch = screen.Find(LaunchPart), .previous = screen.Find(PreviousPart), .next = screen.Find(NextPart)},
        avatar, name, Resources::LoadSound(SwitchSound));
    // Avatar and name follow the selection, so they change as the arrows move through the profiles
    // and do not wait for a profile to be launched.
    auto refresher = std::make_shared<Views::CurrentProfileViewRefresher>(
        profiles, avatars, std::vector<Views::IProfileView*>{&avatar, &name},
        Views::CurrentProfileViewRefresher::Follows::Selection);
    object.AddComponent<Views::ProfileViewRefresherKeeper>(refresher);
    object.AddComponent<Views::ProfileSelectorController>(loginAccess, profiles, avatars, selector);

    const auto* settings = container.TryResolve<MainMenuController::Settings>();
    // The title is taken from the scenery screen, the other parts from the menu's own. The
    // launcher is optional and may be null; the settings fall back to their defaults.
    object.AddComponent<MainMenuController>(
        MainMenuController::Parts{.carousel = screen.Find(CarouselPart),
                                  .tutorArrow = screen.Find(TutorArrowPart),
                                  .title = scenery.Find(TitlePart),
                                  .pedestal = screen.Find(PedestalPart),
                                  .decor = screen.Find(DecorPart)},
        selector, container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>(), profiles, loginAccess,
        container.TryResolve<IProfileLauncher>(), settings ? *settings : MainMenuController::Settings{},
        Resources::LoadSound(StartSound));

    const auto teacherMode = screen.Find(TeacherModePart);
    auto* teacherAccess = BuildTeacherAccess(scene);
    // The button is part of the screen in any case, so it is hidden where the host binds no
    // teacher access, and its toggle is then not created.
    teacherMode.SetVisible(teacherAccess != nullptr);
    if (teacherAccess)
        object.CreateChild("TeacherModeToggle")
            .AddComponent<TeacherAccess::TeacherModeToggle>(*teacherAccess, container.Resolve<TeacherMode>(),
                                                            AnalyticsOf(scene), teacherMode,
                                                            screen.Find(TeacherModeImagePart));
    // Must get the button of this screen, because the pager's builder also decides whether the
    // button is visible.
    BuildLegalPager(scene, screen.Find(LegalPart));
    object.AddComponent<ProfileManagementLink>(screen.Find(ManagePart),
                                               container.Resolve<Glimmerax::Transitions::ITransitionerManager>());
    object.AddComponent<Analytics::NavigationAnalyticsController>(
        AnalyticsOf(scene), scene.Name(),
        std::vector<Analytics::NavigationElement>{
            {std::string{ManagePart.name}, "MainMenu", screen.Find(ManagePart)},
            {std::string{TeacherModePart.name}, "MainMenu", teacherMode},
            {std::string{PreviousPart.name}, "Carousel", screen.Find(PreviousPart)},
            {std::string{NextPart.name}, "Carousel", screen.Find(NextPart)},
            {std::string{LaunchPart.name}, "Carousel", screen.Find(LaunchPart)}});
    // The dialogs object is created inside the condition. A main menu without teacher access
    // therefore has neither status menus nor a dialog manager bound by this scene.
    if (teacherAccess)
        BuildStatusMenus(scene, *teacherAccess, CreateDialogs(scene, scene.CreateObject("Dialogs")));
}

} // namespace

// Lists for each screen the parts that code expects to find on it. Every part looked up by the
// builders above appears under its screen, so a new Find calls for an entry here, and a renamed
// part for a change in both places. A screen may also be listed with no parts at all.
std::vector<ScreenContract> ScreenContracts()
{
    return {
        {SceneryScreen, {TitlePart, PrivacyPolicyPart, TermsPart, UpdateNotifierPart, UpdateNotifierAnimatorPart}},
        {UserTypeSelectionScreen,
         {StudentPart, TeacherPart, ParentPart, OverlayPart, SpinnerPart, StudentLabelPart, TeacherLabelPart,
          ParentLabelPart}},
        {WelcomeBackScreen, {MessagePart, LaunchPart, AvatarPart, WrongUserPart}},
        {TeacherLoginScreen, {TeacherLoginPart, TeacherCancelPart, SpinnerPart}},
        {MainMenuScreen,
         {CarouselPart, TutorArrowPart, PedestalPart, DecorPart, LaunchPart, AvatarPart, PreviousPart, NextPart,
          NamePart, LegalPart, TeacherModePart, TeacherModeImagePart, ManagePart}},
        {UserBlockScreen, {BlockPart, LightPart, UserNamePart, ExplanationPart, TeacherModePart, TeacherModeImagePart}},
        {StatusMenuScreen,
         {FramePart, ClosePart, DisplayClassCodePart, ChangeProfilePart, ClassManagementPart, AccountManagementPart,
          TeacherGuidePart, JoinNewClassPart, LogoutPart, SettingsPart, AccessibilityPart, QuitPart}},
        {SettingsScreen, {ResetProgressionPart, ResetFillPart, SendReportPart, ClosePart}},
        {SimpleDialogScreen,
         {DialogTitlePart, MessagePart, ClosePart, BackdropPart, YesPart, NoPart, MaybePart, SpinnerPart}},
        {ClassCodeScreen, {MessagePart, ClosePart, BackdropPart, CodePart}},
        {ClassesListScreen, {ClassesPart, ClosePart, BackdropPart}},
        {ClassCodeMenuScreen, {CellsPart, CodeInputPart, FocusAreaPart, ValidatePart, SpinnerPart, OverlayPart}},
        {AvatarSelectionScreen,
         {WelcomePart, EditorPart, PreviousPart, NextPart, AvatarPart, NamePart, ValidatePart, SpinnerPart}},
        {OnboardingScreen, {MessagePart, GoToAccountPart, SpinnerPart, AnimatorPart}},
        {AccessibilityScreen, {AccessibilityTogglePart, ReaderTogglePart, SpeechRatePart, ClosePart}},
        {LegalPagerScreen, {PagePart, PageIndexPart, ContentPart, PreviousPart, NextPart, ClosePart}},
        {TeacherCodeScreen, {AnimatorPart, ExplanationPart, InputPart, KeysPart, ClearPart, ClosePart, BackdropPart}},
        {FirefliesDecorScreen, {}}};
}

// The pages are moved into the build function, which keeps them for as long as the definition
// exists. BuildScenery fills the gaps in a copy, so each build starts from the same addresses.
SceneDefinition LoginSceneDefinition(LegalPages legalPages)
{
    return {.name = SceneNames::LoginAccess,
            .install = InstallLoginScene,
            .build = [legalPages = std::move(legalPages)](Scene& scene) { BuildLoginScene(scene, legalPages); },
            .fadesIn = false,
            // What it makes at once, and then the menu that it opens on: who is playing, or a returning pupil's.
            .screens = {SceneryScreen, ClassCodeMenuScreen, TeacherCodeScreen, UserBlockScreen, UserTypeSelectionScreen,
                        WelcomeBackScreen}};
}

// Has the same shape as the login scene, but its install step adds the controller that quits on
// escape, bound as a tickable, and passes the main menu's name to the shared installer. The login
// mode's own bindings are not installed here.
SceneDefinition MainMenuSceneDefinition(LegalPages legalPages)
{
    return {.name = SceneNames::MainMenu,
            .install =
                [](Container& container) {
                    // Bound through ITickable, the interface by which the container can tell that
                    // it wants to be ticked; the login scene's install step has no such line.
                    container.BindSingle<QuitApplicationOnEscapeController>().As<ITickable>();
                    LoginAccessSceneInstaller::Install(container, SceneNames::MainMenu);
                },
            .build = [legalPages = std::move(legalPages)](Scene& scene) { BuildMainMenu(scene, legalPages); },
            .fadesIn = false,
            .screens = {SceneryScreen, MainMenuScreen, TeacherCodeScreen, UserBlockScreen}};
}

} // namespace Account::Login::Screens
