/*
 * Checks what is kept about a profile on the device and what happens to it around a play session.
 * The first tests take avatars, metadata records, their JSON form and the save path one by one.
 * The later ones install the real bindings into a container over a storage in memory, then start
 * and quit play or let stored profiles be completed at start. The last one checks the installer's
 * settings and its refusal of a list without room.
 */
#include "account/profiles/profile_manager_installers.h"
#include "account/profiles/profile_session_command_manager.h"
#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "tests/account/account_host.h"

#include <gmock/gmock.h>

namespace Account::Profiles {
namespace {

using Brimlo::Profiles::Profile;
using Glimmerax::Platform::HeadlessSession;
using testing::HasSubstr;

ProfileAvatarBundle Avatars()
{
    // The order matters to the index checks: bear is 0, cat 1 and owl 2.
    return ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"bear", "cat", "owl"});
}

TEST(ProfileAvatars, EveryAvatarCanBeDrawnAndAnUnknownOneShowsAsNone)
{
    HeadlessSession session;
    const auto avatars = Avatars();
    std::set<std::string> drawn;
    // With even draws, the chance that a given avatar is missed 200 times is (2/3)^200, about 1 in
    // 10^35, so the test does not fail by bad luck.
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(ProfileAvatarBundle::NameOf(avatars.GetRandomAvatar()));
    EXPECT_EQ(drawn, (std::set<std::string>{"bear", "cat", "owl"}));

    EXPECT_EQ(avatars.GetAvatarIndex("owl"), 2);
    // An unknown name gets index 0, the same as bear, so the index alone does not show that an
    // avatar is missing. GetAvatar does, by returning null.
    EXPECT_EQ(avatars.GetAvatarIndex("unicorn"), 0);
    EXPECT_EQ(avatars.GetAvatar("unicorn"), nullptr);
    EXPECT_THROW(avatars.GetAvatarAt(-1), Engine::ArgumentOutOfRangeException);
    // 3 is one past the last of the three avatars.
    EXPECT_THROW(avatars.GetAvatarAt(3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ProfileAvatarBundle{}.GetRandomAvatar(), Engine::InvalidOperationException);
}

TEST(ProfileRecords, ReadingAddsOneEmptyRecordAndTheViewShowsTheProfile)
{
    HeadlessSession session;
    Profile profile{"p1", "Noor"};
    EXPECT_FALSE(ProfileExtensions::GetAvatar(profile));
    EXPECT_FALSE(ProfileExtensions::GetCultureName(profile));
    // The first read added the record and the second found it, so two reads leave one record
    // behind.
    EXPECT_EQ(profile.Metadata().size(), 1U);
    EXPECT_TRUE(ProfileExtensions::IsOnline(profile));

    const auto avatars = Avatars();
    ProfileExtensions::SetAvatar(profile, "cat");
    ProfileExtensions::AddGroup(profile, {.id = "g1", .name = "Class 2B", .code = "QX7"});
    // Adding the same class twice is not filtered out: the view is expected to show it two times.
    ProfileExtensions::AddGroup(profile, {.id = "g1", .name = "Class 2B", .code = "QX7"});
    const auto view = ProfileExtensions::ToViewData(profile, avatars, true);
    EXPECT_EQ(view.id, "p1");
    EXPECT_EQ(view.name, "Noor");
    EXPECT_EQ(view.avatar, avatars.GetAvatar("cat"));
    EXPECT_FALSE(view.selected);
    EXPECT_TRUE(view.interactable);
    EXPECT_EQ(view.groups, (std::vector<Views::ProfileViewData::Group>(2, {"g1", "Class 2B", "QX7"})));

    ProfileExtensions::AddLocalGroup(profile);
    // One local group is enough to make the profile count as offline, though it still has its two
    // online classes.
    EXPECT_FALSE(ProfileExtensions::IsOnline(profile));
    ProfileExtensions::SetAvatar(profile, "unicorn");
    // The unknown name is stored without complaint and shows as no picture in the view.
    EXPECT_EQ(ProfileExtensions::ToViewData(profile, avatars, false).avatar, nullptr);
}

TEST(ProfileRecords, TravelWithTheProfileUnderTheirStoredNames)
{
    HeadlessSession session;
    // The stored form names each record's type under "$type", so the types are registered before a
    // profile is written or read.
    RegisterProfileMetadata();
    Profile profile{"p1", "Noor"};
    ProfileExtensions::SetCultureName(profile, "fr-FR");
    ProfileExtensions::SetAvatar(profile, "owl");
    ProfileExtensions::AddGroup(profile, {.id = "g1", .name = "Class 2B", .code = "QX7"});
    const Engine::Json json = profile;
    const auto text = json.dump();
    // Compared as text, since profiles already stored depend on these exact type and field names;
    // a renamed class must not change them.
    EXPECT_THAT(text,
                HasSubstr(R"({"$type":"Glimmerax.AccountServices.Profiles.ProfileSettings","cultureName":"fr-FR")"));
    EXPECT_THAT(text,
                HasSubstr(R"("$type":"Glimmerax.AccountServices.Profiles.ProfileGroupMetadata","groups":[{"id":"g1")"));

    Profile read;
    from_json(json, read);
    // Three values were set but two records exist: culture and avatar share the settings record,
    // and the groups have their own. The assertion also guards the indexing below.
    ASSERT_EQ(read.Metadata().size(), 2U);
    EXPECT_TRUE(read.Metadata()[0]->Equals(*profile.Metadata()[0]));
    EXPECT_TRUE(read.Metadata()[1]->Equals(*profile.Metadata()[1]));
    // Records of different types are unequal, so the two checks above cannot pass by Equals
    // accepting whatever it gets.
    EXPECT_FALSE(read.Metadata()[0]->Equals(*profile.Metadata()[1]));
}

TEST(ProfileStorage, AnIdFromTheServerStaysInsideTheProductFolder)
{
    HeadlessSession session;
    // Joined to the folder as it is, this id would climb two folders up.
    const Profile profile{"../../etc/x", "Noor"};
    const auto path = ProfileStorageUtility::ProfileStoragePath(profile, "Glimmerax");
    EXPECT_EQ(path.parent_path(), Engine::Application::PersistentDataPath() / "Glimmerax");
    EXPECT_EQ(path.filename().string().find('/'), std::string::npos);
    EXPECT_EQ(path.filename().string().substr(0, 8), "profile_");
}

/// Counts its runs, and fails when told.
class CountingCommand : public Glimmerax::Commands::ICommand {
public:
    Engine::Task<> Execute(Engine::CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        // Counted before the failure is thrown, so a failed run counts as well.
        ++runs;
        if (fail)
            throw Engine::InvalidOperationException{"The game could not start"};
        // Makes the function a coroutine, so the exception above ends up in the task and is not
        // thrown at the caller of Execute.
        co_return;
    }
    int runs = 0;
    bool fail = false;
};

TEST(ProfileSessions, QuitHandsBackThePausedPlayAfterWritingTheStores)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Engine::Container container;
    // Bound by reference: the container does not own the storage, which is declared first and so
    // outlives it.
    container.BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
    const auto start = std::make_shared<CountingCommand>();
    const auto quit = std::make_shared<CountingCommand>();
    Testing::InstallAroundTheSession(container, false, {.start = start, .reload = start, .quit = quit});
    container.Initialize();

    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto profile = std::make_shared<Profile>("p1", "Noor");
    profiles.Add(profile);
    auto& sessions = container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    const auto played = session.Await(sessions.Start(profile));
    EXPECT_EQ(start->runs, 1);
    ASSERT_TRUE(played && played->IsPlaying());

    // Leaves an unsaved change in the storage, so the IsDirty check after Quit shows that the
    // stores were written.
    storage.SetString("changed", "yes");
    const auto quitted = session.Await(sessions.Quit(profile));
    // Quit returns the very session that Start gave, now no longer playing.
    EXPECT_EQ(quitted, played);
    EXPECT_FALSE(played->IsPlaying());
    EXPECT_EQ(quit->runs, 1);
    EXPECT_FALSE(sessions.GetCurrent());
    EXPECT_FALSE(
        container.Resolve<Glimmerax::AccountServices::Storage::DataStorageManager>().IsDirty(storage.ToString()));

    // Settle turns the failure into a result with an error in it, so Await does not throw and the
    // message can be read.
    const auto reload = session.Await(Engine::Settle(sessions.GetOrCreate(profile)->Reload()));
    EXPECT_THAT(Engine::MessageOf(reload.error), HasSubstr("no play session for profile Profile(p1, Noor)"));

    // A launch whose game does not start leaves nobody playing, so that the next launch can go.
    start->fail = true;
    const auto failed = session.Await(Engine::Settle(sessions.Start(profile)));
    EXPECT_TRUE(failed.error);
    EXPECT_FALSE(sessions.GetCurrent());
    // The failed launch must clear both the current session and the profile's own play session;
    // one left behind would make the profile look as if it were still playing.
    EXPECT_FALSE(sessions.GetOrCreate(profile)->PlaySession());
    container.Dispose();
}

