/*
 * Hands the engine's frame calls on in a fixed order: actions move before the level in the fixed
 * step, the mouse controller updates before the level, and the level's GUI runs before that of the
 * actions.
 */
#include "autoplay/bare_level.h"

namespace Glimmerax::Autoplay {

void BareLevel::Load(const Engine::Json& config)
{
    using Algebra::LevelPrototype;
    m_mouseController.AdaptToScreen();
    m_level.Start(std::make_shared<LevelPrototype>(LevelPrototype::BuildFromJson(config, "Bare", "00", m_cardBank)));
}

void BareLevel::FixedUpdate()
{
    m_actionManager.Update();
    m_level.FixedUpdate();
    m_level.EndFixedUpdate();
}

void BareLevel::Update()
{
    m_mouseController.Update();
    m_level.Update();
}

void BareLevel::OnGUI()
{
    m_level.OnGUI();
    m_actionManager.OnGUI();
}

} // namespace Glimmerax::Autoplay
