/*
 * Keeps the accessibility switches, announces a change and hides a group's elements from the
 * screen reader. A choice made in this run goes before the saved one, and that before the default.
 * A group's refresh request only sets a flag; the next `Update` then asks the predicate and hides
 * or restores the elements.
 */
#include "foundation/accessibility/screen_reader.h"

#include "engine/io/preferences.h"

namespace Glimmerax::Accessibility {

using namespace Engine;

namespace {
constexpr const char* EnabledKey = "Accessibility.Enabled";
constexpr const char* SpeechRateKey = "Accessibility.SpeechRate";
constexpr const char* Ignored = "Accessible.ignored";
constexpr int NormalSpeechRate = 50;
constexpr ScreenPart<Text> MessagePart{"message"};
} // namespace

bool DesktopScreenReader::IsEnabled() const
{
    if (m_enabled)
        return *m_enabled;
    return saveEnabledState ? UserPreferences().GetInt(EnabledKey, defaultEnabled ? 1 : 0) != 0 : defaultEnabled;
}

void DesktopScreenReader::EnableAccessibility(bool enable)
{
    m_enabled = enable;
    if (saveEnabledState)
        UserPreferences().SetInt(EnabledKey, enable ? 1 : 0);
    // The choice above is kept even when nothing may be spoken.
    if (readerEnabled && !useStub)
        Announce(enable ? "Accessibility is on" : "Accessibility is off");
}

int DesktopScreenReader::SpeechRate() const
{
    return UserPreferences().GetInt(SpeechRateKey, NormalSpeechRate);
}

void DesktopScreenReader::SetSpeechRate(int rate)
{
    UserPreferences().SetInt(SpeechRateKey, rate);
}

ScreenContract DesktopScreenReader::Contract()
{
    return {"Screens/Announcement", {MessagePart}};
}

void DesktopScreenReader::Announce(std::string text)
{
    if (!m_announcement)
        m_announcement = Object().AddComponent<ControlScreen>(Contract().screen);
    // The text goes in before "announce", so that the alert carries the new message.
    m_announcement->Find(MessagePart).SetValue(std::move(text));
    m_announcement->Root().Item().Invoke("announce");
}

void ControlReaderGroup::DeactivateContainer()
{
    for (const Control& element : m_container.FindAllWith("text")) {
        // Elements that were already ignored are not recorded, so reactivation leaves them
        // ignored, and a repeated call adds no duplicates.
        if (!element.GetFlag(Ignored)) {
            element.Set(Ignored, true);
            m_hidden.push_back(element);
        }
    }
}

void ControlReaderGroup::Update()
{
    if (!std::exchange(m_refresh, false))
        return;
    if (shouldActivate && !shouldActivate()) {
        DeactivateContainer();
        return;
    }
    // Taking the list out empties `m_hidden`, so each hiding is undone once.
    for (const Control& element : std::exchange(m_hidden, {}))
        element.Set(Ignored, false);
}

} // namespace Glimmerax::Accessibility
