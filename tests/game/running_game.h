#pragma once

#include "app/program.h"
#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/scenes/scene_manager.h"
#include "game/menus/scene_layout.h"
#include "platform/headless/headless_session.h"
#include "tests/support/screens.h"

#include <gmock/gmock.h>

namespace Glimmerax::Algebra {

/// The whole program as a player starts it, on the title page or in the named scene.
class RunningGame {
public:
    explicit RunningGame(Platform::HeadlessSettings settings = {}, const std::string& scene = {})
        : RunningGame(std::move(settings), [&](Platform::HeadlessSession&) { App::StartProgram(scene); })
    {}

    /// For a test that prepares the device or the files first, or starts the program in a way of its own.
    RunningGame(Platform::HeadlessSettings settings, const std::function<void(Platform::HeadlessSession&)>& start)
        : session(std::move(settings))
    {
        start(session);
        if (!session.RunUntil([] { return Engine::Scenes().Loaded().size() > 1; }, 1))
            throw Engine::TimeoutException{"The game did not start"};
        session.StepFrames(2);
    }

    /// For a game whose saves outlive it.
    static Platform::HeadlessSettings In(const Platform::TemporaryFolder& dataFolder)
    {
        return {.runtime = {.dataFolder = dataFolder.Path()}};
    }

    /// Writes a save file that holds one record, given as the members of its JSON object.
    static void WriteSave(const std::filesystem::path& file, const std::string& record, const std::string& members)
    {
        Engine::ReplaceFile(
            Engine::Files(), file,
            fmt::format(R"({{"dataKeys":["{0}"],"dataValues":[{{"$type":"{0}",{1}}}]}})", record, members));
    }

    static std::string SceneName() { return Engine::Scenes().Active().Name(); }

    template <class Service>
    static Service& Resolve()
    {
        return Engine::Scenes().Active().Resolve<Service>();
    }

    /// A component of the scene on the screen.
    template <class Component = Core::GUITexture>
    static Component& Find(std::string_view objectName)
    {
        return SceneLayout::Find<Component>(Engine::Scenes().Active(), objectName);
    }

    /// Waits through the fade, until that scene has drawn itself.
    testing::AssertionResult Reaches(std::string_view scene, double seconds = 2)
    {
        return Testing::Reaches(session, scene, seconds);
    }

    /// Taps the picture of a scene object, whether or not it shows.
    void Tap(std::string_view objectName) { session.Tap(Find(objectName).GetCanvasRect().Center()); }

    /// Taps the topmost drawing of a picture resource, which must be on the screen.
    void TapPicture(std::string_view path)
    {
        const Engine::DrawItem* item = session.FindPicture(path);
        ASSERT_TRUE(item) << path;
        session.Tap(item->rect.Center());
    }

    bool Shows(std::string_view label) const { return std::ranges::count(session.Labels(), label) > 0; }

    /// Warnings and errors, except for the one about a new player's missing save file.
    std::vector<std::string> Problems() const { return Problems(session); }
    static std::vector<std::string> Problems(const Platform::HeadlessSession& session)
    {
        auto problems = session.Problems();
        std::erase_if(problems, [](const std::string& text) {
            return text.starts_with("DataStorageManager: dataStorage file does not exist ");
        });
        return problems;
    }

    Platform::HeadlessSession session;
};

} // namespace Glimmerax::Algebra
