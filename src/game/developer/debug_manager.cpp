/*
 * Keeps short histories of touch counts and executed rules, plus the last moved card's position,
 * and draws them as text on the canvas. Calls from the rules and the touch subscription fill this
 * state, and `OnGUI` reads it. The level's name and the card's position appear in both visible
 * modes, while `DrawDetails` adds the rest for `All`.
 */
#include "game/developer/debug_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "game/audio/audio_manager.h"
#include "game/levels/level_bank.h"

#include <fmt/ranges.h>

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr std::size_t MaxTouchCounts = 40;
constexpr std::size_t MaxRuleExecutes = 10;
// Indexed by `ShowDebugStatus`, so the order must match the enum. The array's size is also the
// length of the cycle in `ToggleDebug`.
constexpr std::array StatusNames{"Nothing", "All", "LevelOnly"};
constexpr float LineHeight = 12;
#ifdef NDEBUG
/// A child who presses D in the game as it ships sees no developer's overlay.
constexpr bool KeyShowsOverlay = false;
#else
constexpr bool KeyShowsOverlay = true;
#endif

// Adds before it drops: an eleventh rule brings the list to 11, then the oldest goes and 10
// remain. One removal is enough because entries arrive singly.
template <class T>
void Enqueue(std::deque<T>& queue, T entry, std::size_t bound)
{
    queue.push_back(std::move(entry));
    if (queue.size() > bound)
        queue.pop_front();
}

void Label(const Rect& rect, std::string_view text)
{
    Canvas::DrawLabel(rect, text, {.outline = Black});
}

} // namespace

DebugManager::DebugManager(const AudioManager& audioManager, const LevelBank& levelBank,
                           Core::MouseController& mouseController)
    : m_audioManager(audioManager),
      m_levelBank(levelBank),
      m_touchCounts(mouseController.touchCounted.Subscribe([this](int count) { RegisterIPhoneTouch(count); }))
{}

DebugManager::~DebugManager() = default;

void DebugManager::RegisterRuleExecute(std::string_view ruleName, const Core::MouseController::Evt& evt,
                                       std::string_view step)
{
    Enqueue(m_lastRuleExecutes, fmt::format("Rule: {:g} {} {}", evt.m_Time, ruleName, step), MaxRuleExecutes);
}

void DebugManager::RecordLastMovedCardPosition(const Core::Card& card)
{
    m_lastCardPos = card.GetLocalPos();
}

void DebugManager::RegisterIPhoneTouch(int count)
{
    Enqueue(m_lastTouchCounts, count, MaxTouchCounts);
}

std::string_view DebugManager::StatusName() const
{
    return StatusNames.at(static_cast<std::size_t>(m_showDebug));
}

// From `LevelOnly`, (2 + 1) % 3 gives 0, which is `Nothing` again.
void DebugManager::ToggleDebug()
{
    m_showDebug = static_cast<ShowDebugStatus>((static_cast<std::size_t>(m_showDebug) + 1) % StatusNames.size());
}

// The display mode and the name of the blocked input stay as they are.
void DebugManager::Clear()
{
    m_lastTouchCounts.clear();
    m_lastRuleExecutes.clear();
    m_lastCardPos = {};
}

void DebugManager::OnGUI()
{
    // Read before the early return below, or the key could never bring up a hidden overlay.
    if (KeyShowsOverlay && Input::KeyPressed(Key::D))
        ToggleDebug();
    if (m_showDebug == ShowDebugStatus::Nothing)
        return;

    const float bottom = Screen::Size().y;
    if (m_levelBank.levelDebug)
        Label({5, bottom - 30, 200, 25}, m_levelBank.levelDebug->fullName);
    // The default vector stands for "no card moved yet", which is also what `Clear` restores.
    if (m_lastCardPos != Vector2{})
        Label({5, bottom - 60, 200, 25}, fmt::format("Card Pos = ({:.1f}, {:.1f})", m_lastCardPos.x, m_lastCardPos.y));
    if (m_showDebug == ShowDebugStatus::All)
        DrawDetails();
}

void DebugManager::DrawDetails() const
{
    const auto [width, bottom] = Screen::Size();
    const float rightColumn = width / 2 + 80;

    Label({5, bottom - 90, 300, 25}, "BlockedInput = " + m_blockedInputId);
    Label({80, 8, 300, 20}, "Last Mouse events:");
    Label({80, 388, 300, 20}, "Last mouse up:");
    Label({rightColumn, 388, 300, 60}, "Sound:" + m_audioManager.ToString());
    Label({rightColumn, 8, 300, 20}, "Last rules:");
    float y = 8;
    // `y` grows before each draw, so the first rule is at 20, below the heading at 8, and a tenth
    // at 128.
    for (const std::string& line : m_lastRuleExecutes)
        Label({rightColumn, y += LineHeight, 400, 20}, line);
    if (!m_lastTouchCounts.empty())
        Label({400, bottom - 30, width - 210, 30}, fmt::format("TouchCounts= {}", fmt::join(m_lastTouchCounts, " ")));
}

} // namespace Glimmerax::Algebra
