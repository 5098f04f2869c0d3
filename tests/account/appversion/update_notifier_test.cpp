/*
 * Takes the update button through two starts of its controller over one storage, so that what the
 * first run saves decides what the second shows. The test sets the versions directly and raises
 * the click itself, then reads the button's state and the dialogs asked.
 */
#include "account/appversion/app_update_notifier.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "tests/account/answering_dialogs.h"

#include <gmock/gmock.h>

namespace Account::UpdateNotifier {
namespace {

using Account::Testing::AnsweringDialogs;
using Glimmerax::AccountServices::AppVersion::AppVersionManager;
using Glimmerax::Platform::HeadlessSession;
using enum AppUpdateNotifierViewState;

class Button : public IAppUpdateNotifierView {
public:
    const Engine::Event<>& OnClick() const override { return clicked; }
    AppUpdateNotifierViewState State() const override { return state; }
    void SetState(AppUpdateNotifierViewState next) override { state = next; }

    Engine::Event<> clicked;
    AppUpdateNotifierViewState state = UpToDate;
};

TEST(UpdateNotifier, TellsOfANewerReleaseUntilSeenAndAgainForTheNextOne)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Glimmerax::AccountServices::AppVersion::Releases::AppReleaseServiceStub releases{{}};
    AppVersionManager versions{storage, releases};
    versions.Load();
    versions.GetState().currentVersion.Set(Version::Parse("1.3.0"));
    // 2.0.0 is above the current 1.3.0, so the controller must show an available update once
    // initialized.
    versions.GetState().latestVersion.Set(Version::Parse("2.0.0"));
    AnsweringDialogs dialogs;
    Button button;
    TeacherMode teacherMode{storage};
    {
        AppUpdateNotifierViewController controller{storage, versions, dialogs, button};
        AppUpdateNotifierTeacherMode onlyForTeachers{controller, teacherMode};
        controller.Initialize();
        onlyForTeachers.Initialize();
        EXPECT_EQ(button.state, AvailableUpdate);
        // Outside teacher mode a click opens nothing.
        button.clicked.Raise();
        EXPECT_THAT(dialogs.asked, testing::IsEmpty());
        EXPECT_EQ(button.state, AvailableUpdate);

        teacherMode.SetActive(true);
        button.clicked.Raise();
        // Leaves the click's dialog two frames to be answered before the state is read.
        session.StepFrames(2);
        EXPECT_EQ(button.state, AvailableUpdateSeen);
        EXPECT_THAT(dialogs.asked, testing::ElementsAre(testing::HasSubstr("UpdateAvailable.Title")));
        // Disposed before the controller that it was built on.
        onlyForTeachers.Dispose();
        controller.Dispose();
    }
    {
        // The next start remembers what was seen.
        button.state = UpToDate;
        AppUpdateNotifierViewController controller{storage, versions, dialogs, button};
        controller.Initialize();
        // The button was reset to UpToDate, so this state can only come from the new controller
        // and what was stored.
        EXPECT_EQ(button.state, AvailableUpdateSeen);
        versions.GetState().latestVersion.Set(Version::Parse("2.1.0"));
        versions.onNewRelease.Raise(Version::Parse("2.1.0"));
        EXPECT_EQ(button.state, AvailableUpdate);
        EXPECT_EQ(controller.MyState().latestSeen, "1.3.0");

        versions.GetState().currentVersion.Set(Version::Parse("2.1.0"));
        // The current and the latest version are now both 2.1.0, so nothing newer is left to tell
        // of.
        controller.Refresh();
        EXPECT_EQ(button.state, UpToDate);
        // The list still holds the dialog of the first run, so the check compares counts. No
        // teacher mode guards this controller: the click is silent because there is no update.
        const auto asked = dialogs.asked.size();
        button.clicked.Raise();
        EXPECT_EQ(dialogs.asked.size(), asked);
        controller.Dispose();
    }
}

} // namespace
} // namespace Account::UpdateNotifier
