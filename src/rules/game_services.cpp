/*
 * Keeps a global pointer to the newest GameServices and hands out its services, with a do-nothing
 * substitute for one that is null or when no object is current.
 */
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

GameServices* current = nullptr;

class Silence : public IGameSounds {
public:
    std::optional<Engine::Playback> PlayClip2D(std::string_view /*path*/, float /*volume*/) override
    {
        return std::nullopt;
    }
};

class BareKeys : public IGameTexts {
public:
    std::string Get(std::string_view key) const override { return std::string{key}; }
    Engine::TextStyle GetFont(FontType /*type*/, int /*size*/) const override { return {}; }
};

} // namespace

GameServices::GameServices(IGameSounds* sounds, const IGameTexts* texts, IRuleDiagnostics* diagnostics)
    : m_sounds(sounds), m_texts(texts), m_diagnostics(diagnostics)
{
    current = this;
}

// Clears the pointer only if it is its own, so an older object that dies later does not cut off a
// newer one.
GameServices::~GameServices()
{
    if (current == this)
        current = nullptr;
}

IGameSounds& GameServices::Sounds()
{
    // Static, so the reference stays valid after the call.
    static Silence silence;
    return current && current->m_sounds ? *current->m_sounds : silence;
}

const IGameTexts& GameServices::Texts()
{
    static const BareKeys keys;
    return current && current->m_texts ? *current->m_texts : keys;
}

IRuleDiagnostics& GameServices::Diagnostics()
{
    static IRuleDiagnostics ignored;
    return current && current->m_diagnostics ? *current->m_diagnostics : ignored;
}

} // namespace Glimmerax::Algebra::Core::Rules
