/*
 * Runs a family's tablet and phone in one headless session and checks that a child's profile and
 * progress travel between them. Playing writes a save file in the device's own folder, the
 * synchronisation carries it to the cloud, and the other device writes what it receives to its own
 * file, from which the levels won are counted. The devices have separate stores and folders, but
 * share the session's clock and network, the application's focus events and the parent's token. A
 * device must have created or synchronised a child before the child can play there.
 */
#include "engine/application.h"
#include "engine/io/file_writer.h"
#include "family/app/family_manager.h"
#include "family/profiles/profile_extensions.h"
#include "family/profiles/profile_system_installer.h"
#include "family/profiles/sync_storage_triggers.h"
#include "game/app/storage_utility.h"
#include "game/cloud/profile_state_manager.h"
#include "game/progression/progression_manager.h"
#include "tests/support/cloud_clients.h"
#include "tests/support/local_services.h"

#include <map>

namespace Glimmerax::Algebra::Cloud {
namespace {

using namespace Testing;
using namespace testing;
using Brimlo::Profiles::ProfilePtr;
namespace Extensions = Family::Runtime::ProfileExtensions;

const char* const Sami = "e83b5f06-student-sami";

/// The family store of one device.
class DeviceStore : public Yarv::Persistence::IDataStorage {
public:
    void SetString(const std::string& key, std::string value) override { m_values[key] = std::move(value); }
    std::string GetString(const std::string& key, std::string defaultValue) override
    {
        // Asks first, because the index operator would insert an empty entry for an unknown key,
        // and HasKey would then find it.
        return m_values.contains(key) ? m_values[key] : defaultValue;
    }
    bool HasKey(const std::string& key) const override { return m_values.contains(key); }
    void DeleteKey(const std::string& key) override { m_values.erase(key); }
    void DeleteAll() override { m_values.clear(); }
    std::vector<std::string> GetAllKeys() const override
    {
        std::vector<std::string> keys;
        keys.reserve(m_values.size());
        for (const auto& entry : m_values)
            keys.push_back(entry.first);
        return keys;
    }

private:
    std::map<std::string, std::string> m_values;
};

/// Counts its runs: what the game would load or leave.
class CountedCommand : public Commands::ICommand {
public:
    Engine::Task<> Execute(Engine::CancellationToken = {}, Commands::Progress = {}) override
    {
        ++runs;
        co_return;
    }
    // The resume test waits for this count on the reload command to learn that the game was told
    // to load again.
    int runs = 0;
};

/// Signs each request of the family with the parent's token.
class ParentSigner : public IAuthenticator, public Family::Login::IAuthenticatorProvider {
public:
    explicit ParentSigner(std::string token) : m_token(std::move(token)) {}
    bool CanAuthenticate() const override { return true; }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        headers.emplace_back("Authorization", "Bearer " + m_token);
    }
    const Engine::Event<IAuthenticator*>& OnAuthenticatorSet() const override { return m_set; }
    // The device calls this last, after the provider is set and the system installed, so that
    // handlers added in those steps hear of the signer.
    void Announce() { m_set.Raise(this); }

private:
    std::string m_token;
    Engine::Event<IAuthenticator*> m_set;
};

/// The family profile system as the game installs it, with the device's own saves, and the family's cloud through
/// the stand-in's signed addresses.
class DeviceInstaller : public Family::Profiles::ProfileSystemInstaller {
public:
    DeviceInstaller(std::filesystem::path saves, CloudPtr cloud) : m_saves(std::move(saves)), m_cloud(std::move(cloud))
    {}

