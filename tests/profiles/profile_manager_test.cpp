/*
 * Drives a profile manager in memory and through a file store, checking what it announces, what it
 * refuses and what survives a save and a load. The first fixture turns events and observed states
 * into one ordered list of strings, so an expectation covers order and count together. The second
 * fixture owns a temporary folder with one JSON path. Its loader reads that path into a fresh
 * store and lets a storer pass the state on to a manager. Those stores belong to the fixture and
 * so outlive the managers declared in the test bodies.
 */
#include "engine/io/files.h"
#include "foundation/storage/file_base_data_storage.h"
#include "platform/headless/headless_session.h"
#include "profiles/model/profile_manager.h"
#include "profiles/model/profile_manager_storer.h"

#include <gmock/gmock.h>

namespace Brimlo::Profiles {
namespace {

using Storage::ProfileManagerState;
using testing::ElementsAre;
using testing::ThrowsMessage;

std::shared_ptr<Profile> Player(const std::string& id, const std::string& nickname = "Mia")
{
    return std::make_shared<Profile>(id, nickname);
}

struct Colour : IProfileMetadata {
    // Equality is identity here, so two colours with the same name still count as different
    // records.
    bool Equals(const IProfileMetadata& other) const override { return this == &other; }

    std::string name;
};

void to_json(Engine::Json& json, const Colour& colour)
{
    // The key written here is the one read back below, so the two must change together.
    json = {{"name", colour.name}};
}

void from_json(const Engine::Json& json, Colour& colour)
{
    colour.name = json.at("name");
}

/// A manager for two, and all that it has told since the last look.
class WatchedProfileManager : public testing::Test, public IObserver<ProfileManagerState> {
protected:
    WatchedProfileManager()
    {
        const auto note = [this](const ProfileEvent& event, const std::string& name) {
            // The name is captured by value because the handler runs long after the constructor
            // and its arguments are gone.
            event.Subscribe([this, name](const ProfilePtr& profile) { m_told.push_back(name + " " + profile->Id()); })
                .Detach();
        };
        note(manager.OnAdded(), "added");
        note(manager.OnRemoved(), "removed");
        note(manager.OnUpdated(), "updated");
        note(manager.OnSelected(), "selected");
    }

    void OnNext(const ProfileManagerState& state) override
    {
        // The current profile is given by its id, and the quotes keep an unset one visible: with
        // one profile and no selection this reads "1 with current ''".
        m_told.push_back(fmt::format("{} with current '{}'", state.profiles.size(), state.current));
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

    // The exchange leaves an empty list behind, so the next expectation sees just what happened
    // after this one.
    std::vector<std::string> Told() { return std::exchange(m_told, {}); }

    // Room for two is what lets the refusal test fill the manager with a and b and have c turned
    // away.
    ProfileManager manager{2};

private:
    std::vector<std::string> m_told;
};

TEST_F(WatchedProfileManager, TellsOfEachChangeOnce)
{
    auto subscription = manager.Subscribe(*this);
    // Subscribing the same observer a second time adds no further notices: the opening state "0
    // with current ''" and the later states are expected once, not twice.
    auto again = manager.Subscribe(*this);
    IProfileManagerExtensions::AddAndSelect(manager, Player("a"));
    // This is a new object with the id of the current profile, and it leaves no trace in the list
    // below, so the selection is compared by more than object identity.
    manager.SetCurrent(Player("a"));
    manager.Update(Player("a"));
    EXPECT_THAT(Told(), ElementsAre("0 with current ''", "added a", "1 with current ''", "selected a",
                                    "1 with current 'a'", "updated a", "1 with current 'a'"));

    manager.Clear();
    // Disposing of the second handle ends the notices of state although the first is still held:
    // adding b is then told by its event alone. The clearing before it told a new state but raised
    // no removal event.
    again.Dispose();
    manager.Add(Player("b"));
    EXPECT_THAT(Told(), ElementsAre("0 with current ''", "added b"));
}

TEST_F(WatchedProfileManager, ARemovedProfileIsCurrentAgainWhenItComesBack)
{
    IProfileManagerExtensions::AddAndSelect(manager, Player("a"));
    manager.Remove(Player("a"));
    EXPECT_FALSE(manager.Current());
    // The selection outlives the removal as an id. The profile that returns under it becomes
    // current without a second selection event, and it is the new object, as the nickname Leo
    // shows.
    manager.Add(Player("a", "Leo"));
    EXPECT_EQ(manager.Current()->Nickname(), "Leo");
    EXPECT_THAT(Told(), ElementsAre("added a", "selected a", "removed a", "added a"));
}

TEST_F(WatchedProfileManager, RefusesBeforeAnythingChanges)
{
    const auto refusal = [](const char* message) { return ThrowsMessage<ProfileException>(message); };
    manager.Add(Player("a"));
    // One place is still free at this point, so the refusal can be due only to the repeated id.
    // The capacity is tested after b has taken the last place.
    EXPECT_THAT([&] { manager.Add(Player("a", "Leo")); }, refusal("Profile(a, Leo) has already been added"));
    manager.Add(Player("b"));
    EXPECT_THAT([&] { manager.Add(Player("c")); }, refusal("Profile(c, Mia) would provoke an excess of capacity"));
    EXPECT_THAT([&] { manager.Remove(Player("c")); }, refusal("Profile(c, Mia) has not been added"));
    EXPECT_THAT([&] { manager.SetCurrent(Player("c")); }, refusal("Profile(c, Mia) not added"));
    EXPECT_THAT([&] { manager.Update(Player("c")); }, refusal("Profile(c, Mia) not added"));
    // Two additions and nothing more show that the refused calls raised no event.
    EXPECT_THAT(Told(), ElementsAre("added a", "added b"));
}

TEST_F(WatchedProfileManager, TakesEverySavedProfileSilentlyEvenBeyondItsCapacity)
{
    manager.SetState({.profiles = {Player("a"), Player("b"), Player("c")}, .current = "c"});
    // Three saved profiles exceed the two places, and the manager widens itself to four instead of
    // refusing as an addition would.
    EXPECT_EQ(manager.Capacity(), 4);
    EXPECT_EQ(manager.Current()->Id(), "c");
    EXPECT_THAT(Told(), ElementsAre());
}

/// A profile list in a file of its own.
struct StoredProfiles : testing::Test {
    /// Reads the file into the manager as a host does when it starts.
    Yarv::Persistence::FileBaseDataStorage& Load(ProfileManager& manager)
    {
        // Held by pointer, so the reference returned from here stays valid when a later load makes
        // the vector grow.
        auto& store = stores.emplace_back(std::make_unique<Yarv::Persistence::FileBaseDataStorage>(file));
        store->Load();
        // The store has to be loaded first, since this step takes the state from it. The storer is
        // a temporary that ends with the statement, while the manager keeps what it was given.
        Storage::ProfileManagerStorer{manager, manager, *store}.Initialize();
        return *store;
    }

