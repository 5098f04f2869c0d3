/*
 * Runs the game without a window and wins its course in an endless loop, printing what the save
 * file holds after each win. InSession owns the session and turns an exception that leaves the
 * body into a printed failure and an exit status. Within a body, Reaches waits for a scene and
 * PlayForever takes over from the title page. The session's log is shared state: PrintProblems
 * empties it, so a message comes out once. Stars are counted along two paths, from the running
 * scene's ProgressionManager and from a store loaded afresh off the disk, and StarsOf sums both.
 */
#include "endurance/endurance.h"

#include "engine/errors.h"
#include "engine/scenes/scene_manager.h"
#include "game/app/storage_utility.h"
#include "game/progression/progression.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "replay/play_through.h"

#include <iostream>

namespace Glimmerax::Endurance {

using namespace Algebra;

namespace {

int StarsOf(const Progression& progression)
{
    int stars = 0;
    for (const auto& bundle : progression.bundles)
        stars += bundle.Stars();
    return stars;
}

} // namespace

int InSession(const Run& run, const std::function<int(Platform::HeadlessSession&)>& body)
{
    Platform::HeadlessSession session{
        {.runtime = {.dataFolder = run.dataFolder}, .writing = Engine::FileWriter::Running::InBackground}};
    // The catch stands inside the session's lifetime, because Failure still reads its log and may
    // save its picture.
    try {
        return body(session);
    } catch (const std::exception& error) {
        return Failure(session, Engine::Describe(error));
    }
}

int StarsOnDisk(const std::string& profileId)
{
    try {
        const Yarv::Persistence::JsonUtilitySerializor serializer;
        const auto store = StorageUtility::CreateProfileStore(serializer, profileId);
        store->Load();
        // A store without the key counts as 0 stars, like a profile that has won nothing; an
        // exception gives −1 instead.
        const auto progression = store->HasKey(ProgressionManager::StorageKey)
                                     ? store->Get<Progression>(ProgressionManager::StorageKey)
                                     : nullptr;
        return progression ? StarsOf(*progression) : 0;
    } catch (const std::exception&) {
        return -1;
    }
}

int StarsInPlay()
{
    return StarsOf(Engine::Scenes().Active().Resolve<ProgressionManager>().GetProgression());
}

void PrintProblems(Platform::HeadlessSession& session)
{
    for (const Engine::LogMessage& message : session.log) {
        if (message.type != Engine::LogType::Log)
            std::cout << Engine::NameOf(message.type) << ": " << message.text << '\n';
    }
    session.log.clear();
}

int Failure(Platform::HeadlessSession& session, std::string_view what)
{
    PrintProblems(session);
    std::cout << what << ", in the scene " << Engine::Scenes().Active().Name() << '\n';
    if (const char* png = std::getenv("ENDURANCE_PNG"))
        session.SavePng(png);
    return EXIT_FAILURE;
}

bool Reaches(Platform::HeadlessSession& session, std::string_view scene, double seconds)
{
    if (!session.RunUntil([&] { return Engine::Scenes().Active().Name() == scene; }, seconds))
        return false;
    session.StepFrames(2);
    return true;
}

void PlayForever(Platform::HeadlessSession& session, const std::string& profileId, const UserOnDisk& userOnDisk)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    Autoplay::PlayThrough player{session};
    std::string user;
    const auto tellTheUser = [&] {
        if (!userOnDisk)
            return;
        // An empty answer keeps the last user: A, none, A prints A once, while A, B, A prints
        // three lines.
        if (auto saved = userOnDisk(); !saved.empty() && saved != user) {
            user = std::move(saved);
            std::cout << "user " << user << '\n';
        }
    };
    tellTheUser();
    // A host's cover and the title page's fade may still be going, and take the taps meanwhile.
    session.RunFor(1);
    for (;;) {
        player.PlayBundle(course, Levels::MainBundle, [&](const Levels::CourseEntry& entry) {
            // Saves are written in the background, so game time passes between the win and the
            // reading of the file.
            session.RunFor(1);
            PrintProblems(session);
            tellTheUser();
            // At once: the script that reads it may kill the game at any moment.
            std::cout << "won " << entry.name << "\nwritten " << StarsOnDisk(profileId) << '\n' << std::flush;
        });
    }
}

} // namespace Glimmerax::Endurance
