/*
 * Ties each item's name on a screen to the type it is taken as, so that users of a part repeat
 * neither the string nor the type. A misspelt constant fails to compile, where a misspelt string
 * would not. The constants hold no state that changes, and each source file that includes the
 * header has its own copy of them. A name alone does not settle the type: three of the strings
 * occur twice, each time under two types, so the choice of constant matters.
 */
#pragma once

#include "account/screens/login_menus.h"
#include "engine/ui/controls.h"
#include "foundation/views/view_handlers.h"

/// The named items of the account host's screens, one list for every screen that the host builds.
namespace Account::Login::Screens::Parts {

using Glimmerax::Engine::Button;
using Glimmerax::Engine::Control;
using Glimmerax::Engine::Image;
using Glimmerax::Engine::List;
using Glimmerax::Engine::ScreenPart;

// The item `title` taken as a picture; `DialogTitlePart` takes the same name as text.
constexpr ScreenPart<Image> TitlePart{"title"};
constexpr ScreenPart<Button> PrivacyPolicyPart{"privacyPolicy"};
constexpr ScreenPart<Button> TermsPart{"termsAndConditions"};
constexpr ScreenPart<Button> StudentPart{"student"};
constexpr ScreenPart<Button> TeacherPart{"teacher"};
constexpr ScreenPart<Button> ParentPart{"parent"};
constexpr ScreenPart<Control> OverlayPart{"overlay"};
constexpr ScreenPart<Control> SpinnerPart{"spinner"};
// No using-declaration above brings in `Text`, so it keeps its qualifier here and below.
constexpr ScreenPart<Engine::Text> MessagePart{"message"};
constexpr ScreenPart<Button> LaunchPart{"launch"};
constexpr ScreenPart<Image> AvatarPart{"avatar"};
constexpr ScreenPart<Button> WrongUserPart{"wrongUser"};
constexpr ScreenPart<Control> CarouselPart{"carousel"};
constexpr ScreenPart<Control> TutorArrowPart{"tutorArrow"};
constexpr ScreenPart<Image> PedestalPart{"pedestal"};
constexpr ScreenPart<Button> PreviousPart{"previous"};
constexpr ScreenPart<Button> NextPart{"next"};
constexpr ScreenPart<Engine::Text> NamePart{"name"};
constexpr ScreenPart<Button> LegalPart{"legal"};
constexpr ScreenPart<Button> TeacherModePart{"teacherMode"};
// An item apart from the button `teacherMode`: renaming one leaves the other's string as it is.
constexpr ScreenPart<Image> TeacherModeImagePart{"teacherModeImage"};
// A part need not be one of the engine's controls: the view system's animator is named in the same
// way.
constexpr ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
constexpr ScreenPart<Engine::Text> ExplanationPart{"explanation"};
constexpr ScreenPart<Engine::Text> InputPart{"input"};
constexpr ScreenPart<List> KeysPart{"keys"};
constexpr ScreenPart<Button> ClearPart{"clear"};
constexpr ScreenPart<Button> ClosePart{"close"};
// Shares the string of `OverlayPart` but is typed as a button, for code that needs the overlay as
// one rather than as a plain `Control`.
constexpr ScreenPart<Button> BackdropPart{"overlay"};
constexpr ScreenPart<Button> ManagePart{"manage"};
constexpr ScreenPart<Button> BlockPart{"block"};
constexpr ScreenPart<Image> LightPart{"light"};
constexpr ScreenPart<Engine::Text> UserNamePart{"userName"};
constexpr ScreenPart<Control> FramePart{"frame"};
constexpr ScreenPart<Button> DisplayClassCodePart{"displayClassCode"};
constexpr ScreenPart<Button> ChangeProfilePart{"changeProfile"};
constexpr ScreenPart<Button> ClassManagementPart{"classManagement"};
constexpr ScreenPart<Button> AccountManagementPart{"accountManagement"};
constexpr ScreenPart<Button> TeacherGuidePart{"teacherGuide"};
constexpr ScreenPart<Button> JoinNewClassPart{"joinNewClass"};
constexpr ScreenPart<Button> LogoutPart{"logout"};
constexpr ScreenPart<Button> SettingsPart{"settings"};
constexpr ScreenPart<Button> AccessibilityPart{"accessibility"};
constexpr ScreenPart<Button> QuitPart{"quit"};
constexpr ScreenPart<Button> ResetProgressionPart{"resetProgression"};
constexpr ScreenPart<Control> ResetFillPart{"resetFill"};
constexpr ScreenPart<Button> SendReportPart{"sendReport"};
// The constant says more than the string: the item is plain `login`, as the next is plain
// `cancel`. It is the string that has to agree with the screen, so the constant can be renamed
// freely.
constexpr ScreenPart<Button> TeacherLoginPart{"login"};
constexpr ScreenPart<Button> TeacherCancelPart{"cancel"};
constexpr ScreenPart<Button> BackPart{"back"};
constexpr ScreenPart<Button> CreatePart{"create"};
constexpr ScreenPart<Button> ImportLaunchPart{"importLaunch"};
constexpr ScreenPart<Control> EmptyPart{"empty"};
constexpr ScreenPart<List> RowsPart{"rows"};
constexpr ScreenPart<Control> CreatorPart{"creator"};
constexpr ScreenPart<Control> EditorPart{"editor"};
constexpr ScreenPart<List> TabsPart{"tabs"};
constexpr ScreenPart<List> StudentsPart{"students"};
constexpr ScreenPart<Control> WaitingPart{"waiting"};
constexpr ScreenPart<Button> LinkPart{"link"};
// The text has its own entry beside the button `link`, so each is reached by its own constant.
constexpr ScreenPart<Engine::Text> LinkTextPart{"linkText"};
constexpr ScreenPart<Button> ImportMultiplePart{"importMultiple"};
constexpr ScreenPart<Engine::Text> DialogTitlePart{"title"};
constexpr ScreenPart<Button> YesPart{"yes"};
constexpr ScreenPart<Button> NoPart{"no"};
constexpr ScreenPart<Button> MaybePart{"maybe"};
constexpr ScreenPart<List> CodePart{"code"};
constexpr ScreenPart<List> ClassesPart{"classes"};
constexpr ScreenPart<List> CellsPart{"cells"};
// Three near names, three items: `input` and `codeInput` are texts, while `code` is a list.
constexpr ScreenPart<Engine::Text> CodeInputPart{"codeInput"};
constexpr ScreenPart<Button> FocusAreaPart{"focusArea"};
constexpr ScreenPart<Button> ValidatePart{"validate"};
constexpr ScreenPart<Engine::Text> WelcomePart{"welcome"};
constexpr ScreenPart<Button> GoToAccountPart{"goToAccount"};
// The same string as `AccessibilityPart`, here as a toggle instead of a button.
constexpr ScreenPart<Engine::Toggle> AccessibilityTogglePart{"accessibility"};
constexpr ScreenPart<Engine::Toggle> ReaderTogglePart{"reader"};
constexpr ScreenPart<Control> SpeechRatePart{"speechRate"};
constexpr ScreenPart<Engine::Text> PagePart{"page"};
// Both this and `PagePart` are texts, so the compiler cannot catch a swap of the two.
constexpr ScreenPart<Engine::Text> PageIndexPart{"pageIndex"};
constexpr ScreenPart<Control> ContentPart{"content"};
constexpr ScreenPart<Button> UpdateNotifierPart{"appUpdateNotifier"};
// The animator goes by a longer name than the button `appUpdateNotifier`, not by a second type
// under the same one.
constexpr ScreenPart<Yarv::ViewSystem::Animator> UpdateNotifierAnimatorPart{"appUpdateNotifierAnimator"};
// This label and the two after it are `BestFitText`, not `Engine::Text`, and are items apart from
// the buttons `student`, `teacher` and `parent`.
constexpr ScreenPart<BestFitText> StudentLabelPart{"studentLabel"};
constexpr ScreenPart<BestFitText> TeacherLabelPart{"teacherLabel"};
constexpr ScreenPart<BestFitText> ParentLabelPart{"parentLabel"};
constexpr ScreenPart<Control> DecorPart{"decor"};

} // namespace Account::Login::Screens::Parts
