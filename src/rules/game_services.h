#pragma once

#include "engine/audio.h"
#include "engine/canvas/draw_list.h"
#include "equations/cards/card.h"
#include "equations/input/mouse_controller.h"

#include <optional>
#include <string>
#include <string_view>

namespace Glimmerax::Algebra::Core::Rules {

enum class FontType { Title, Tutorial };

class IGameSounds {
public:
    virtual ~IGameSounds() = default;

    /// Plays a sound resource once, at that part of the player's effect volume. A missing one plays nothing.
    virtual std::optional<Engine::Playback> PlayClip2D(std::string_view path, float volume) = 0;
};

class IGameTexts {
public:
    virtual ~IGameTexts() = default;

    /// The text for a key, in the game's language.
    virtual std::string Get(std::string_view key) const = 0;
    /// `size` is a step from 0 to 4.
    virtual Engine::TextStyle GetFont(FontType type, int size) const = 0;
    /// The same, in the colours for writing on the level's background.
    virtual Engine::TextStyle GetBoardFont(FontType type, int size) const { return GetFont(type, size); }
};

/// What the developer overlay is told. None of it affects play, so all of it may be ignored.
class IRuleDiagnostics {
public:
    virtual ~IRuleDiagnostics() = default;

    virtual void RegisterRuleExecute(std::string_view /*ruleName*/, const MouseController::Evt& /*evt*/,
                                     std::string_view /*step*/)
    {}
    virtual void RecordLastMovedCardPosition(const Card& /*card*/) {}
    virtual void NotifyBlockInput(bool /*blocked*/, std::string_view /*name*/) {}
};

/// Lends the game's services to all rules and actions for as long as it lives; the newest one counts.
/// Without it, or for a null service, sounds are silent, texts are their keys and diagnostics are dropped.
class GameServices {
public:
    GameServices(IGameSounds* sounds, const IGameTexts* texts, IRuleDiagnostics* diagnostics);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
    ~GameServices();

    static IGameSounds& Sounds();
    static const IGameTexts& Texts();
    static IRuleDiagnostics& Diagnostics();

private:
    IGameSounds* m_sounds;
    const IGameTexts* m_texts;
    IRuleDiagnostics* m_diagnostics;
};

} // namespace Glimmerax::Algebra::Core::Rules