TEST(ProfileSettingsPatcher, GivesTheStoredProfilesWhatTheyLackAtStartAndLeavesTheOthersAlone)
{
    HeadlessSession session;
    RegisterProfileMetadata();
    Yarv::Persistence::MemoryDataStorage storage;
    {
        // This block plays an earlier run: it stores one profile without settings and one with
        // both, and its list is gone before the container starts.
        Brimlo::Profiles::ProfileManager list{4};
        list.Add(std::make_shared<Profile>("bare", "Noor"));
        auto dressed = std::make_shared<Profile>("dressed", "Ada");
        ProfileExtensions::SetAvatar(*dressed, "owl");
        ProfileExtensions::SetCultureName(*dressed, "fr-FR");
        list.Add(dressed);
        Brimlo::Profiles::Storage::ProfileManagerState::RegisterStoredType();
        // The container's profile manager reads its list from this key, as the count of two below
        // shows.
        storage.Set("profileManagerState",
                    std::make_shared<Brimlo::Profiles::Storage::ProfileManagerState>(list.GetState()));
    }
    Engine::Container container;
    container.BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
    Testing::InstallAroundTheSession(container);
    container.Initialize();
    // The session runs on after Initialize, which gives the work begun at start time to finish.
    session.RunFor(1);

    auto& profiles = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    ASSERT_EQ(profiles.Count(), 2);
    const auto bare = profiles.Get("bare");
    EXPECT_TRUE(ProfileExtensions::GetAvatar(*bare).has_value());
    // The bare profile had no culture, so this is the default it was given. Its avatar is drawn at
    // random, and so the line above checks just that there is one.
    EXPECT_EQ(ProfileExtensions::GetCultureName(*bare), "en-US");
    const auto dressed = profiles.Get("dressed");
    EXPECT_EQ(ProfileExtensions::GetAvatar(*dressed), "owl");
    EXPECT_EQ(ProfileExtensions::GetCultureName(*dressed), "fr-FR");
    const auto patches = std::ranges::count_if(session.log, [](const auto& message) {
        return message.text.find("Setting default values") != std::string::npos;
    });
    // Two profiles were loaded and one message was logged, so the complete profile was not patched
    // with values it already had.
    EXPECT_EQ(patches, 1);
    container.Dispose();
}

