/*
 * Keeps a list of the sources whose modals are open and runs a product command at its two turning
 * points: one before the first source joins, one after the last has left. Showing and closing hand
 * their cancellation and progress to that command and wait for it, so the caller resumes after the
 * command has ended. Both finish by logging how many sources the list holds.
 */
#include "family/orientation/ui_compatibility_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Family {

using namespace Engine;

namespace {

constexpr UICompatibilityManager::Colour Green{0, 1, 0};
constexpr UICompatibilityManager::Colour Cyan{0, 1, 1};
constexpr UICompatibilityManager::Colour Red{1, 0, 0};
constexpr UICompatibilityManager::Colour Magenta{1, 0, 1};

std::string NameOf(UICompatibilityManager::Source source)
{
    return fmt::format("{}", source);
}

} // namespace

UICompatibilityManager::UICompatibilityManager(CommandPtr beforeShowUIModalCommand,
                                               CommandPtr afterClosingUIModalCommand)
    : m_before(std::move(beforeShowUIModalCommand)), m_after(std::move(afterClosingUIModalCommand))
{}

Task<> UICompatibilityManager::ShowUIModal(Source source, CancellationToken cancellation,
                                           Glimmerax::Commands::Progress progress)
{
    // A source that is already listed is not added again, so after two finished shows a single
    // close takes it out.
    if (std::ranges::find(m_sources, source) != m_sources.end()) {
        Log("Source already added: " + NameOf(source), Cyan);
    } else {
        if (m_sources.empty() && m_before)
            co_await m_before->Execute(cancellation, progress);
        // The source joins after the wait, because an exception from the command leaves the
        // coroutine before this line.
        m_sources.push_back(source);
        Log("Added source: " + NameOf(source), Green);
    }
    Log(fmt::format("{} sources: {}", "ShowUIModal", m_sources.size()), Cyan);
}

Task<> UICompatibilityManager::CloseUIModal(Source source, CancellationToken cancellation,
                                            Glimmerax::Commands::Progress progress)
{
    if (const auto found = std::ranges::find(m_sources, source); found != m_sources.end()) {
        m_sources.erase(found);
        Log("Removed source: " + NameOf(source), Red);
    }
    // The source has already left the list here, so a failing after command fails the call but
    // does not bring the source back.
    if (m_sources.empty() && m_after)
        co_await m_after->Execute(cancellation, progress);
    Log(fmt::format("{} sources: {}", "CloseUIModal", m_sources.size()), Magenta);
}

void UICompatibilityManager::Log(const std::string& message, Colour colour)
{
    // Components run from 0 to 1: 1 becomes 255 and prints as FF, so Green gives #00FF00.
    const auto byte = [](float component) { return static_cast<unsigned>(static_cast<std::uint8_t>(component * 255)); };
    Engine::Log::Info(fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(colour.red), byte(colour.green),
                                  byte(colour.blue), message));
}

} // namespace Family
