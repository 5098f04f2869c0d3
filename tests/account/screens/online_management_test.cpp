/*
 * Runs the profile management screen against a backend and a cloud that the test can make fail,
 * and checks edits and deletions in three places: the profile on the device, its row on the screen
 * and the copy in the cloud. SetUp signs in, adds one pupil with an avatar and some progress,
 * synchronises, and then builds the screen. The tests press the row's buttons, answer the dialogs
 * that follow, and switch faults on and off through the shared backend in between.
 */
#include "account/profiles/profile_settings.h"
#include "account/screens/profile_management.h"
#include "engine/log.h"
#include "foundation/dialogs/dialog_view.h"
#include "platform/headless/headless_session.h"
#include "profiles/model/profile.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"
#include "tests/account/profiles/online_host.h"

#include <gmock/gmock.h>

namespace Account::Profiles {
namespace {

using Brimlo::Profiles::Profile;
using Glimmerax::Platform::HeadlessSession;

constexpr const char* Sam = "offline-student-sam";

/// A teacher's device with synchronised profiles on the management screen, over the offline mode's backend and cloud,
/// whose failures the test turns on and off.
class OnlineManagement : public testing::Test {
protected:
    // The order matters: the pupil is added after the login, and is synchronised after playing, so
    // that the cloud already holds a copy with the "bear" avatar when a test begins.
    void SetUp() override
    {
        session.Await(device.Session().Login({}));
        auto sam = std::make_shared<Profile>(Sam, "Sam");
        ProfileExtensions::SetAvatar(*sam, "bear");
        session.Await(device.Profiles().SynchronizedAdd(sam));
        device.StateOf(Sam).Play(3);
        session.Await(device.Profiles().Synchronize(sam));
        Login::Screens::BuildProfileManagement(Engine::Scenes().Persistent(), *device.container);
        session.RunFor(1);
    }
    // The screen is built into the engine's persistent scene, which is not a member of the
    // fixture, so its objects are destroyed by name here, while session and device still exist. A
    // name that is not found is passed over.
    void TearDown() override
    {
        for (const auto& object : {"ProfileManagement", "ProfileImport", "Menus"})
            if (const auto found = Engine::Scenes().FindObject(object))
                found->Destroy();
        session.Step();
    }

    static const Engine::ControlScreen& Management()
    {
        return *Engine::Scenes().FindObject("ProfileManagement")->GetComponent<Engine::ControlScreen>();
    }
    static int RowCount() { return Management().Find<Engine::List>("rows").Count(); }
    // Fetches the first row anew at each call, so it shows the list as it is now. The list must
    // not be empty.
    static Engine::Control Row() { return Management().Find<Engine::List>("rows").At(0).Entry(); }
    void Click(const Engine::Control& control, double then = 0.5)
    {
        session.Click(control);
        session.RunFor(then);
    }
    static std::vector<Glimmerax::Dialogs::DialogView*> Dialogs()
    {
        return Engine::Scenes().Persistent().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
    }
    // Takes the last dialog found as the newest. With none open it throws, which fails the test
    // instead of reading past an empty list.
    static const Engine::ControlScreen& NewestDialog()
    {
        const auto dialogs = Dialogs();
        if (dialogs.empty())
            throw std::runtime_error{"No dialog"};
        return *dialogs.back()->Object().GetComponent<Engine::ControlScreen>();
    }
    /// The avatar that the cloud's copy of Sam's records holds.
    std::string CloudAvatar() const
    {
        // Finds the record whose path ends in "/metadata" and applies its bytes to an empty
        // profile, so the avatar can come from nowhere but the cloud. A record without an avatar
        // gives "", and no record at all gives "none".
        for (const auto& resource : shared.cloud->GetResources(Sam)) {
            if (resource->path.ends_with("/metadata")) {
                Profile copy{Sam, ""};
                Brimlo::Profiles::Synchronization::ProfileCloudData::FromBytes(resource->data).ApplyTo(copy);
                return ProfileExtensions::GetAvatar(copy).value_or("");
            }
        }
        return "none";
    }

    // Members are built in this order and destroyed in reverse: device is constructed from shared,
    // so shared has to come before it.
    HeadlessSession session;
    Testing::SharedBackend shared;
    Testing::OnlineHost device{shared, "offline-teacher", UserType::Teacher};
};

TEST_F(OnlineManagement, TheEditorTakesANewAvatarAndATidiedNameButNoBlankOne)
{
    Click(Row().Find("edit"));
    const auto editor = Management().Find("editor");
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Find<Engine::Image>("avatar").GetText("path"), "Images/Account/Avatars/bear");

    editor.Find("name").Set("text", std::string{"   "});
    session.RunFor(0.1);
    EXPECT_FALSE(editor.Find("validate").Interactable()) << "a blank name is no name";