    CloudPtr ResolveProfileCloudStorageService() override { return m_cloud; }
    std::shared_ptr<Brimlo::Profiles::Synchronization::IProfileStateManagerFactory>
    ResolveProfileStateManagerFactory() override
    {
        // Made at the first call and kept, so that later calls get the same factory. Its file
        // names must agree with those in Play and LevelsWon: a child with the id 7 has
        // profile_7.json in the device's data folder.
        if (!m_stateManagers)
            m_stateManagers = std::make_shared<ProfileStateManager::Factory>(
                *ResolveProfileSessionManager(), stores, serializer,
                [folder = m_saves](const std::string& id) { return folder / ("profile_" + id + ".json"); });
        return m_stateManagers;
    }
    Triggers ResolveProfileStateSynchronizerTriggers() override
    {
        // Two occasions to synchronise: a changed state during play, and the return of the app.
        // The second gets an empty spinner handle, and its callback reloads the play session,
        // which the resume test sees as a run of the reload command.
        auto& sessions = *ResolveProfileSessionManager();
        return {std::make_shared<Family::Profiles::ProfileSyncStorageOnStateChanged>(sessions),
                std::make_shared<Family::Profiles::ProfileSyncStorageOnResume>(
                    [] { return Engine::Handle<Views::Spinners::SpinnerView>{}; }, sessions, std::nullopt,
                    [](const Brimlo::Profiles::Session::SessionPtr& session) { session->Reload().OnDone([] {}); })};
    }

    Yarv::Persistence::JsonUtilitySerializor serializer;
    AccountServices::Storage::DataStorageManager stores{{}, {}};

private:
    std::filesystem::path m_saves;
    CloudPtr m_cloud;
    // Declared after the serializer and the stores that the factory is given, so this hold on it
    // is released before they are destroyed.
    std::shared_ptr<ProfileStateManager::Factory> m_stateManagers;
};

/// One of the family's devices, with a data folder of its own, signed in as the parent.
struct FamilyDevice {
    FamilyDevice(Platform::HeadlessSession& session, const std::filesystem::path& folder,
                 const ServiceSettings& services, const std::string& token, Brimlo::Synchronization::CloudPtr cloud)
        : session(session),
          signer(token),
          saves(folder / "data"),
          installer(std::make_shared<DeviceInstaller>(saves, std::move(cloud)))
    {
        // Comes before any save is written or read through the device.
        StorageUtility::RegisterStoredTypes();
        manager.Settings = std::make_shared<Family::BrimloFamilyProductSettings>();
        manager.Settings->backendSettings = std::make_shared<Family::BackendSettings>();
        manager.Settings->backendSettings->backendEnvironment = Family::BackendEnvironment::qa;
        manager.Settings->backendSettings->familyServiceRoute = services.backendUrl + "/family/v1/users";
        manager.session = std::make_shared<Family::Session>(store);
        // Puts the parent's user data straight into the session, in place of a login; the requests
        // are signed by the signer.
        manager.session->Data.userData = Family::UserData{.user = Family::User{.uuid = Sami}};
        manager.LoginAccessController = std::make_shared<Family::Login::LoginAccessControllerProxy>();
        manager.LoginAccessController->SetAuthenticatorProvider(&signer);
        // The settings, the session, the signer and these commands must be in place before
        // Install, which works from the manager and the installer as they are then.
        installer->commands = {.start = start, .quit = quit, .reload = reload};
        installer->Install(manager, store);
        signer.Announce();
    }

    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles() { return *manager.ProfileManager; }
    /// Everything that the family has at the service, and the child's play state here. Another test's children may
    /// come and go meanwhile.
    void Synchronize(const ProfilePtr& child)
    {
        // The callback answers true for a failed child with another id, so that only a failure of
        // this child counts.
        session.Await(
            Profiles().Synchronize({}, [&](const ProfilePtr& failed, auto&) { return failed->Id() != child->Id(); }));
    }
    /// The child plays here, and wins the first levels, as far as the save of the next frame.
    void Play(const ProfilePtr& child, int levels)
    {
        session.Await(manager.ProfileSessionManager->Start(child));
        auto& stores = installer->stores;
        // Opens the same file that the state manager's factory names, so that what is played here
        // is what gets synchronised.
        m_store.emplace(std::make_shared<Yarv::Persistence::ObjectFileStorer>(
                            installer->serializer, saves / ("profile_" + child->Id() + ".json")),
                        child->Id());
        stores.InitializeAndAdd(*m_store, child->Id());
        ProgressionManager progression{*m_store, ReadCourse()};
        progression.Load();
        auto& chapter = progression.GetProgression().GetOrCreateBundle("AppStore").GetOrCreateChapter(0);
        // Levels are set by name, not added: 2 gives "0" and "1" as won. A later call with 4
        // writes these two again and leaves 4 won, not 6.
        for (int level = 0; level < levels; ++level)
            chapter.GetOrCreateLevel(std::to_string(level)) = {std::to_string(level), 1, LockState::Won};
        // The order matters: the progression goes into the store, the stores pass on their
        // changes, and the flush finishes the writing. LevelsWon reads the file, and could find an
        // older state without the last step.
        progression.Save();
        stores.PersistChanges();
        Engine::Writer().Flush();
    }
    void StopPlaying(const ProfilePtr& child)
    {
        // The store is taken out of the manager before it is destroyed, since the manager was
        // given the object itself in Play. The play session ends last.
        installer->stores.Remove(child->Id());
        m_store.reset();
        session.Await(manager.ProfileSessionManager->Quit(child));
    }
    int LevelsWon(const ProfilePtr& child)
    {
        const auto file = saves / ("profile_" + child->Id() + ".json");
        // A child who has not played here and whose save has not arrived has no file, and counts
        // as 0 levels.
        if (!Engine::Files().Exists(file))
            return 0;
        using Yarv::Persistence::DataPersistenceObjectModel;
        // Counts from the file on this device, not from the open store or the cloud, so the number
        // shows what has really arrived.
        return ProfileProgressionCalculator::Compute(
                   installer->serializer.Deserialize<DataPersistenceObjectModel>(Engine::Files().Read(file)))
            .levelsComplete;
    }

