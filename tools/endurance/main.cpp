// Plays the whole program without a window on the real files of a data folder, for the scripts that kill it, fill
// its disk or make its folder read-only while it saves.
#include "app/program.h"
#include "engine/scenes/scene_manager.h"
#include "game/app/storage_utility.h"
#include "game/progression/progression.h"
#include "game/progression/progression_manager.h"
#include "game/scene_names.h"
#include "levels/commands.h"
#include "replay/play_through.h"

#include <cstdlib>
#include <iostream>

namespace {

using namespace Glimmerax;
using namespace Glimmerax::Algebra;

constexpr int UsageError = 2;
constexpr const char* Usage = R"(Usage: glimmerax-endurance play DATA_DIR
       glimmerax-endurance check DATA_DIR

  play    from the title page, win every level of the course again and again; after each, print
          "written N" with the stars that the save file on the disk holds once it is written, and the warnings
          and errors
  check   start, and print "stars N" once the title page shows; fail if it does not
)";

int StarsOf(const Progression& progression)
{
    int stars = 0;
    for (const auto& bundle : progression.bundles)
        stars += bundle.Stars();
    return stars;
}

/// The stars that the player's save file holds now; −1 when it cannot be read.
int StarsOnDisk()
{
    try {
        const Yarv::Persistence::JsonUtilitySerializor serializer;
        const auto store = StorageUtility::CreateProfileStore(serializer, "auto");
        store->Load();
        const auto progression = store->HasKey(ProgressionManager::StorageKey)
                                     ? store->Get<Progression>(ProgressionManager::StorageKey)
                                     : nullptr;
        return progression ? StarsOf(*progression) : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void PrintProblems(Platform::HeadlessSession& session)
{
    for (const Engine::LogMessage& message : session.log) {
        if (message.type != Engine::LogType::Log)
            std::cout << Engine::NameOf(message.type) << ": " << message.text << '\n';
    }
    session.log.clear();
}

bool AtTitlePage(Platform::HeadlessSession& session)
{
    return session.RunUntil(
        [] {
            return Engine::Scenes().Loaded().size() > 1 &&
                   Engine::Scenes().Active().Name() == Algebra::SceneNames::Title;
        },
        30);
}

/// The saves are written in the background, as the program writes them.
Platform::HeadlessSettings OnTheFolder(const char* dataFolder)
{
    return {.runtime = {.dataFolder = dataFolder}, .writing = Engine::FileWriter::Running::InBackground};
}

int Play(const char* dataFolder)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    Platform::HeadlessSession session{OnTheFolder(dataFolder)};
    App::StartProgram();
    if (!AtTitlePage(session))
        return EXIT_FAILURE;
    Autoplay::PlayThrough player{session};
    for (;;) {
        player.PlayBundle(course, Levels::MainBundle, [&](const Levels::CourseEntry& entry) {
            session.RunFor(1);
            PrintProblems(session);
            // At once: the script that reads it may kill the game at any moment.
            std::cout << "won " << entry.name << "\nwritten " << StarsOnDisk() << '\n' << std::flush;
        });
    }
}

int Check(const char* dataFolder)
{
    Platform::HeadlessSession session{OnTheFolder(dataFolder)};
    App::StartProgram();
    const bool started = AtTitlePage(session);
    PrintProblems(session);
    if (!started) {
        std::cout << "the title page does not show\n";
        return EXIT_FAILURE;
    }
    std::cout << "stars " << StarsOf(Engine::Scenes().Active().Resolve<ProgressionManager>().GetProgression()) << '\n';
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.size() == 2 && words[0] == "play")
        return Play(argv[2]);
    if (words.size() == 2 && words[0] == "check")
        return Check(argv[2]);
    std::cerr << Usage;
    return UsageError;
}
