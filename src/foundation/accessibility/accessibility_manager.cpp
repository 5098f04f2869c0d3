/*
 * Hands the configured switches to the screen reader once, at construction, and binds the
 * resulting manager in the container.
 */
#include "foundation/accessibility/accessibility_manager.h"

namespace Glimmerax::Accessibility {

AccessibilityManager::AccessibilityManager(IScreenReader& reader, const AccessibilitySettings& settings)
    : m_reader(reader), m_settings(settings)
{
    // An earlier on or off choice is forgotten first, so that the options set below decide what
    // `IsEnabled` answers.
    reader.Reinitialize();
    reader.readerEnabled = settings.isReaderEnabled;
    reader.useStub = settings.useStub;
    reader.saveEnabledState = settings.saveEnabledState;
    // A stubbed reader is taken out here and keeps the touch blocker and default that it already
    // had.
    if (settings.useStub) {
        reader.Deactivate();
        return;
    }
    reader.touchBlockerEnabled = settings.isTouchBlockerEnabled;
    reader.defaultEnabled = settings.isEnabled;
}

void AccessibilityManager::SetEnable(bool value)
{
    if (value != IsEnabled())
        m_reader.EnableAccessibility(value);
}

void AccessibilityInstaller::Install(Engine::Container& container, IScreenReader& reader, const Settings& configured)
{
    const Settings* bound = container.TryResolve<Settings>();
    container.BindInstance(std::make_shared<AccessibilityManager>(reader, bound ? *bound : configured));
}

} // namespace Glimmerax::Accessibility