    Platform::HeadlessSession& session;
    ParentSigner signer;
    std::filesystem::path saves;
    std::shared_ptr<DeviceStore> store = std::make_shared<DeviceStore>();
    std::shared_ptr<CountedCommand> start = std::make_shared<CountedCommand>();
    std::shared_ptr<CountedCommand> quit = std::make_shared<CountedCommand>();
    std::shared_ptr<CountedCommand> reload = std::make_shared<CountedCommand>();
    // Declared after the saves path, from which the constructor builds it: members are initialised
    // in the order of their declaration.
    std::shared_ptr<DeviceInstaller> installer;
    Family::BrimloFamilyManager manager;

private:
    // Holds a value from Play until StopPlaying, while the child's save is open.
    std::optional<AccountServices::Storage::FileBaseStorageWithId> m_store;
};

/// A family's tablet and phone, against the stand-in's profile service and its cloud storage on Azurite.
struct FamilyDevices : CloudTest {
    void SetUp() override
    {
        // The skip leaves SetUp at once and the test's body is not run, so the empty tablet and
        // phone are never touched.
        if (services.blobStore.url.empty())
            GTEST_SKIP() << "The services run without Azurite: ./check starts it";
        // The services answer in real time while the session's clock is virtual; the pace keeps
        // time limits from running out before an answer can come.
        session.networkPace = std::chrono::milliseconds{15};
        http.PassOthersTo(&session.Network());
        const std::string token = LocalServices::AccessToken("sami", "seven-apples", "family");
        // Called once for each device: both get a client of their own, but with the same token and
        // backend, and so meet in the same storage.
        const auto cloud = [&] {
            using namespace Brimlo::CloudStorage::SasProvider;
            return Refreshable<CloudStorageSasService>(
                std::make_shared<SasProviderWithAuthTokenService>(token, services.backendUrl),
                std::make_shared<BlobStorageService>());
        };
        tablet.emplace(session, folder.Path() / "tablet", services, token, cloud());
        phone.emplace(session, folder.Path() / "phone", services, token, cloud());
    }
    /// The app goes to the background for that long, and comes back.
    void AwayFor(double seconds)
    {
        // The event belongs to the application, so it is not aimed at one of the two devices.
        Engine::Application::FocusChanged().Raise(false);
        session.RunFor(seconds);
        Engine::Application::FocusChanged().Raise(true);
    }