    Glimmerax::Platform::HeadlessSession session;
    const Glimmerax::Platform::TemporaryFolder folder;
    const Yarv::Persistence::JsonUtilitySerializor serializer;
    // Members are built in the order of declaration: this needs the folder, and the file storer
    // below needs both the serializer and this path.
    const std::filesystem::path path = folder.Path() / "profiles.json";
    const std::shared_ptr<Yarv::Persistence::ObjectFileStorer> file =
        std::make_shared<Yarv::Persistence::ObjectFileStorer>(serializer, path);
    std::vector<std::unique_ptr<Yarv::Persistence::FileBaseDataStorage>> stores;
};

TEST_F(StoredProfiles, ComeBackWithTheirRecords)
{
    ProfileMetadataTypes::Register<Colour>("Colour");
    {
        Yarv::Persistence::FileBaseDataStorage store{file};
        ProfileManager manager{2};
        Storage::ProfileManagerStorer storer{manager, manager, store};
        storer.Initialize();

        const auto mia = Player("a");
        // The null record is there to be lost: two entries go in, and one is expected after the
        // load.
        mia->Metadata().push_back(nullptr);
        ProfileExtensions::GetOrCreate<Colour>(*mia);
        // The second call finds the record made by the first, so the name lands on the same object
        // and no second colour appears.
        ProfileExtensions::GetOrCreate<Colour>(*mia)->name = "teal";
        IProfileManagerExtensions::AddAndSelect(manager, mia);
        // The storer is let go before the manager is emptied. Otherwise the clearing could reach
        // the store, and the saved list would no longer hold the profile.
        storer.Dispose();
        manager.Clear();
        store.Save();
    }
    ProfileManager manager{2};
    Load(manager);

    ASSERT_TRUE(manager.Current());
    EXPECT_EQ(manager.Current()->ToString(), "Profile(a, Mia)");
    EXPECT_EQ(manager.Current()->Metadata().size(), 1);
    EXPECT_EQ(ProfileExtensions::Get<Colour>(*manager.Current())->name, "teal");
}

TEST_F(StoredProfiles, OfNothingStartAnEmptyListAndMissingOnesAreLeftOut)
{
    const std::pair<const char*, std::size_t> cases[] = {
        {"null", 0},
        {R"({"$type":"ProfileManagerState","profiles":[null,{"id":"a","nickname":"Mia"}],"current":"a"})", 1},
    };
    for (const auto& [stored, count] : cases) {
        // Keys and values lie in two parallel arrays, so the single value belongs to the single
        // key. A stored null has to yield an empty state and not a missing one, and a null inside
        // the profile list is skipped, which leaves one of two entries.
        Engine::Files().Write(path,
                              std::string{R"({"dataKeys":["profileManagerState"],"dataValues":[)"} + stored + "]}");
        ProfileManager manager{2};
        auto& store = Load(manager);
        EXPECT_EQ(manager.Count(), count) << stored;
        EXPECT_NE(store.Get<ProfileManagerState>("profileManagerState"), nullptr) << stored;
    }
}

} // namespace
} // namespace Brimlo::Profiles
