#include "account/screens/profile_management.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/views/spinner.h"
#include "tests/account/profiles/services_host.h"
#include "tests/support/local_services.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/real_time.h"
#include "tests/support/screens.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Account::Profiles {
namespace {

using Glimmerax::Platform::HeadlessSession;
using Glimmerax::Testing::ScreenOf;
using namespace Testing;

/// The teacher "bram" of the local services on the management screen of a device of their own.
struct ServicesManagement : testing::Test {
    void SetUp() override
    {
        if (services.blobStore.url.empty())
            GTEST_SKIP() << "The services run without Azurite: ./check starts it";
        session.networkPace = std::chrono::milliseconds{5};
        teacher.token = Glimmerax::Testing::LocalServices::AccessToken("bram", "thirty-pupils");
        // The installer gives the screens their settings.
        device.emplace(teacher, services, [](ProfileOnlineManagerInstaller& profiles) {
            profiles.profileImportSettings.importMode = ProfileImportMode::Multiple;
        });
        Login::Screens::BuildProfileManagement(Engine::Scenes().Persistent(), *device->container);
        session.RunFor(0.5);
    }
    void TearDown() override
    {
        for (const auto& object : {"ProfileManagement", "ProfileImport", "Menus"})
            if (const auto found = Engine::Scenes().FindObject(object))
                found->Destroy();
        session.Step();
    }

    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles()
    {
        return device->container->Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    }
    static Engine::List Rows(const char* object, const char* list) { return ScreenOf(object).Find<Engine::List>(list); }
    static Engine::Control Row(const char* object, const char* list, const std::string& name)
    {
        const auto rows = Rows(object, list);
        for (int row = 0; row < rows.Count(); ++row) {
            if (rows.At(row).Entry().GetText("label") == name)
                return rows.At(row).Entry();
        }
        throw std::runtime_error{"No row shows " + name};
    }
    /// Steps in real time while the network answers, until the condition holds or 20 s have passed.
    bool Until(const std::function<bool()>& condition)
    {
        return Glimmerax::Testing::StepInRealTime(session, condition, 20, HeadlessSession::FrameLength);
    }
    static std::vector<Glimmerax::Dialogs::DialogView*> Dialogs() { return Glimmerax::Testing::OpenDialogs(); }
    static Engine::Control NewestDialog()
    {
        const auto dialogs = Dialogs();
        if (dialogs.empty())
            throw std::runtime_error{"No dialog"};
        return dialogs.back()->Object().GetComponent<Engine::ControlScreen>()->Root();
    }
    static bool DialogOpen() { return !Dialogs().empty(); }
    /// As a screen reader presses a button.
    static void Press(const Engine::Control& button) { button.Item().Invoke("clicked"); }
    static bool Spinning()
    {
        const auto spinners =
            Engine::Scenes().Persistent().Root().GetComponentsInChildren<Glimmerax::Views::Spinners::SpinnerView>();
        return std::ranges::any_of(spinners, [](const auto* spinner) { return !spinner->Sources().empty(); });
    }

