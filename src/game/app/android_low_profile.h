#pragma once

#include "engine/device.h"
#include "engine/scenes/scene_object.h"

#include <atomic>

namespace Glimmerax::Algebra {

/// Hides Android's system bars, and again whenever the program comes back to the front. One serves the whole run.
class AndroidLowProfile : public Engine::Component {
public:
    explicit AndroidLowProfile(Engine::IAndroidBridge& android) : m_android(android) {}

    int GetSDKLevel() const;
    std::string GetRuntimeName() const;
    void Dim() const;

private:
    /// Shared with the steps that wait on Android's user-interface thread.
    struct State {
        bool firstTime = true;
        std::atomic<bool> paused = false;
    };

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    static void HideSystemBars(Engine::IAndroidBridge& android, State& state);

    Engine::IAndroidBridge& m_android;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Glimmerax::Algebra
