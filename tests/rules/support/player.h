#pragma once

#include "autoplay/autoplayer.h"
#include "autoplay/bare_level.h"
#include "platform/headless/headless_session.h"
#include "rules/game_services.h"
#include "tests/rules/support/notation.h"

namespace Glimmerax::Tests {

using Algebra::Core::CardPtr;
using Algebra::Core::ScreenKind;
using Algebra::Core::Rules::Side;
using Engine::Vector2;

/// How a level is shown.
struct Look {
    /// Every combination of style, format and screen kind.
    static const std::vector<Look>& All();
    std::string ToString() const;

    CardStyle style = CardStyle::Pokemon;
    bool inLine = false;
    /// A small screen is also a wide one.
    ScreenKind screen = ScreenKind::Large;
};

/// Plays a level with a finger, through the real gesture recogniser and level controller. Anything that is logged as a
/// problem meanwhile fails the test.
///
/// Cards are named as they read: "-a", "2*x", "a#2" for the second such card, "deck:a" for one in the deck.
class Player : private Algebra::Core::Rules::IGameSounds {
public:
    explicit Player(const LevelText& level, const Look& look = {});
    ~Player() override;

    /// Starts a level in the same scene, without waiting for the deal.
    void Start(const LevelText& level);

    // These wait until the move is over.
    void Tap(std::string_view card);
    /// Straight onto another card, for whatever rule takes it.
    void Drag(std::string_view card, std::string_view onto);
    void DragTo(std::string_view card, Vector2 point);
    void Undo();
    void Settle() { autoplayer.Settle(); }
    /// Picks the card up and holds it over a point for a while.
    void Hover(std::string_view card, Vector2 point);

    std::string Equation() { return Describe(*Level().GetEquationLine()); }
    std::string Deck() { return Describe(Level().GetDeck()); }
    int Moves() { return Level().GetNbMove(); }
    /// 0 unless the level is won.
    int Stars();
    /// How often the sound "Sons/" + name has played.
    int Heard(std::string_view name) const;
    /// How often the last frame showed the picture.
    int Sees(std::string_view path) const;

    CardPtr Card(std::string_view name, const CardPtr& except = nullptr);
    Engine::Rect RectOf(std::string_view name) { return Card(name)->GetVisibleCardRect(); }
    Algebra::LevelController& Level() { return m_scene.Level(); }
    Autoplay::Finger& Finger() { return autoplayer.GetFinger(); }

    Platform::HeadlessSession session;
    /// Runs one frame. Frames are long unless a test says otherwise, so that animations take few of them.
    std::function<void()> runFrame = [this] { session.Step(1.0 / 25); };

private:
    std::optional<Engine::Playback> PlayClip2D(std::string_view path, float volume) override;

    Look m_look;
    std::map<std::string, int, std::less<>> m_heard;
    Algebra::Core::Rules::GameServices m_services{this, nullptr, nullptr};
    Autoplay::BareLevel& m_scene;

public:
    Autoplay::Autoplayer autoplayer{m_scene.Level(), [this] { runFrame(); }};
};

/// One gesture and what comes of it. Without `onto` it is a tap.
struct MoveCase {
    const char* before;
    const char* card;
    const char* onto;
    const char* after;
    int moves;
};

/// Plays each case and undoes it. The first is played in every look, the others in one look after another.
void ExpectMoves(const std::vector<std::string>& rules, const std::vector<MoveCase>& cases);

} // namespace Glimmerax::Tests
