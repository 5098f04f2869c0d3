/*
 * Drives the keyed stores from memory to disk and back, and the manager that decides when they are
 * written. A test typically changes a store, saves it and reads the file through a second store
 * object, since the first would answer from memory. The `Storage` fixture owns one store on
 * data/app.json, and `StorageManager` puts a manager over that same store. Failures are planted
 * through `files`, by operation or path, and the log is read through `session`. A background save
 * completes during `session.Step()`, so it matters whether a failure is planted before or after
 * that call.
 */
#include "foundation/storage/data_persistence.h"
#include "foundation/storage/data_storage_manager_scriptable_proxy.h"
#include "foundation/storage/data_storage_recovery.h"
#include "foundation/storage/file_base_data_storage.h"
#include "foundation/storage/memory_data_storage.h"
#include "tests/foundation/fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

namespace Glimmerax::Testing {
namespace {

using namespace Yarv::Persistence;
using namespace AccountServices::Storage;
using namespace AccountServices::Utilities::DataStorageRecoveryExtensions;

struct Score {
    int stars = 0;
};

void to_json(Json& json, const Score& score)
{
    json = {{"stars", score.stars}};
}

void from_json(const Json& json, Score& score)
{
    // `at` throws when the name is missing and `get_to` when the value is not a number, so bad
    // data surfaces as an exception instead of passing for zero stars.
    json.at("stars").get_to(score.stars);
}

std::shared_ptr<Score> Stars(int stars)
{
    return std::make_shared<Score>(Score{stars});
}

class Storage : public FoundationTest {
protected:
    Storage() { StoredTypes::Register<Score>("Score"); }

    // Two stores opened under one id share the file but not their contents, and a fresh one holds
    // nothing from disk until `Load` is called.
    FileBaseStorageWithId Open(const std::string& id = "app") const
    {
        return {std::make_shared<ObjectFileStorer>(serializer, DataFile("data/" + id + ".json")), id};
    }
    std::string Saved(const std::string& id = "app")
    {
        auto reopened = Open(id);
        reopened.Load();
        return reopened.GetString("k");
    }