TEST(ProfileInstaller, BindsTheManagementScreensSettingsAndRefusesAListWithoutRoom)
{
    HeadlessSession session;
    const auto avatars = std::make_shared<ProfileAvatarBundle>(Avatars());
    Engine::Container container;
    ProfileOfflineManagerInstaller profiles;
    profiles.profileAvatarBundle = avatars;
    profiles.profileImportSettings.importMode = ProfileImportMode::Multiple;
    profiles.profileManagementControllerSettings.localProfilesEnabled = true;
    profiles.Install(container);
    EXPECT_EQ(container.Resolve<ProfileImportSettings>().importMode, ProfileImportMode::Multiple);
    EXPECT_TRUE(container.Resolve<ProfileManagementSettings>().localProfilesEnabled);

    for (const int capacity : {0, -1}) {
        // A fresh container for each capacity, so that nothing bound before plays a part in the
        // refusal.
        Engine::Container another;
        ProfileOfflineManagerInstaller noRoom;
        // The avatars are supplied as in the working install above, which leaves the capacity as
        // the reason for the exception. 0 is refused as well as -1.
        noRoom.profileAvatarBundle = avatars;
        noRoom.profileCapacity = capacity;
        EXPECT_THROW(noRoom.Install(another), Engine::ArgumentOutOfRangeException) << capacity;
    }
}

} // namespace
} // namespace Account::Profiles
