/*
 * Small building blocks for a series: waiting, idling, changing a counter and playing a sound. The
 * wait compares fixed time with the moment stored at its start, and the sound action owns such a
 * wait, which it starts and steps itself.
 */
#include "rules/actions/basic_actions.h"

#include "engine/time.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

void ActionWait::StartAction()
{
    m_startTime = Engine::Time::FixedNow();
}

bool ActionWait::IsWaiting() const
{
    return Engine::Time::FixedNow() <= m_startTime + m_waitLength;
}

const ActionPtr& ActionIdle::Shared()
{
    static const ActionPtr idle = std::make_shared<ActionIdle>();
    return idle;
}

ActionCounter::ActionCounter(Step step, std::shared_ptr<Counter> counter)
    : m_counter(std::move(counter)), m_value(static_cast<int>(step)), m_isRelative(true)
{}

ActionCounter::ActionCounter(int valueToSet, std::shared_ptr<Counter> counter)
    : m_counter(std::move(counter)), m_value(valueToSet), m_isRelative(false)
{}

bool ActionCounter::DoAction()
{
    // The counter must not be null. From 3, a relative Decrease gives 2, while an absolute value
    // replaces the 3 whatever it was.
    m_counter->m_Value = m_isRelative ? m_counter->m_Value + m_value : m_value;
    return false;
}

ActionPlaySound::ActionPlaySound(std::string soundName, float volume, float waitLength)
    : m_soundName(std::move(soundName)), m_volume(volume), m_delay(waitLength)
{}

std::shared_ptr<ActionPlaySound> ActionPlaySound::CreatePlaySoundDefault(std::string soundName)
{
    return std::make_shared<ActionPlaySound>(std::move(soundName), 1, 0);
}

bool ActionPlaySound::DoAction()
{
    if (m_delay.DoAction())
        return true;
    // The action finishes here without waiting for the end of the sound, so a series goes on at
    // once.
    m_playback = GameServices::Sounds().PlayClip2D(m_soundName, m_volume);
    return false;
}

void ActionPlaySound::EndAction()
{
    // Empty until the delay is over, so ending the action earlier stops nothing.
    if (m_playback)
        Engine::Audio().StopEffect(*m_playback);
}

} // namespace Glimmerax::Algebra::Core::Rules