    // Has to stay above `store`: members are initialised in order of declaration, and `Open` uses
    // the serializer while `store` is being built.
    JsonUtilitySerializor serializer;
    FileBaseStorageWithId store = Open();
};

TEST_F(Storage, WritesTheSaveFormAndReadsItBack)
{
    store.SetString("k", "v");
    store.Set("score", Stars(1));
    store.Set("none", nullptr);
    // `Get` hands out the stored object itself, so raising the stars from 1 to 3 after `Set` must
    // show in the file.
    store.Get<Score>("score")->stars = 3;
    store.Save();

    // Keys and values are two arrays matched by position, in order of insertion. A string is
    // wrapped in an object of its own, while a null stays a bare null.
    EXPECT_EQ(ReadFile("data/app.json"),
              R"({"dataKeys":["k","score","none"],"dataValues":[)"
              R"({"$type":"StringWrapper","wrapped":"v"},{"$type":"Score","stars":3},null]})");
    auto reopened = Open();
    reopened.Load();
    EXPECT_EQ(reopened.GetString("k"), "v");
    EXPECT_EQ(reopened.GetString("missing", "d"), "d");
    EXPECT_EQ(reopened.Get<Score>("score")->stars, 3);
    EXPECT_EQ(reopened.Get<Score>("none"), nullptr);
    EXPECT_THROW(reopened.Get<Score>("missing"), KeyNotFoundException);
}

TEST_F(Storage, AcceptsAByteOrderMarkAndDropsUnpairedKeys)
{
    // Three keys meet two values. Pairing ends with the shorter array, so "c" goes while "a" and
    // "b" stay, both with null.
    WriteFile("data/app.json", "\xEF\xBB\xBF"
                               R"({"dataKeys":["a","b","c"],"dataValues":[null,null]})");
    store.Load();
    EXPECT_THAT(store.GetAllKeys(), ElementsAre("a", "b"));
}

TEST_F(Storage, TheOtherSerialisersKeepAModelToo)
{
    DataPersistenceObjectModel model;
    model.Set("score", Stars(2));
    JsonSerializor json;
    json.IndentSerialization = true;
    EXPECT_THAT(json.Serialize(model), HasSubstr("\n"));

    ObjectFileStorer streaming{json, DataFile("streamed.json"), true};
    // A call of this callback fails the test, so a streamed save has to finish without it.
    streaming.SaveObject(model, [](const std::string&) { ADD_FAILURE(); });
    EXPECT_EQ(ReadFile("streamed.json"), R"({"_data":{"score":{"$type":"Score","stars":2}}})");
    EXPECT_EQ(streaming.LoadObject().At("score").As<Score>()->stars, 2);
    EXPECT_THROW((ObjectFileStorer{serializer, "x", true}), InvalidOperationException);

    const BsonSerializor bson;
    EXPECT_EQ(bson.Deserialize<Score>(bson.Serialize(Score{5})).stars, 5);
    EXPECT_THROW(bson.Deserialize<Score>("junk"), FormatException);
}

TEST_F(Storage, AFailedReadKeepsTheTextOutOfTheLog)
{
    // The first text breaks off inside a string and fails while being parsed; it is 16 bytes long,
    // the size expected in the log. The second is complete JSON and fails later, when `from_json`
    // finds a string in place of a number.
    for (const char* text : {R"({"token":"s3cret)", R"({"stars":"s3cret"})"})
        EXPECT_THROW(JsonSerializor{}.Deserialize<Score>(text), FormatException);
    EXPECT_TRUE(session.Logged("Deserialization exception : Data : (16 bytes)"));
    EXPECT_FALSE(session.Logged("s3cret"));
}

TEST_F(Storage, AnIdCannotLeaveItsFolder)
{
    EXPECT_EQ(EscapeForFileName("Zoé-12_a.b"), "Zoé-12_a.b");
    // The explicit length of 11 keeps the trailing NUL in the view. Dots stay, the slash becomes
    // %2F, the backslash %5C, the newline %0A and the NUL %00. The percent sign is escaped too,
    // turning %2F into %252F; otherwise an id with a slash and an id with a literal %2F would
    // share one file name.
    EXPECT_EQ(EscapeForFileName(std::string_view{"../a\\b%2F\n\0", 11}), "..%2Fa%5Cb%252F%0A%00");
}

TEST_F(Storage, AValueOfTheWrongClassIsLookedUpInTheFileWithoutLosingUnsavedOnes)
{
    store.Set("score", Stars(2));
    store.SetString("k", "saved");
    store.Save();
    store.SetString("score", "wrong");
    store.SetString("k", "unsaved");

    // Memory now differs from the file in both keys. Reloading everything to find the Score would
    // bring "k" back to "saved", so the lookup must leave other keys alone, on the second read as
    // well.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(store.Get<Score>("score")->stars, 2);
        EXPECT_EQ(store.GetString("k"), "unsaved");
    }
    EXPECT_TRUE(session.Logged("Failed casting data fetching: key:score TargetType:Score FoundType:StringWrapper"));
}

TEST_F(Storage, ASafeReadReplacesABadValueWhateverTheFileHolds)
{
    // Puts a string under "score", asks for a Score and checks by pointer that the store ends up
    // holding the very object that was returned. `file` names the state on disk for the failure
    // message.
    const auto expectRecovery = [&](const char* file) {
        store.SetString("score", "wrong");
        const auto storeBack = [&](const std::string& key, std::shared_ptr<Score> fresh) { store.Set(key, fresh); };
        const auto fresh = GetOrCreateSafe<Score>(store, "score", storeBack);
        EXPECT_EQ(store.Get<Score>("score"), fresh) << file;
    };
    expectRecovery("no file");
    // Saves through a separate, empty store, so that the file exists without "score".
    Open().Save();
    expectRecovery("no such key");
    store.SetString("score", "wrong");
    store.Save();
    expectRecovery("the wrong class too");
    EXPECT_TRUE(session.Logged("RemainingRetries: 1"));
    EXPECT_TRUE(session.Logged("BugFix: corrupted"));
}

TEST_F(Storage, SafeReadsTellAMissingKeyFromAMissingObject)
{
    MemoryDataStorage memory;
    EXPECT_NE(GetOrCreateSafe<Score>(memory, "score"), nullptr);
    EXPECT_THROW(GetSafe<Score>(memory, "score"), KeyNotFoundException);
    EXPECT_THAT(session.Problems(), IsEmpty());

    std::shared_ptr<Score> value;
    memory.Set("score", nullptr);
    // False says that no stored object was found, yet `value` is filled with a usable one. A null
    // under an existing key is logged, unlike the missing key above.
    EXPECT_FALSE(TryGetSafe(memory, "score", value));
    EXPECT_TRUE(value && session.Logged("BugFix: null"));
    memory.Set("score", Stars(4));
    EXPECT_TRUE(TryGetSafe(memory, "score", value));
    EXPECT_EQ(value->stars, 4);
}

TEST_F(Storage, APreferenceStoreIndexesAndDeletesOnlyItsOwnKeys)
{
    UserPreferences().SetInt("Volume", 3);
    DataPersistence a{"A"};
    DataPersistence b{"B"};
    // Setting "x" twice must list it once, at its first place; with "y" deleted the list reads
    // "x+z".
    for (const char* key : {"x", "y", "z", "x"})
        a.SetString(key, "1");
    a.DeleteKey("y");
    b.SetString("x", "2");
    EXPECT_EQ(UserPreferences().GetString("AKEYS_DATA"), "x+z");
    EXPECT_THAT(DataPersistence{"A"}.GetAllKeys(), ElementsAre("x", "z"));

    a.DeleteAll();
    EXPECT_FALSE(a.HasKey("x"));
    EXPECT_THAT(DataPersistence{"A"}.GetAllKeys(), IsEmpty());
    EXPECT_EQ(b.GetString("x"), "2");
    EXPECT_EQ(UserPreferences().GetInt("Volume"), 3);
}

TEST_F(Storage, AProcessKilledWhileSavingLeavesAWholeFile)
{
    const std::string one(200'000, '1');
    const std::string two(300'000, '2');
    store.SetString("k", one);
    store.Save();

    // Round n lets the child finish n file operations before it is stopped. The loop ends with the
    // first child that completes its save and exits by itself.
    for (int operations = 0, survived = 0; !survived; ++operations) {
        const pid_t child = fork();
        if (child == 0) {
            // A failing write leaves half its bytes; the process dies before anything can clear them away.
            files.fails = [&](std::string_view operation, const auto&) {
                // `fork` gave the child its own copy of the counter, so counting down here leaves
                // the parent's alone. With 2, the first two operations pass and the third is due.
                // A due write only reports failure; the first due operation that is not a write
                // kills the process.
                const bool due = operations-- <= 0;
                return due && (operation == "Write" || raise(SIGKILL) == 0);
            };
            store.SetString("k", two);
            store.Save();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        survived = WIFEXITED(status);
        const std::string saved = Saved();
        // The old value is acceptable only after a kill; a child that got through must have left
        // the new one. The two strings differ in length and digit, so a partial or mixed file
        // equals neither.
        EXPECT_TRUE(saved == two || (saved == one && !survived)) << "killed after " << operations;
        ASSERT_LT(operations, 20);
    }
}

TEST_F(Storage, AStoreThatGoesWhileItsSaveWaitsIsStillSavedOrItsFailureLogged)
{
    // The order matters: the first round leaves "last" in the file, and the second, whose save
    // fails, must leave it there.
    for (const bool fails : {false, true}) {
        auto leaving = std::make_unique<FileBaseStorageWithId>(
            std::make_shared<ObjectFileStorer>(serializer, DataFile("data/leaving.json")), "leaving");
        leaving->SetString("k", fails ? "failed" : "last");
        (void)leaving->SaveInBackground();
        // The store is destroyed before its save has finished, so the work left for `Step` must
        // not depend on the store object.
        leaving.reset();
        if (fails)
            files.FailEvery("Rename");
        session.Step();
        files.Heal();
        EXPECT_EQ(Saved("leaving"), "last") << fails;
        EXPECT_EQ(session.Logged("Rename failed on"), fails);
    }
}

class StorageManager : public Storage {
protected:
    // Runs before the base class destroys `store`, whose address the manager was given.
    ~StorageManager() override { manager.LateDispose(); }

    DataStorageManager manager{
        {.persistOnUnloadedScenes = {{"Play"}}, .persistOnLoadedScenes = {{"Menu"}}, .loadRetryDelay = {}}, {&store}};
};

TEST_F(StorageManager, ADamagedSaveIsKeptAndTheGameGoesOn)
{
    // In order: text cut short, a null, an array instead of an object, a repeated key, an
    // unregistered class name, and a known class with a value of the wrong kind. All but the first
    // are valid JSON and still have to count as damage.
    const char* const damages[] = {
        R"({"dataKeys":["k"],"dataVal)",
        "null",
        "[]",
        R"({"dataKeys":["k","k"],"dataValues":[null,null]})",
        R"({"dataKeys":["k"],"dataValues":[{"$type":"Unheard"}]})",
        R"({"dataKeys":["k"],"dataValues":[{"$type":"Score","stars":"many"}]})",
    };
    for (int number = 1; const char* damaged : damages) {
        WriteFile("data/app.json", damaged);
        session.log.clear();
        // Starting twice on one damaged file must give one copy. The first damage is kept as
        // `.damaged`, the second as `.damaged2`, so an extra copy would shift the later numbers
        // and the comparison below would fail.
        for (int start = 0; start < 2; ++start) {
            manager.Remove(store);
            manager.InitializeAndAdd(store, "app");
        }
        store.SetString("k", "new");
        manager.PersistChanges();

        EXPECT_TRUE(session.Logged("Reset model.")) << damaged;
        EXPECT_EQ(Saved(), "new");
        EXPECT_EQ(ReadFile("data/app.json.damaged" + (number > 1 ? std::to_string(number) : "")), damaged);
        ++number;
    }
    EXPECT_FALSE(session.GetRuntime().quitRequested);
}

TEST_F(StorageManager, ADamagedSaveIsNotOverwrittenUntilItHasBeenCopied)
{
    WriteFile("data/app.json", "damaged");
    // Fails only writes whose path contains ".damaged". The save itself could go through, so the
    // manager has to hold it back until the copy exists.
    files.fails = [](std::string_view operation, const auto& path) {
        return operation == "Write" && path.string().find(".damaged") != std::string::npos;
    };
    manager.Initialize();
    store.SetString("k", "new");
    manager.PersistChanges();
    EXPECT_EQ(ReadFile("data/app.json"), "damaged");

    files.Heal();
    manager.PersistChanges();
    EXPECT_EQ(ReadFile("data/app.json.damaged"), "damaged");
    EXPECT_EQ(Saved(), "new");
}

TEST_F(StorageManager, StartsEmptyWithoutAFolderAFileOrAnyContent)
{
    manager.Initialize();
    EXPECT_TRUE(session.Logged("DataStorageManager: dataStorage directory does not exist app"));

    // Also creates the folder, so from here on "missing" lacks only its file.
    WriteFile("data/empty.json", "");
    for (const std::string id : {"missing", "empty"}) {
        auto other = Open(id);
        manager.InitializeAndAdd(other, id);
        EXPECT_TRUE(manager.Contains(other));
        manager.Remove(other);
    }
    EXPECT_TRUE(session.Logged("DataStorageManager: dataStorage file does not exist missing"));
    EXPECT_TRUE(session.Logged("null or empty file  under"));
}

TEST_F(StorageManager, AFileThatCannotBeReadIsTriedTwiceAndThenLeftAlone)
{
    WriteFile("data/app.json", R"({"dataKeys":["k"],"dataValues":[null]})");
    files.FailEvery("Read");
    EXPECT_THROW(manager.InitializeAndAdd(store, "app"), IOException);
    // One first try and one more; then the error reaches the caller and the store stays out of the
    // manager.
    EXPECT_EQ(files.FailureCount(), 2);
    EXPECT_FALSE(manager.Contains("app"));

    files.FailOnceAfter(0);
    manager.InitializeAndAdd(store, "app");
    EXPECT_TRUE(store.HasKey("k"));
}

TEST_F(StorageManager, OnlyAFailureThatMayPassIsWaitedOutBeforeTheSecondTry)
{
    constexpr std::chrono::milliseconds delay{400};
    // `plant` puts the obstacle in place and `waits` tells whether the retry delay is expected.
    // Waiting will not turn a folder or a FIFO into a regular file, while a failed read may
    // succeed later.
    const struct {
        const char* save;
        std::function<void()> plant;
        bool waits;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(DataFile("data/app.json")); }, false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(DataFile("data/app.json").c_str(), 0600), 0); }, false},
        {"a file whose reading fails", [&] { files.FailEvery("Read"); }, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(DataFile("data"));
        WriteFile("data/other.json", "{}");
        c.plant();
        DataStorageManager waiting{{.loadRetryDelay = delay}, {}};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(waiting.InitializeAndAdd(store, "app"), UnreadableSaveException) << c.save;
        EXPECT_EQ(std::chrono::steady_clock::now() - start >= delay, c.waits) << c.save;
        files.Heal();
        waiting.LateDispose();
    }
}

TEST_F(StorageManager, AnUnexpectedLoadFailureQuits)
{
    // A plain exception from a load hook counts neither as damage nor as an unreadable file, so
    // the manager must request a quit and throw.
    const auto hook = store.OnCheckConsistency.Subscribe([](auto&, auto&) { throw Exception{"odd"}; });
    Open().Save();
    EXPECT_THAT([&] { manager.Initialize(); }, ThrowsMessage<InvalidOperationException>(HasSubstr("Force quit")));
    EXPECT_TRUE(session.GetRuntime().quitRequested);
}

TEST_F(StorageManager, WhicheverStepOfASaveFailsTheFileIsWholeAndTheNextTriggerWritesIt)
{
    manager.Initialize();
    int step = 0;
    // Round n lets n file operations of the save pass and fails the one after. Once the failure
    // count no longer rises, `step` has gone past the last operation. The minimum checked after
    // the loop rules out that it ended at once.
    for (;; ++step) {
        store.SetString("k", "old");
        manager.PersistChanges();
        session.Step();
        store.SetString("k", "new");
        const int failuresBefore = files.FailureCount();
        files.FailOnceAfter(step);
        manager.PersistChanges();
        session.Step();
        files.Heal();
        if (files.FailureCount() == failuresBefore)
            break;

        EXPECT_THAT(Saved(), testing::AnyOf("old", "new")) << step;
        EXPECT_TRUE(manager.IsDirty("app")) << step;
        // Losing focus is the next trigger and must save without a new change. Focus is given back
        // so that the next round can lose it again.
        session.GetRuntime().SetFocused(false);
        session.GetRuntime().SetFocused(true);
        EXPECT_EQ(Saved(), "new") << step;
        EXPECT_EQ(files.ListFiles(DataFile("data")).size(), 1) << step;
    }
    EXPECT_GE(step, 4);
}

TEST_F(StorageManager, ASaveUnderWayCountsAsDoneUnlessItFailsAndKeepsWhatWasSaidMeanwhile)
{
    manager.Initialize();
    std::vector<std::string> persisted;
    const auto listening = manager.onDataModelPersisted.Subscribe([&](auto& id, auto&) { persisted.push_back(id); });
    // `meanwhile` runs between the start of a save and its end. What is said in that time wins: a
    // change keeps the store dirty after a success, and an explicit "clean" holds even when the
    // save fails.
    const struct {
        const char* name;
        bool fails;
        std::function<void()> meanwhile;
        bool dirtyAfter;
    } cases[] = {
        {"a failure", true, [] {}, true},
        {"a failure after the store was said to be saved", true, [&] { manager.SetDirty("app", false); }, false},
        {"a success", false, [] {}, false},
        {"a success after a change", false, [&] { store.SetString("k", "newer"); }, true},
    };
    for (const auto& c : cases) {
        store.SetString("k", "old");
        manager.PersistChanges();
        session.Step();
        persisted.clear();

        store.SetString("k", "new");
        manager.PersistChanges();
        EXPECT_FALSE(manager.IsDirty("app")) << c.name;
        c.meanwhile();
        if (c.fails)
            files.FailEvery("Rename");
        session.Step();
        files.Heal();
        EXPECT_EQ(manager.IsDirty("app"), c.dirtyAfter) << c.name;
        // In the last case the file gets "new", the value at the time of `PersistChanges`, and not
        // "newer".
        EXPECT_EQ(Saved(), c.fails ? "old" : "new") << c.name;
        EXPECT_EQ(persisted.size(), c.fails ? 0 : 1) << c.name;
    }
    EXPECT_TRUE(session.Logged("Rename failed on"));
}

TEST_F(StorageManager, SavesAtItsTriggersAndOnlyWhileEnabled)
{
    for (const char* scene : {"Menu", "Play"})
        Scenes().Define({.name = scene});
    // The returned function copies `name`, since this parameter is gone when the trigger fires.
    // Additive loading leaves the other scenes in place, so no unload gets mixed into a load.
    const auto load = [&](const char* name) {
        return [this, name] { session.Await(Scenes().Load({.name = name, .mode = LoadSceneMode::Additive})); };
    };
    Runtime& runtime = session.GetRuntime();
    // The order is part of the set-up: a resume needs a pause before it, and a scene must be
    // loaded before it can be unloaded. The last two entries unload both scenes, so that the
    // second pass can load them again.
    const struct {
        const char* name;
        std::function<void()> happen;
        bool saves;
    } triggers[] = {
        {"pause", [&] { runtime.SetPaused(true); }, true},
        {"resume", [&] { runtime.SetPaused(false); }, false},
        {"focus lost", [&] { runtime.SetFocused(false); }, true},
        {"focus gained", [&] { runtime.SetFocused(true); }, false},
        {"quit", [&] { runtime.quitting.Raise(); }, true},
        {"listed load", load("Menu"), true},
        {"other load", load("Play"), false},
        {"other unload", [&] { session.Await(Scenes().Unload("Menu")); }, false},
        {"listed unload", [&] { session.Await(Scenes().Unload("Play")); }, true},
    };
    manager.Initialize();
    for (const bool enabled : {true, false}) {
        manager.SetEnabled("app", enabled);
        for (const auto& trigger : triggers) {
            store.SetString("k", trigger.name);
            trigger.happen();
            EXPECT_EQ(manager.IsDirty("app"), !(trigger.saves && enabled)) << trigger.name;
        }
    }
}

TEST_F(StorageManager, OneFailingStoreDoesNotKeepAnotherFromBeingSavedAndAnnounced)
{
    auto profile = Open("p1");
    DataStorageManagerAdderAndRemover registration{manager, profile};
    manager.Initialize();
    registration.Initialize();

    DataStorageManagerScriptableProxy proxy;
    EXPECT_EQ(proxy.Get("p1"), nullptr);
    proxy.SetImplementation(&manager);
    std::vector<std::string> persisted;
    const auto listening = proxy.onDataModelPersisted.Subscribe([&](auto& id, auto&) { persisted.push_back(id); });

    files.fails = [](std::string_view, const auto& path) { return path.filename() == "app.json"; };
    store.SetString("k", "a");
    profile.SetString("k", "b");
    // The second save finds `profile` unchanged, hence one announcement of "p1" and not two. "app"
    // fails both times and is not announced.
    for (int save = 0; save < 2; ++save) {
        proxy.PersistChanges();
        session.Step();
    }
    EXPECT_THAT(persisted, ElementsAre("p1"));

    profile.SetString("k", "at removal");
    registration.LateDispose();
    EXPECT_EQ(Saved("p1"), "at removal");
    EXPECT_FALSE(manager.Contains("p1"));
}

TEST_F(Storage, WhatAServiceStoresAsItIsDisposedIsStillSaved)
{
    struct LastWord : IDisposable {
        explicit LastWord(IFullDataStorage& storage) : storage(storage) {}
        void Dispose() override { storage.SetString("k", "last"); }
        IFullDataStorage& storage;
    };
    Container container;
    container.BindReference<IFullDataStorage>(store);
    DataStorageManagerInstaller::Install(container);
    container.BindSingle<LastWord, IFullDataStorage>();
    container.Initialize();
    // The final save has to come after `LastWord::Dispose`; made any earlier, it would miss
    // "last".
    container.Dispose();
    EXPECT_EQ(Saved(), "last");
}

} // namespace
} // namespace Glimmerax::Testing