    ServiceSettings services = LocalServices::Settings();
    // Declared before the devices, so that it is destroyed after them and their folders last as
    // long as they do.
    Platform::TemporaryFolder folder;
    std::optional<FamilyDevice> tablet;
    std::optional<FamilyDevice> phone;
};

TEST_F(FamilyDevices, AChildMadeAndPlayedOnOneDeviceComesWithProgressAndAvatarToTheOther)
{
    // As the wizard makes a child: the synchroniser first, so that it sees the avatar and the age as changes.
    const auto lio = session.Await(tablet->Profiles().SynchronizedCreate("Lio"));
    tablet->manager.ProfileSynchronizerManager->GetOrCreate(lio);
    Extensions::SetAvatar(*lio, "sheep");
    Extensions::SetBirthday(*lio, {2019, 4, 9});
    session.Await(tablet->Profiles().Synchronize(lio));
    tablet->Play(lio, 2);
    // Time for the upload while the child still plays. The log is checked before StopPlaying, so
    // that the end of the session cannot be what sent the save.
    session.RunFor(2);
    EXPECT_TRUE(session.Logged("ProfileSyncStorageOnStateChanged")) << "the save went up during play";
    tablet->StopPlaying(lio);

    // The first that the phone hears of this child: the profile, avatar, birthday and save must
    // all come from the service.
    phone->Synchronize(lio);
    const auto there = phone->Profiles().Get(lio->Id());
    ASSERT_TRUE(there);
    EXPECT_EQ(there->Nickname(), "Lio");
    EXPECT_EQ(Extensions::GetEmoteId(*there), "sheep");
    EXPECT_EQ(Extensions::GetBirthday(*there), (Family::Profiles::Birthday{2019, 4, 9}));
    EXPECT_EQ(phone->LevelsWon(there), 2);
}

TEST_F(FamilyDevices, ANewerStateFoundOnResumeIsTakenInAndTheGameReloads)
{
    const auto lio = session.Await(tablet->Profiles().SynchronizedCreate("Lio"));
    session.Await(tablet->Profiles().Synchronize(lio));
    tablet->Play(lio, 1);
    session.RunFor(2);
    tablet->StopPlaying(lio);
    phone->Synchronize(lio);
    const auto there = phone->Profiles().Get(lio->Id());
    ASSERT_TRUE(there);
    ASSERT_EQ(phone->LevelsWon(there), 1);

    // The child plays on the phone while a sibling's turn on the tablet wins more.
    phone->Play(there, 1);
    tablet->Play(lio, 4);
    session.RunFor(2);
    tablet->StopPlaying(lio);

    // The tablet's 4 levels are in the cloud by now, but the phone keeps its own state until
    // something makes it look.
    EXPECT_EQ(phone->LevelsWon(there), 1);

    AwayFor(6);
    // The reload depends on answers from the services, so the test waits for it, up to the limit
    // of 20, instead of running for a fixed time.
    ASSERT_TRUE(session.RunUntil([&] { return phone->reload->runs == 1; }, 20));
    // The tablet's save has replaced the phone's: 4 levels, not the 5 that adding both would give.
    EXPECT_EQ(phone->LevelsWon(there), 4);
    EXPECT_TRUE(phone->manager.ProfileSessionManager->IsPlaying(*there)) << "a new play session begins";
}

} // namespace
} // namespace Glimmerax::Algebra::Cloud
