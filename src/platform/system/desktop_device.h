/*
 * Declares the desktop's implementation of the engine's device interface. The calls that ask about
 * the machine or act on it are answered through the system and Qt, while keeping the screen awake
 * is passed on to an inhibitor that is created along with the device.
 */
#pragma once

#include "engine/device.h"
#include "platform/system/screen_saver.h"

namespace Glimmerax::Platform {

class DesktopDevice : public Engine::IDevice {
public:
    Engine::DeviceInfo Info() const override;
    Engine::HardwareInfo Hardware() const override;
    void OpenUrl(const std::string& url) override;
    void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    std::unique_ptr<Engine::ILoopbackServer> ListenOnLoopback(std::uint16_t port) override;
    void FillSecureRandom(std::span<std::uint8_t> bytes) override;
    // Null tells callers that there is no Android here, so they must check before they use it.
    Engine::IAndroidBridge* Android() override { return nullptr; }
    bool NetworkReachable() const override;
    void KeepAwake(bool awake) override { m_screenSaver->KeepAwake(awake); }
    Engine::Culture CurrentCulture() const override;
    std::optional<Engine::Culture> FindCulture(const std::string& name) const override;
    std::vector<Engine::Culture> AllCultures() const override;

private:
    std::shared_ptr<ScreenSaverInhibitor> m_screenSaver = std::make_shared<ScreenSaverInhibitor>();
};

} // namespace Glimmerax::Platform