    Click(editor.Find("next"), 0.1);
    // The ends are trimmed and the three spaces inside become one, which gives "Sam Lee".
    editor.Find("name").Set("text", std::string{"  Sam   Lee "});
    session.RunFor(0.1);
    Click(editor.Find("validate"), 2);
    EXPECT_FALSE(editor.Visible());
    const auto sam = device.Profiles().Get(Sam);
    EXPECT_EQ(sam->Nickname(), "Sam Lee");
    EXPECT_EQ(ProfileExtensions::GetAvatar(*sam), "owl");
    EXPECT_EQ(Row().GetText("label"), "Sam Lee");
    EXPECT_EQ(Row().GetText("avatar"), "Images/Account/Avatars/owl");
    EXPECT_EQ(CloudAvatar(), "owl");
}

TEST_F(OnlineManagement, AnAvatarEditThatTheBackendRefusesIsUndoneHereAndInTheCloud)
{
    ASSERT_EQ(CloudAvatar(), "bear");
    // Makes the backend fail while the status of the cloud's own network is left alone.
    shared.network->internalError = true;
    Click(Row().Find("edit"));
    Click(Management().Find("editor").Find("next"), 0.1);
    Click(Management().Find("editor").Find("validate"), 2);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(NewestDialog().Find<Engine::Text>("message").Value(), "Something went wrong.");
    Click(NewestDialog().Find("ok"), 1);
    // Both the profile and its row have to go back to the old avatar.
    EXPECT_EQ(ProfileExtensions::GetAvatar(*device.Profiles().Get(Sam)), "bear");
    EXPECT_EQ(Row().GetText("avatar"), "Images/Account/Avatars/bear");

    // The next synchronisation leaves the cloud with the avatar that the device shows.
    shared.network->internalError = false;
    Click(Row().Find("synchronize"), 2);
    EXPECT_EQ(Row().GetText("syncIcon"), "Images/Account/SyncSynchronised");
    EXPECT_EQ(ProfileExtensions::GetAvatar(*device.Profiles().Get(Sam)), "bear");
    EXPECT_EQ(CloudAvatar(), "bear");
}

TEST_F(OnlineManagement, ADeleteThatCannotSynchroniseAsksAgainAndRemovesFromTheDeviceOnlyWhenTold)
{
    // Pairs a fault's name, for the failure messages, with a function that turns it on or off. The
    // order counts: the last entry changes nothing itself and relies on the pause that the entry
    // before it, TooManyRequests, has left running.
    const struct {
        const char* fault;
        std::function<void(Testing::SharedBackend&, bool)> set;
    } faults[] = {
        {"the backend cannot be reached",
         [](Testing::SharedBackend& shared, bool on) { shared.network->networkError = on; }},
        {"the backend fails", [](Testing::SharedBackend& shared, bool on) { shared.network->internalError = on; }},
        {"the cloud asks to wait",
         [](Testing::SharedBackend& shared, bool on) {
             shared.cloudNetwork->httpStatusCode =
                 on ? Brimlo::Http::HttpStatusCode::TooManyRequests : Brimlo::Http::HttpStatusCode::OK;
         }},
        // The cloud's synchronisers wait out the pause that it asked for, and leave the save where it is.
        {"the cloud's pause goes on", [](Testing::SharedBackend&, bool) {}},
    };
    for (const auto& fault : faults) {
        fault.set(shared, true);
        Click(Row().Find("delete"));
        // The first ok confirms the deletion. The synchronisation then fails, and a second dialog
        // takes the place of the first, so exactly one is open.
        Click(NewestDialog().Find("ok"), 2);
        ASSERT_EQ(Dialogs().size(), 1u) << fault.fault;
        EXPECT_EQ(NewestDialog().Find<Engine::Text>("message").Value(),
                  "Sam has progress that is not saved online yet.");
        EXPECT_EQ(NewestDialog().Find<Engine::Text>("ok").Value(), "Remove anyway");
        Click(NewestDialog().Find("cancel"), 1.5);
        EXPECT_NE(device.Profiles().Get(Sam), nullptr) << fault.fault;
        EXPECT_EQ(RowCount(), 1);
        // The button has to work again after the cancel, as the next round of the loop presses it.
        EXPECT_TRUE(Row().Find("delete").Interactable());
        // The progress is still the 3 that SetUp played.
        EXPECT_EQ(device.StateOf(Sam).Saved(), "levels 3");
        fault.set(shared, false);
    }

    shared.network->networkError = true;
    Click(Row().Find("delete"));
    Click(NewestDialog().Find("ok"), 2);
    // This second ok is the "Remove anyway" of the loop above, so the pupil leaves the device
    // without being synchronised.
    Click(NewestDialog().Find("ok"), 1.5);
    EXPECT_EQ(device.Profiles().Get(Sam), nullptr);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(Management().Find("empty").Visible());
    EXPECT_TRUE(session.Logged("from menu even if not synchronized"));
    EXPECT_EQ(CloudAvatar(), "bear") << "the cloud keeps Sam";
}

} // namespace
} // namespace Account::Profiles