    HeadlessSession session;
    Glimmerax::ServiceSettings services = Glimmerax::Testing::LocalServices::Settings();
    Teacher teacher;
    std::optional<Device> device;
};

TEST_F(ServicesManagement, ATeacherImportsPupilsEditsANameWhileTheServerIsDownAndDeletesAProfile)
{
    session.Click(ScreenOf("ProfileManagement").Find("importLaunch"));
    ASSERT_TRUE(Until([] { return Rows("ProfileImport", "students").Count() == 30; }))
        << ScreenOf("ProfileImport").Root().Visible() << " " << Rows("ProfileImport", "students").Count() << " "
        << ScreenOf("ProfileImport").Find("waiting").Visible();
    EXPECT_EQ(Rows("ProfileImport", "tabs").At(0).Entry().GetText("label"), "6C");
    const auto students = Rows("ProfileImport", "students");
    std::vector<std::string> picked;
    // The class's last two pupils are the import tests' own, which look at every request made for them.
    for (int row = 25; row < 28; ++row) {
        picked.push_back(students.At(row).Entry().GetText("label"));
        // Below the fold of the list: pressed as a screen reader presses it.
        const auto selection = students.At(row).Entry().Find("selection");
        selection.Item().Invoke("toggle");
        selection.Item().Invoke("toggled");
    }
    session.RunFor(0.1);
    session.Click(ScreenOf("ProfileImport").Find("importMultiple"));
    ASSERT_TRUE(Until([&] { return Profiles().Count() == 3 && Rows("ProfileManagement", "rows").Count() == 3; }));
    ASSERT_TRUE(Until([&] {
        const auto rows = Rows("ProfileManagement", "rows");
        for (int row = 0; row < rows.Count(); ++row) {
            if (rows.At(row).Entry().GetText("syncIcon") != "Images/Account/SyncSynchronised")
                return false;
        }
        return true;
    })) << "no row stays on its spinner";
    EXPECT_FALSE(ScreenOf("ProfileImport").Root().Visible());

    // The user backend's routes of one pupil drop every request: for that pupil, the server is gone.
    const std::string name = picked.back();
    const auto profile = *std::ranges::find(Profiles().All(), name, &Brimlo::Profiles::IProfile::Nickname);
    for (const auto& path : {"/api/v2/profiles/" + profile->Id(), "/api/v2/profiles/" + profile->Id() + "/token"})
        Spoil(session, services.backendUrl, {{"path", path}, {"drop", true}, {"count", 2}});

    Press(Row("ProfileManagement", "rows", name).Find("edit"));
    session.RunFor(0.1);
    ScreenOf("ProfileManagement").Find("editor").Find("name").Set("text", std::string{"Renamed"});
    session.RunFor(0.1);
    Press(ScreenOf("ProfileManagement").Find("editor").Find("validate"));
    ASSERT_TRUE(Until([] { return DialogOpen(); }));
    EXPECT_THAT(NewestDialog().Find<Engine::Text>("message").Value(), testing::HasSubstr("internet connection"));
    Press(NewestDialog().Find("ok"));
    ASSERT_TRUE(Until([&] { return !DialogOpen() && !Spinning(); }));
    EXPECT_EQ(profile->Nickname(), name);
    EXPECT_NO_THROW(Row("ProfileManagement", "rows", name)) << "the row keeps the old name";

    // Once the server is back, a synchronisation converges on the old name: the refused one was not kept to push.
    // Whether the edit used up the pupil's dropped token requests depends on timing, so a first synchronisation may
    // still meet one of them and fail; the next one goes through.
    const auto icon = [&] { return Row("ProfileManagement", "rows", name).GetText("syncIcon"); };
    bool synchronised = false;
    for (int attempt = 0; attempt < 3 && !synchronised; ++attempt) {
        Press(Row("ProfileManagement", "rows", name).Find("synchronize"));
        session.RunFor(0.5);
        ASSERT_TRUE(Until(
            [&] { return icon() == "Images/Account/SyncSynchronised" || icon() == "Images/Account/SyncFailed"; }));
        synchronised = icon() == "Images/Account/SyncSynchronised";
    }
    ASSERT_TRUE(synchronised);
    EXPECT_EQ(profile->Nickname(), name);

    const std::string removed = picked.front();
    Press(Row("ProfileManagement", "rows", removed).Find("delete"));
    ASSERT_TRUE(Until([] { return DialogOpen(); }));
    Press(NewestDialog().Find("ok"));
    ASSERT_TRUE(Until([&] { return Profiles().Count() == 2 && !Spinning(); }));
    EXPECT_THROW(Row("ProfileManagement", "rows", removed), std::runtime_error);
    EXPECT_EQ(Rows("ProfileManagement", "rows").Count(), 2);
}

} // namespace
} // namespace Account::Profiles
