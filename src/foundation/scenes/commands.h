#pragma once

#include "engine/log.h"
#include "engine/scenes/scene_manager.h"

namespace Glimmerax::Commands {

/// Told the fraction of the work that is done. May be empty.
using Progress = std::function<void(float)>;

/// A piece of work that a host runs at a set moment without knowing what it does.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Progress progress = {}) = 0;
};

/// The base of the commands that are kept in settings. Their parameters are public fields, read at each run.
class CommandScriptableObject : public ICommand {};

/// Writes one entry to the log. With a context, the message is the tag before it.
class DebugLogCommand : public CommandScriptableObject {
public:
    explicit DebugLogCommand(std::string message = {}, std::optional<std::string> context = {},
                             Engine::LogType logType = Engine::LogType::Log)
        : message(std::move(message)), context(std::move(context)), logType(logType)
    {}

    Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Progress progress = {}) override;

    std::string message;
    std::optional<std::string> context;
    Engine::LogType logType;
};

/// Loads a scene directly below the application's context. Cancelling ends the wait, not the load.
class LoadSceneCommand : public CommandScriptableObject {
public:
    explicit LoadSceneCommand(std::string scene = {}, Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single)
        : scene(std::move(scene)), mode(mode)
    {}

    Engine::Task<> Execute(Engine::CancellationToken cancellation = {}, Progress progress = {}) override;

    std::string scene;
    Engine::LoadSceneMode mode;
};

} // namespace Glimmerax::Commands
