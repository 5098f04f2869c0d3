#pragma once

#include "engine/audio.h"
#include "rules/actions/action_base.h"

#include <optional>
#include <string>

namespace Glimmerax::Algebra::Core::Rules {

/// Lets fixed-step time pass. Even a wait of 0 lasts until the next step.
class ActionWait : public ActionBase {
public:
    explicit ActionWait(float length = 0) : m_waitLength(length) {}

    void StartAction() override;
    bool DoAction() override { return IsWaiting(); }
    bool OnGUI() override { return IsWaiting(); }

private:
    bool IsWaiting() const;

    float m_waitLength;
    double m_startTime = 0;
};

/// Never finishes.
class ActionIdle : public ActionBase {
public:
    static const ActionPtr& Shared();
};

/// Changes a shared counter, so that others can tell how far a series has come.
class ActionCounter : public ActionBase {
public:
    struct Counter {
        int m_Value = 0;
    };
    enum class Step { Decrease = -1, Increase = 1 };

    ActionCounter(Step step, std::shared_ptr<Counter> counter);
    ActionCounter(int valueToSet, std::shared_ptr<Counter> counter);

    bool DoAction() override;

private:
    std::shared_ptr<Counter> m_counter;
    int m_value;
    bool m_isRelative;
};

/// Plays a sound in the first fixed step after a delay.
class ActionPlaySound : public ActionBase {
public:
    ActionPlaySound(std::string soundName, float volume, float waitLength);
    /// At full volume and without delay.
    static std::shared_ptr<ActionPlaySound> CreatePlaySoundDefault(std::string soundName);

    void StartAction() override { m_delay.StartAction(); }
    bool DoAction() override;
    /// Stops the sound.
    void EndAction() override;

private:
    std::string m_soundName;
    float m_volume;
    ActionWait m_delay;
    std::optional<Engine::Playback> m_playback;
};

} // namespace Glimmerax::Algebra::Core::Rules
