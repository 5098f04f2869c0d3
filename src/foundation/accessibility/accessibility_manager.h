#pragma once

#include "engine/container.h"
#include "foundation/accessibility/screen_reader.h"

namespace Glimmerax::Accessibility {

struct AccessibilitySettings {
    /// Switches accessibility off for the whole run.
    bool useStub = false;
    bool isEnabled = false;
    bool isReaderEnabled = false;
    bool isTouchBlockerEnabled = false;
    bool saveEnabledState = false;
};

/// Sets the screen reader up, and gives the rest of the program its switches.
class AccessibilityManager {
public:
    /// The reader must outlive the manager.
    AccessibilityManager(IScreenReader& reader, const AccessibilitySettings& settings);

    IScreenReader& Manager() const { return m_reader; }
    bool UseStub() const { return m_settings.useStub; }
    bool IsTouchBlockerEnabled() const { return m_settings.isTouchBlockerEnabled; }

    bool IsEnabled() const { return m_reader.IsEnabled(); }
    bool IsActived() const { return m_reader.IsActive(); }
    /// Only a change is passed on, and spoken.
    void SetEnable(bool value);
    bool IsReaderEnabled() const { return m_reader.readerEnabled; }
    void SetReaderEnabled(bool value) { m_reader.readerEnabled = value; }
    int SpeechRate() const { return m_reader.SpeechRate(); }
    void SetSpeechRate(int rate) { m_reader.SetSpeechRate(rate); }

private:
    IScreenReader& m_reader;
    AccessibilitySettings m_settings;
};

/// Whether there is a manager, and no stub.
inline bool IsLive(const AccessibilityManager* manager)
{
    return manager && !manager->UseStub();
}

namespace AccessibilityInstaller {

using Settings = AccessibilitySettings;

/// Settings that are bound in the container hold over the given ones.
void Install(Engine::Container& container, IScreenReader& reader, const Settings& configured);

} // namespace AccessibilityInstaller
} // namespace Glimmerax::Accessibility
