/*
 * Runs the game's commands around the base class's play-session bookkeeping, in an order that
 * differs by step. Start sets up the play session before its command, Reload after it, and Quit
 * and TearDown end it once theirs has finished. A command that throws skips the steps after it.
 */
#include "family/profiles/profile_session_manager.h"

#include "engine/errors.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::Session::PlaySessionPtr;

ProfileSessionManager::ProfileSessionManager(const Brimlo::Profiles::IProfileManager& profileManager,
                                             ProfileSessionCommands commands)
    : m_commands(std::move(commands))
{
    if (!m_commands.start || !m_commands.quit || !m_commands.reload)
        throw ArgumentNullException{"A family profile session needs its start, quit and reload commands"};
    Follow(profileManager);
}

Task<PlaySessionPtr> ProfileSessionManager::Session::Start()
{
    Setup();
    co_await m_commands.start->Execute();
    co_return PlaySession();
}

Task<PlaySessionPtr> ProfileSessionManager::Session::Reload()
{
    if (!PlaySession())
        throw InvalidOperationException{"no play session"};
    co_await m_commands.reload->Execute();
    Setup();
    co_return PlaySession();
}

Task<PlaySessionPtr> ProfileSessionManager::Session::Quit()
{
    co_await m_commands.quit->Execute();
    // The qualified call goes straight to the base class, so quitting does not also run the
    // teardown command.
    co_return co_await ProfileSession::TearDown();
}

Task<PlaySessionPtr> ProfileSessionManager::Session::TearDown()
{
    if (m_commands.teardown)
        co_await m_commands.teardown->Execute();
    co_return co_await ProfileSession::TearDown();
}

} // namespace Family::Profiles
